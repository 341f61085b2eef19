// Wave sounds through SDL2 audio. One device at a time: a new sound closes
// the device of the one playing, which cuts it off.
#pragma once

#include "platform/Services.h"

struct SDL_RWops;

namespace platform {

class SdlSound final : public Sound {
public:
    SdlSound() = default;
    ~SdlSound() override;
    bool playMemory(std::span<const std::uint8_t> wave, bool wait) override;
    bool playFile(const std::string& path, bool wait) override;
    void stop() override;

private:
    bool ensureAudio();
    bool useDummyDriver();
    bool play(SDL_RWops* source, bool wait);

    bool m_tried = false;
    bool m_ready = false;
    bool m_dummy = false;
    std::uint32_t m_device = 0;
};

}  // namespace platform
