// What an installation and an uninstallation do, as lists of steps: plain
// values made from the person's choices and the places the platform names,
// shown and tested as tables. setup/SetupRunner carries them out; nothing
// here touches a file.
//
// An installation, in this order (the log lines as SetupLogic.h shows them):
//   log start, log the desktop and installation folder lines
//   [refuse: "Invalid installation path entered."]   the plan ends there
//   the earlier log's entries that still apply,
//   progress 5, the folders, progress 20, the five files, each icon's
//   folders and the icon, progress 40,
//   the starters, the group, progress 60, each shortcut [and its desktop
//   copy] with progress 70 ... 90 (without an applications folder: a trace
//   line and progress 90), [the file type], progress 100, log end, the log's copy
//
// An uninstallation: the files, the mark of the files, the file type, the
// folders deepest first (each only when empty), the mark of the folders, the
// mark of the file type.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "setup/SetupLogic.h"

namespace setup {

// What the wizard collects on stages 1 to 4.
struct InstallChoices {
    std::string path;   // Text1, as typed
    std::string group;  // Text2
    // The desktop check boxes of the shortcuts, ticked and enabled.
    std::array<bool, kShortcuts.size()> onDesktop{};
    bool associate = true;  // Check2
};

// The folders an installation uses besides the installation folder, as the
// platform gives them (without trailing "/"; empty when unknown).
struct InstallPlaces {
    std::string setupFolder;   // ends in "/"; holds the five files and "icons/"
    std::string desktop;       // empty: no desktop copies
    std::string applications;  // empty: no group and no shortcuts
    std::string dataHome;      // empty: no icons
};

struct InstallStep {
    enum class Kind {
        LogStart,      // "Setup start: " and the date and time
        LogLine,       // `text` as a line of the log
        Refuse,        // `text` is logged and shown; the installation stops
        KeepRecord,    // the entries of the earlier log `source` that still apply, logged again
        Progress,      // the bar at `percent`
        MakeFolders,   // `destination` and the missing folders above it, each logged
        CopyFile,      // `source` over `destination`, the earlier one kept; logged
        MakeStarter,   // the starter of the program `source`; what it makes is logged
        MakeGroup,     // the group `text`; its folder `destination` is logged, made or not
        MakeShortcut,  // the link `destination` to `source` with `arguments`, named `text`
        CopyShortcut,  // the link `source`, when it was made, over `destination`; logged
        Trace,         // `text` to the diagnostic trace
        Associate,     // files ending in `destination` open with `source`, the type named `text`
        LogEnd,        // "Setup End: " and the date and time; a failed log write stops here
        CopyLog,       // the log, whole, over `destination`
    };
    Kind kind;
    std::string source{};
    std::string destination{};
    std::string text{};
    std::string arguments{};
    int percent = 0;
};

struct InstallPlan {
    std::string installFolder;  // the path as NormaliseFolder gives it
    std::string samplePath;     // what "Launch Sample" opens
    std::vector<InstallStep> steps;
};
InstallPlan planInstall(const InstallChoices& choices, const InstallPlaces& places);

// The uninstaller's three marks, each a tick or a cross.
enum class UninstallPart { Files = 0, Folders = 1, FileType = 2 };

struct UninstallStep {
    enum class Kind {
        DeleteFile,         // `path`, with retries
        DeleteFileIfThere,  // `path`, with retries, when an entry is there
        Refuse,             // nothing is touched; the step fails
        RemoveFileType,     // the file type of the extension `path`
        // `path` when empty, with retries; one that holds anything (someone
        // else's files) stays, unreported.
        RemoveFolder,
        PartDone,  // the part's failures are listed and its mark shown
    };
    Kind kind;
    UninstallPart part = UninstallPart::Files;
    std::string path{};
    // The line listed under "Unremoved items" when the step fails; it is
    // listed when its part is done.
    std::string failure{};
};
std::vector<UninstallStep> uninstallSteps(const UninstallPlan& plan);

// One line of a table: "copy /media/Tourbook.exe > /opt/L/Tourbook.exe".
std::string describe(const InstallStep& step);
std::string describe(const UninstallStep& step);

}  // namespace setup
