// The decisions of the Create Autorun Application wizard and the Button
// Command wizard as plain functions: page flow, names and paths, the menus to
// pack and the command strings. The windows only gather input and apply them.
//
// Texts here are 8-bit, as menus and messages hold them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/core/EditorCommands.h"

namespace editor::wizards {

// Create Autorun Application ---------------------------------------------------

constexpr int kAutorunPages = 4;

// The page Back (direction 0) or Next (1) leads to; never below 1.
int AutorunNextPage(int page, int direction);

struct AutorunButtons {
    bool backVisible = false;
    std::string nextCaption;
    bool nextEnabled = true;
};
// The Back and Next buttons on `page`.
AutorunButtons AutorunButtonsFor(int page);

// ".exe" appended unless the path already ends in it, in any letter case.
std::string WithExeSuffix(const std::string& path);

// What Browse leaves in the destination box: the suffix rule, then the file
// name's final ".mnf" removed, so a chosen "Menu.mnf" becomes "Menu.exe" and
// a folder named "cd.mnfs" is left alone.
std::string BrowsedDestination(const std::string& path);

// `folder` with "/" appended unless it ends in one (or is empty).
std::string WithSlash(const std::string& folder);

// The questions page 1 asks about the application's name, in order.
enum class NameQuestion { Length, Spaces };
std::vector<NameQuestion> NameQuestions(const std::string& fileName);
std::string NameQuestionText(NameQuestion question);

// The destination of a bare name: the folder the browser gave, or on cancel
// the root of the file system holding the current folder.
std::string BareNameDestination(const std::optional<std::string>& chosenFolder,
                                const std::string& currentMountPoint, const std::string& fileName);

// The files of the menu check boxes, in box order: the open menu first (the
// folder's first file when none was opened or saved), then the folder's
// files with the first taking the open menu's place.
std::vector<std::string> MenuBoxFiles(const std::vector<std::string>& folderFiles,
                                      const std::string& menuFileName);

// A menu's name as a box or radio button shows it: the file's name without its
// last four characters, "&" doubled so it is not taken for a shortcut.
std::string MenuCaption(const std::string& fileName);

// Why the ticked menus cannot be packed, or nullopt when they can.
struct Refusal {
    std::string text;
    int kind = 0;
};
std::optional<Refusal> MenuSelectionRefusal(const std::vector<std::string>& tickedFiles);

// Which of the chosen menus (`chosen`, in box order) page 3 offers as the
// default: the one picked there before (`before`) while it is still chosen,
// else the menu open in the editor (`openMenu`, also in another letter case),
// else the first.
std::size_t DefaultMenuIndex(const std::vector<std::string>& chosen, const std::string& before,
                             const std::string& openMenu);

// The ticked files in packing order: the default menu first, where the first
// later entry of the same name was.
std::vector<std::string> PackOrder(std::vector<std::string> tickedFiles, const std::string& defaultFile);

// Button Command wizard ---------------------------------------------------------

enum class ButtonAction {
    Document = 0,
    Application = 1,
    Folder = 2,
    InternetSite = 3,
    SubMenu = 4,
    Message = 5,
    NoActionSound = 6,
    NoAction = 7,
    Email = 8,
    ExitButton = 9,
};
constexpr int kButtonActions = 10;

enum class CommandPage { Action, MenuAction, Target, Address, Message, Finish };

// The step Back (0) or Next (1) leads to from `step` for `action`.
int CommandNextStep(ButtonAction action, int step, int direction);
// The page shown on `step`.
CommandPage CommandPageFor(ButtonAction action, int step);

// The command the wizard writes for the texts of its target box (`target`),
// address box (`address`), message box (`message`) and subject box.
std::string CommandFor(ButtonAction action, const std::string& target, const std::string& address,
                       const std::string& message, const std::string& subject);

// Line breaks (LF, CR LF or CR) each become one "\xB6", the player's line break.
std::string MessageLine(const std::string& text);

struct MenuFlags {
    bool exitMenu = false;
    bool minimiseMenu = false;
};
// The menu action chosen (0 remain, 1 minimise, 2 close) as the button's flags.
MenuFlags MenuFlagsFor(int menuAction);

// Whether finishing tells the person to check the paths it wrote.
bool ShowsPathAdvice(ButtonAction action);

// How Browse looks for the target of `action`.
struct TargetBrowser {
    bool folder = false;    // the folder browser, else an open dialog
    bool nameOnly = false;  // the file's name without its folder
    std::string title;
    std::string filter;
};
TargetBrowser TargetBrowserFor(ButtonAction action);

// Whether a sub-menu target names no menu: blank, or an extension alone.
bool MenuNameMissing(const std::string& target);

// Paths as the player finds them on the disc: the session's rules.
using editor::DiscPath;
using editor::PathOnDisc;

}  // namespace editor::wizards
