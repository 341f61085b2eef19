// The command launcher: carries out a menu button's command and then its menu
// action (exit or minimise).
//
// The command forms and the path rules are the disc's (model/DiscTargets.h),
// shared with the disc check so that it finds what the launcher finds. The
// working path becomes a real path only when it is opened: "D:" (or any drive
// letter) is the mount point of the file system holding the player, "\" is
// "/", and names are matched without regard to letter case.
//
// Arguments. "%CD%" stands for the player's drive: "%CD%:" followed by a
// Windows path becomes the mount point followed by that path with "/"
// separators, a bare "%CD%" the mount point, or the drive letter alone where
// the mount point is a drive ("D:/" on Windows). Whether the arguments are
// wrapped in double quotes is decided on their Windows form
// ("%CD%:\setup.ini" is "D:\setup.ini", so it is quoted though its Linux form
// begins with "/").
// Nothing reaches a shell: the platform splits the argument text as a command
// line is split and passes the pieces to the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/DiscTargets.h"
#include "model/MenuType.h"
#include "platform/Services.h"
#include "player/PlayerState.h"

namespace model {
struct PackageIndex;
}

namespace player {

// What the launcher needs from the menu window.
class LaunchHost {
public:
    virtual ~LaunchHost() = default;
    // Button n (1 to 20) of the open menu.
    virtual const model::TMenuButton& menuButton(int n) = 0;
    virtual void BinMenuOpen(const std::string& name) = 0;
    // Plays the click sound each time; the launcher asks once a launch.
    virtual void PlayClickSound(int n, bool wait) = 0;
    virtual void PlayChangeSound(const std::string& menu) = 0;
    // The exit sound.
    virtual void Form_Unload() = 0;
    virtual void hideMenu() = 0;
    virtual void minimiseMenu() = 0;
    // Starts Timer2 at 200 ms and tells the application to end (the window's
    // EndProgram).
    virtual void endProgram() = 0;
    // The message switches read from "err.txt" and the busy flag.
    virtual PlayerState& playerState() = 0;
    // The index of the package the player reads, which names the sub-menus.
    virtual const model::PackageIndex& packageIndex() = 0;
};

// Decisions, each a plain function --------------------------------------

using model::disc::ClassifyCommand;
using model::disc::CommandKind;
using model::disc::RewritePath;
using model::disc::SlashesToBackslashes;

// Each "¶" as a carriage return.
std::string ExpandLineBreaks(const std::string& text);

// "%CD%" replaced by the drive letter alone, as the menus were written for.
std::string ReplaceCD(const std::string& args, char driveLetter);

// Whether arguments are passed in double quotes: not empty, the file not
// beginning with a double quote, the arguments not with "\", "/" or "-".
bool QuoteArguments(const std::string& file, const std::string& args);

// The argument text handed to the platform: "%CD%" translated to the mount
// point (when `translateCD`), wrapped in double quotes when `quoted`, and
// escaped so that the split gives back exactly these texts.
std::string ShellParameters(const std::string& args, bool translateCD, const std::string& mountPoint,
                            bool quoted);

// A version text read as a decimal number ("7", "7.0", "5,1"); nullopt when it
// is not one.
std::optional<double> ReadDecimal(const std::string& text);

// The viewer check's verdict for a viewer named `name` at `version` (both as
// found, "N/A" and "0" when none is).
bool ViewerSuitable(const model::TMenuButton& button, const std::string& name, const std::string& version);

// The extension a viewer menu is named after: the text after the last ".",
// or the command without its first character when it has none.
std::string ViewerMenuExtension(const std::string& command);

// A command on its way to the shell. The target is a working path on the
// disc (`local`), an address, or a program found here as a real path
// (`programChosen`); the arguments are held in the form the menu was written
// for ("%CD%" as the drive letter, on which quoting is decided) and as they
// are passed here.
struct ShellCommand {
    std::string target;
    bool local = false;
    bool programChosen = false;
    std::string argsWritten;
    std::string args;
    bool translateArgs = true;  // "%CD%" in args becomes the mount point
    std::string folder;         // the working folder, a working path...
    bool folderIsReal = false;  // ... or a real one, a program's folder
    std::int32_t maximiseWindow = 0;
};

// The target as a real path: a bare name (shortened by the viewer check) lies
// in the working folder; addresses and chosen programs stay as they are.
std::string RealTarget(const ShellCommand& command, const std::string& mountPoint);

// What the launcher hands the shell: "explore" for a folder (a target ending
// in "\"), else "open"; the real target, the arguments quoted and translated,
// the real working folder, and the show mode (0 normal, 1 and -1 maximised,
// any other hidden).
platform::ShellRequest MakeShellRequest(const ShellCommand& command, const std::string& mountPoint);

// The launcher ------------------------------------------------------------

// The click handler of the 20 buttons: the number is the last three
// characters of the sender's name ("WinBtn007"); other names do nothing.
void MenBtnClick(LaunchHost& host, const std::string& senderName);

// Carries out button n of the open menu.
void LaunchButton(LaunchHost& host, int n);

// The viewer check for button n on the working path `command`; shortens the
// command to its lower-case file name (web addresses keep theirs).
bool CheckViewer(LaunchHost& host, int n, std::string& command);

// The program that opens web pages, or "".
std::string FindBrowser(const std::string& target);

// The program associated with the file (a real path), or "".
std::string FindAssociatedProgram(const std::string& file);

}  // namespace player
