// The two ways a save scales a frame to the menu's image size: the nearest
// pixel (fast), and area averaging ("High Quality Photo Scaling"). Both are
// exact to the arithmetic the editor has always used, so a menu saved here
// holds the same pixels as one saved before.
#pragma once

#include "model/MenuType.h"

namespace model {

// Every target pixel is the whole 32-bit source pixel at
// (Trunc(x * W / W'), Trunc(y * H / H')).
Picture ScaleNearest(const Picture& picture, int width, int height);

// Every target pixel averages the source pixels its area covers, weighted by
// how much of each it covers; the fourth byte of the result is 0. The same
// size gives an exact copy (fourth byte kept).
Picture ScaleAreaAverage(const Picture& picture, int width, int height);

// The save's choice: `fast` is the nearest pixel. An empty picture, a size
// below 1 or the picture's own size gives the picture unchanged (its pixel
// words shared, not copied).
Picture ScaleFrame(const Picture& picture, int width, int height, bool fast);

}  // namespace model
