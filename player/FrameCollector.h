// The frames of a menu as the reader hands them over, for the player's
// window. Each frame becomes its screen image as soon as it is decoded, so a
// frame is never held twice. A frame whose picture file is missing repeats
// the one before it, as the scratch picture still holds it (frame 1 is then
// empty).
//
// A menu of several frames is shown as soon as its first frame is ready: the
// collector calls `showFirst` once with frame 1, and the frames after it land
// in the window's own frames as they come.
#pragma once

#include <QImage>
#include <array>
#include <functional>

#include "model/MenuType.h"

namespace player {

using FrameImages = std::array<QImage, model::kMaxFrames>;  // [0] is frame 1

class FrameCollector {
public:
    using ShowFirst = std::function<void(const QImage& first)>;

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
    QImage m_scratch;
    bool m_shownFirst = false;
};

}  // namespace player
