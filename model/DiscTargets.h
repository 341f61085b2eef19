// What a button's command asks for and where on the disc its target is
// found: the rules the player's launcher (player/launch.h) carries out,
// shared with the disc check (DiscCheck.h) so both find the same file.
//
// Command forms, the first that fits wins (letter case ignored):
//   "*"                          no action, "noaction.wav" if present
//   "$text"                      a message; "¶" breaks lines
//   name.mnf (no "\" or "/")     a packaged sub-menu
//   ""                           no action but the menu action (exit button)
//   http..., www..., ftp...      a web address, opened with the web browser
//   mailto...                    handed to the desktop's mail program
//   anything else                a document, program or folder on the disc
//
// A command on the disc becomes a working path (DiscPaths.h): a leading "%"
// is the player's folder, "/" becomes "\", a leading "\" is the root of the
// disc, and a relative path begins in the player's folder (where Windows
// starts a disc's program). A file that is not there is searched for by name
// (FindTarget). A bare name ("notepad.exe") is a file in the player's folder
// like any other relative path: the player never hands it to the system as a
// program name.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace model::disc {

enum class CommandKind { NoActionSound, Message, SubMenu, NoAction, WebAddress, Mail, FilePath };

CommandKind ClassifyCommand(const std::string& command);

bool IsWebAddress(const std::string& command);
// Neither a web address nor mail: a path on the disc.
bool IsLocalPath(const std::string& command);

std::string SlashesToBackslashes(const std::string& path);

// Steps of the path rewriting before the search: "%", separators, drive root.
// `programFolder` is the player's working folder ("D:\Menus\").
std::string RewritePath(const std::string& command, const std::string& programFolder);

// A rewritten local path as the launcher opens it: a relative one (not
// beginning with "\" or a drive) taken from the player's folder.
std::string InProgramFolder(const std::string& path, const std::string& programFolder);

// The candidate paths of stages 1 to 3 for target T, in order, before the
// check that drops any holding "\\". `programFolder` is a working path.
std::vector<std::string> TargetCandidates(int stage, const std::string& target,
                                          const std::string& programFolder);

// Watches a tree walk: asked before each folder whether the walk stops, told
// of each folder it visits (index 0 the root) before that folder is listed.
class WalkWatcher {
public:
    virtual ~WalkWatcher() = default;
    virtual bool cancelled() { return false; }
    virtual void visiting(std::size_t index, const std::string& realFolder) {
        (void)index;
        (void)realFolder;
    }
};

// Walks the tree below the working folder `root` breadth first, in the order
// the file system lists each folder, and returns the working path of the
// first entry named `name` (letter case ignored; files and folders alike),
// "-1" when there is none, or `name` alone after the watcher cancels. Names
// beginning with "." and all below them are passed over; links to folders
// are not followed and other file systems mounted below `root` are not
// entered, so every walk ends on its drive.
std::string SearchTree(const std::string& name, const std::string& root, const std::string& mountPoint,
                       WalkWatcher* watcher = nullptr);

// Where a search looks, and how its walks are watched.
struct SearchPlace {
    std::string programFolder;  // working path of the player's folder
    std::string mountPoint;     // the real root of the disc
    // Asked when the walk below the player's folder finds nothing: whether
    // the whole drive is walked too. None: it is not.
    std::function<bool()> walkDrive;
    // A watcher for the walk below the player's folder (false) or of the
    // whole drive (true); none, or a null one: the walk is not watched.
    std::function<std::unique_ptr<WalkWatcher>(bool wholeDrive)> watcher;
};

// The path to open for target T: the first hit of the five stages (the
// player's folder, the menu's folders on the disc, the folders holding T, a
// walk below the player's folder, a walk of the whole drive when allowed), or
// T itself. Never fails.
std::string FindTarget(const std::string& target, const SearchPlace& place);

// The path the launcher opens for the local working path `target`: itself
// when it names a folder (ends in "\") or any file exists there, else what
// `search` (FindTarget, with the caller's place) gives for it.
std::string LocateTarget(const std::string& target, const std::string& mountPoint,
                         const std::function<std::string(const std::string&)>& search);

}  // namespace model::disc
