// The desktop shell on Linux through GIO: documents open with the default
// application of their content type, folders with that of "inode/directory",
// addresses with the handler of their scheme, and programs start directly
// with their argument text split as a command line is split (never through a
// shell).
#pragma once

#include <optional>

#include "platform/Services.h"

namespace platform {

class GioShell final : public Shell {
public:
    int execute(const ShellRequest& request) override;
    std::string lastFailure() override { return m_lastFailure; }
    std::string findExecutable(const std::string& file, const std::string& folder) override;
    std::string findBrowser() override;
    std::string mountPointOf(const std::string& path) override;
    bool onRemovableMedia(const std::string& path) override;

private:
    std::string m_lastFailure;
};

// The verdict of onRemovableMedia from what the system tells of the file
// system: its type (iso9660, udf), its device ("/dev/sr0", "/dev/loop3"), and
// the sysfs facts of the disc the device belongs to (its "removable" flag,
// and whether its device path runs through USB).
struct MediaFacts {
    std::string fileSystemType;
    std::string device;
    bool removableFlag = false;
    bool onUsb = false;
};
bool isRemovableMedia(const MediaFacts& facts);

// A file the system runs itself: executable, and an ELF image or a script.
bool isRunnableProgram(const std::string& path);

// The version record of a program that carries none of its own: its name and
// comment from the desktop entry that runs it, its version from the package
// database (dpkg). nullopt when no desktop entry runs the program.
std::optional<VersionRecord> readDesktopVersion(const std::string& path);

}  // namespace platform
