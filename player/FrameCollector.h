// The frames of a menu as the reader hands them over, for the player's
// window. Frames stay compact as read (model/CompactFrames.h); each becomes
// its screen image, at the size the window shows it, when it is first shown.
// A frame whose picture file is missing repeats the one before it, as the
// scratch picture still holds it (frame 1 is then empty).
//
// A menu of several frames is shown as soon as its first frame is read: the
// collector calls `showFirst` once with frame 1, and the frames after it land
// in the window's own frames as they come.
#pragma once

#include <QImage>
#include <QSize>
#include <array>
#include <functional>

#include "model/MenuType.h"

namespace player {

// The size the window shows a frame of width x height: its own, or within
// the largest image size a menu has (its proportions kept) for a larger one.
QSize ShownSize(int width, int height);
// A frame's screen image at its shown size; a null image for an empty frame
// or one that cannot be decoded.
QImage ShownImage(const model::Picture& picture);

// The frames of a menu; [0] is frame 1.
struct FrameImages {
    std::array<model::Picture, model::kMaxFrames> pictures;  // as read, compact
    std::array<QImage, model::kMaxFrames> images;            // made when first shown

    // Frame `index`'s screen image (0-based), made now when it is not yet.
    const QImage& image(int index);
    void clear(int index);
};

class FrameCollector {
public:
    using ShowFirst = std::function<void(const model::Picture& first)>;

    // Frames go to `loading` until frame 1 is shown, then to `shown`.
    FrameCollector(FrameImages& loading, FrameImages& shown, ShowFirst showFirst);

    // Frame `number` of a menu of `frameCount` frames; numbers outside 1 to
    // 100 only update the scratch picture.
    void take(int number, model::Picture&& picture, bool missing, int frameCount);
    // Whether frame 1 has been handed to showFirst.
    bool shownFirst() const { return m_shownFirst; }

private:
    FrameImages* m_frames;
    FrameImages& m_shown;
    ShowFirst m_showFirst;
    model::Picture m_scratch;
    bool m_shownFirst = false;
};

}  // namespace player
