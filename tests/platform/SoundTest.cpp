// SDL2 sound: the disk driver records what a waited sound really played; the
// dummy driver stands for a machine without a sound device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/linux/LinuxSound.h"
#include "tests/support/TestSupport.h"

namespace {

// A mono 16-bit wave of `frames` samples at `rate`, a plain tone.
std::vector<std::uint8_t> waveImage(std::uint32_t rate, std::uint32_t frames) {
    std::vector<std::uint8_t> w;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        w.push_back(static_cast<std::uint8_t>(v));
        w.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { w.insert(w.end(), t, t + 4); };
    std::uint32_t data = frames * 2;
    tag("RIFF");
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(data);
    for (std::uint32_t i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>((i % 40) < 20 ? 8000 : -8000));
    return w;
}

class EnvVar {
public:
    EnvVar(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvVar() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(SdlSound, WaitedSoundWritesItsSamplesToTheDiskDevice) {
    testsupport::TempDir dir;
    std::string out = dir.file("played.raw");
    EnvVar driver("SDL_AUDIODRIVER", "disk");
    EnvVar file("SDL_DISKAUDIOFILE", out);
    const std::uint32_t frames = 11025;  // half a second at 22050 Hz
    auto wave = waveImage(22050, frames);
    {
        platform::SdlSound sound;
        EXPECT_TRUE(sound.playMemory(wave, true));
    }
    // The device writes silence while it opens and after the sound, in whole
    // buffers; the sound's samples are there in full, in one piece.
    std::string written = testsupport::readFile(out);
    std::string samples(wave.begin() + 44, wave.end());
    EXPECT_NE(written.find(samples), std::string::npos);
    EXPECT_LE(written.size(), samples.size() + 22050 * 2);
}

TEST(SdlSound, WithoutADevicePlayingSucceedsSilently) {
    EnvVar driver("SDL_AUDIODRIVER", "dummy");
    auto wave = waveImage(22050, 2205);
    platform::SdlSound sound;
    EXPECT_TRUE(sound.playMemory(wave, false));
    EXPECT_TRUE(sound.playMemory(wave, true));
    EXPECT_FALSE(sound.playMemory(std::vector<std::uint8_t>{'n', 'o', 't'}, true));
    EXPECT_FALSE(sound.playFile("/nonexistent/click.wav", true));
}

}  // namespace
