// "err.txt", the player's message switches: three lines, each a number or
// true/false, from a file beside the player that anyone making a disc writes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "player/MessageSwitches.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    const player::MessageSwitches switches = player::parseMessageSwitches(content);
    if (switches.badLine < 0 || switches.badLine > 3) __builtin_trap();
    if (switches.badLine != 0) {
        const std::string message = player::messageSwitchesError("err.txt", switches);
        if (message.empty()) __builtin_trap();
    }
    return 0;
}
