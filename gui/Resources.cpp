/*
 * Loads the built-in event sounds from resources into spans indexed by the SoundEvent value, then
 * hands them out by event.
 */
#include "gui/Resources.h"

#include "model/CorvexUtils.h"
#include "model/mdlfilebin.h"

namespace gui {
namespace {

using model::SoundEvent;

// In the order of the events.
static_assert(static_cast<int>(SoundEvent::Exit) == 4 && static_cast<int>(SoundEvent::NoAction) == 5);
// Indexed by event value 0 to 4. The static_assert ties the last name to Exit and leaves NoAction
// (5) without a sound.
constexpr std::array<const char*, 5> kSoundNames = {"start_wav", "select_wav", "click_wav", "change_wav",
                                                    "exit_wav"};

}  // namespace

void BuiltInSounds::load() {
    for (std::size_t i = 0; i < m_waves.size(); ++i) {
        try {
            m_waves[i] = model::LoadResourceData(kSoundNames[i], "wave");
        } catch (const model::ResourceError& e) {
            model::ShowMessageBox(e.what(), platform::MsgError, platform::BtnOK, 0, -1,
                                  model::Program().AppTitle);
        }
    }
}

std::span<const std::uint8_t> BuiltInSounds::wave(SoundEvent event) const {
    const auto at = static_cast<std::size_t>(event);
    // NoAction (5) and any larger value fall through to an empty span.
    return at < m_waves.size() ? m_waves[at] : std::span<const std::uint8_t>();
}

}  // namespace gui
