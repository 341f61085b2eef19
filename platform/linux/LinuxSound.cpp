#include "platform/linux/LinuxSound.h"

#include <SDL.h>

#include <vector>

namespace platform {

SdlSound::~SdlSound() {
    stop();
    if (m_ready) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Audio starts on first use, so a player that never sounds pays nothing.
// Without a sound device (no driver, or a driver without a device) the dummy
// driver keeps the timing of waiting sounds.
bool SdlSound::ensureAudio() {
    if (m_tried) return m_ready;
    m_tried = true;
    // Audio brings up SDL's events, which would otherwise take SIGINT and
    // SIGTERM for a quit event nobody reads: the program could not be ended.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        m_ready = true;
        return true;
    }
    return useDummyDriver();
}

bool SdlSound::useDummyDriver() {
    if (m_ready) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_dummy = true;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    m_ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // The driver is chosen; later instances start from the environment again.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return m_ready;
}

void SdlSound::stop() {
    if (m_device != 0) {
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }
}

bool SdlSound::play(SDL_RWops* source, bool wait) {
    if (!source) return false;
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(source, 1, &spec, &buffer, &length)) return false;
    stop();
    bool ok = false;
    if (ensureAudio()) {
        // Small device buffers keep the tail of a waited sound and the cut-off
        // of a playing one short.
        spec.samples = 512;
        spec.callback = nullptr;
        spec.userdata = nullptr;
        m_device = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
        if (m_device == 0 && !m_dummy && useDummyDriver())
            m_device = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
        if (m_device != 0 && SDL_QueueAudio(m_device, buffer, length) == 0) {
            SDL_PauseAudioDevice(m_device, 0);
            ok = true;
        } else {
            // A machine that cannot open a device plays silently.
            ok = m_device == 0;
            stop();
        }
    } else {
        ok = true;
    }
    SDL_FreeWAV(buffer);
    if (ok && wait && m_device != 0) {
        // One buffer of silence behind the sound: once the device has taken it
        // from the queue, it has handed the sound's last buffer to the output.
        std::vector<Uint8> silence(
            std::size_t(spec.samples) * spec.channels * SDL_AUDIO_BITSIZE(spec.format) / 8,
            spec.format == AUDIO_U8 ? 0x80 : 0);
        SDL_QueueAudio(m_device, silence.data(), static_cast<Uint32>(silence.size()));
        while (SDL_GetQueuedAudioSize(m_device) > 0) SDL_Delay(5);
        // What the output holds is still sounding; let it finish.
        Uint32 tail = spec.freq > 0 ? 1000u * spec.samples / static_cast<Uint32>(spec.freq) : 0;
        SDL_Delay(tail + 10);
    }
    return ok;
}

bool SdlSound::playMemory(std::span<const std::uint8_t> wave, bool wait) {
    return play(SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size())), wait);
}

bool SdlSound::playFile(const std::string& path, bool wait) {
    return play(SDL_RWFromFile(path.c_str(), "rb"), wait);
}

}  // namespace platform
