/*
 * Keeps a menu's frames compact as read and decodes each into a screen image only the first time
 * it is asked for. take stores frames in the loading set until frame 1 of a menu with several
 * frames arrives. It then hands that frame to showFirst and sends every later frame to the shown
 * set.
 */
#include "player/FrameCollector.h"

#include <algorithm>

#include "gui/Frames.h"
#include "model/CompactFrames.h"
#include "model/Limits.h"
#include "model/MenuBehaviour.h"

namespace player {

QSize ShownSize(int width, int height) {
    const model::Size shown = model::shownPictureSize({width, height});
    // A shown width of zero or less means there is nothing to draw, so ShownImage gets an empty
    // size and returns a null image.
    if (shown.width <= 0) return {};
    return {shown.width, shown.height};
}

QImage ShownImage(const model::Picture& picture) {
    const QSize size = ShownSize(picture.width, picture.height);
    if (size.isEmpty()) return {};
    return gui::frameImage(model::FrameAtSize(picture, size.width(), size.height()));
}

const QImage& FrameImages::image(int index) {
    // Indexes outside the array are clamped, so -1 reads frame 1 and a too-large index reads the
    // last frame.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, model::kMaxFrames - 1));
    if (images[at].isNull() && !pictures[at].empty()) images[at] = ShownImage(pictures[at]);
    return images[at];
}

void FrameImages::clear(int index) {
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, model::kMaxFrames - 1));
    pictures[at] = {};
    images[at] = {};
}

FrameCollector::FrameCollector(FrameImages& loading, FrameImages& shown, ShowFirst showFirst)
    : m_frames(&loading), m_shown(shown), m_showFirst(std::move(showFirst)) {}

void FrameCollector::take(int number, model::Picture&& picture, bool missing, int frameCount) {
    if (!missing && !picture.empty()) m_scratch = std::move(picture);
    if (number < 1 || number > model::kMaxFrames) return;
    const auto at = static_cast<std::size_t>(number - 1);
    // The scratch picture is copied, not moved, so a later missing frame can repeat it.
    m_frames->pictures[at] = m_scratch;
    m_frames->images[at] = {};
    if (number == 1 && frameCount > 1 && !m_shownFirst && m_showFirst) {
        m_shownFirst = true;
        m_frames = &m_shown;
        m_showFirst(m_scratch);
    }
}

}  // namespace player
