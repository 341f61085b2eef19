#include "player/FrameCollector.h"

#include "gui/Frames.h"

namespace player {

FrameCollector::FrameCollector(FrameImages& loading, FrameImages& shown, ShowFirst showFirst)
    : m_frames(&loading), m_shown(shown), m_showFirst(std::move(showFirst)) {}

void FrameCollector::take(int number, model::Picture&& picture, bool missing, int frameCount) {
    if (!missing && !picture.empty()) m_scratch = gui::frameImage(std::move(picture));
    if (number < 1 || number > model::kMaxFrames) return;
    (*m_frames)[static_cast<std::size_t>(number - 1)] = m_scratch;
    if (number == 1 && frameCount > 1 && !m_shownFirst && m_showFirst) {
        m_shownFirst = true;
        m_frames = &m_shown;
        m_showFirst(m_scratch);
    }
}

}  // namespace player
