// Sound must not take over the signals that end a program.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <vector>

#include "platform/linux/LinuxSound.h"

namespace {

bool defaultAction(int signal) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    return action.sa_handler == SIG_DFL;
}

TEST(SdlSound, PlayingLeavesTheEndingSignalsAlone) {
    ASSERT_TRUE(defaultAction(SIGTERM));
    // A valid wave: 8-bit mono, a few samples of silence.
    std::vector<std::uint8_t> wave = {'R',  'I',  'F', 'F', 40,   0,    0, 0, 'W', 'A', 'V', 'E',
                                      'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   1,   0,
                                      0x40, 0x1F, 0,   0,   0x40, 0x1F, 0, 0, 1,   0,   8,   0,
                                      'd',  'a',  't', 'a', 4,    0,    0, 0, 128, 128, 128, 128};
    platform::SdlSound sound;
    sound.playMemory(wave, true);
    EXPECT_TRUE(defaultAction(SIGTERM));
    EXPECT_TRUE(defaultAction(SIGINT));
}

}  // namespace
