// The player's message switches: "err.txt" beside the player turns the
// "cannot find" and "no viewer" messages of the launcher off or on.
#pragma once

#include <optional>
#include <string>

namespace player {

struct MessageSwitches {
    bool showNotFound = true;
    bool showNoViewer = true;
    int badLine = 0;       // 0: all three lines read
    bool missing = false;  // the bad line is missing, rather than not a boolean
};

// A boolean as the file holds it: a number (0 is off, any other on) or
// "true" / "false" in any letter case; surrounding spaces are allowed.
std::optional<bool> readBoolean(const std::string& text);

// Reads the three lines; a missing or unreadable line keeps the default of
// its switch and of every switch after it, and is reported in badLine.
MessageSwitches parseMessageSwitches(const std::string& content);

// The message that names the file and the line for a damaged "err.txt".
std::string messageSwitchesError(const std::string& path, const MessageSwitches& switches);

}  // namespace player
