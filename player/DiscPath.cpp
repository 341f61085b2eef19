/*
 * Gives the player's drive as the mount point of the file system holding the program folder ("/"
 * when the shell reports none), and the player's folder as a working path on it.
 */
#include "player/DiscPath.h"

#include "model/mdlfilebin.h"
#include "platform/AsciiText.h"
#include "platform/Services.h"

namespace player {

std::string Lower(std::string text) {
    return platform::asciiLower(std::move(text));
}

std::string PlayerMountPoint() {
    std::string mount = platform::shell().mountPointOf(model::Program().ProgramFolder);
    return mount.empty() ? std::string("/") : mount;
}

std::string WorkingProgramFolder() {
    return WorkingFolder(model::Program().ProgramFolder, PlayerMountPoint());
}

}  // namespace player
