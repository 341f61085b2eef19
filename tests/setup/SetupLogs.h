// What the plan and logic tests of uninstalling share: a user's places and a
// setup log written as an installation writes it.
#pragma once

#include <string>
#include <vector>

#include "setup/SetupLogic.h"

namespace setup::testlogs {

inline UninstallPlaces userPlaces() {
    return {
        "/home/u",         "/home/u/Desktop",   "/home/u/.local/share/applications", "/home/u/.local/share",
        "/home/u/.config", "/home/u/.local/bin"};
}

inline std::string logOf(const std::string& installPath, const std::vector<std::string>& folders,
                         const std::vector<std::string>& files) {
    SetupLogLines lines;
    std::string text = SetupLogLines::line("Installation Path: " + installPath);
    for (const auto& f : folders) text += lines.createdFolder(f);
    for (const auto& f : files) text += lines.createdFile(f);
    return text;
}

}  // namespace setup::testlogs
