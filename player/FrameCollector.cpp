#include "player/FrameCollector.h"

#include <algorithm>

#include "gui/Frames.h"
#include "model/CompactFrames.h"
#include "model/Limits.h"

namespace player {

QSize ShownSize(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    constexpr int kWidest = model::limits::kMaxImageWidth, kTallest = model::limits::kMaxImageHeight;
    if (width <= kWidest && height <= kTallest) return {width, height};
    // Only a damaged menu or a large external picture gets here.
    const double fit = std::min(double(kWidest) / width, double(kTallest) / height);
    return {std::max(1, static_cast<int>(width * fit)), std::max(1, static_cast<int>(height * fit))};
}

QImage ShownImage(const model::Picture& picture) {
    const QSize size = ShownSize(picture.width, picture.height);
    if (size.isEmpty()) return {};
    return gui::frameImage(model::FrameAtSize(picture, size.width(), size.height()));
}

const QImage& FrameImages::image(int index) {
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
    m_frames->pictures[at] = m_scratch;
    m_frames->images[at] = {};
    if (number == 1 && frameCount > 1 && !m_shownFirst && m_showFirst) {
        m_shownFirst = true;
        m_frames = &m_shown;
        m_showFirst(m_scratch);
    }
}

}  // namespace player
