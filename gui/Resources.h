// The built-in sounds and icons, held in Qt's resource system as
// ":/lorikeet/<type>/<name>".
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "model/MenuBehaviour.h"

namespace gui {

// The player's own icon, used unless a program icon lies beside the player.
inline constexpr const char* kPlayerIcon = ":/lorikeet/icon/autorun.png";

// The built-in sounds of the events that have one (all but NoAction).
class BuiltInSounds {
public:
    // Reads them; a sound that cannot be read is reported (error, OK, caption
    // AppTitle) and stays silent.
    void load();
    // The sound's bytes; empty for NoAction or a sound that was not read.
    std::span<const std::uint8_t> wave(model::SoundEvent event) const;

private:
    std::array<std::span<const std::uint8_t>, 5> m_waves{};
};

}  // namespace gui
