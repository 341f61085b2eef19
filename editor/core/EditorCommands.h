// The editor's document commands and naming rules as plain functions of
// values: the main window gathers input, calls these and shows the result.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/MenuType.h"

namespace editor {

class EditorDocument;

// Texts and places the editor names in one spot.
constexpr const char* kEditorCaption = "Lorikeet Menu Editor";
constexpr const char* kProductWebAddress = "https://www.lorikeet-software.example/lorikeet/";
constexpr const char* kFeedbackWebAddress = "https://www.lorikeet-software.example/lorikeet/feedback/";
constexpr const char* kMenuFileFilterOpen = "Lorikeet Menu (*.mnf)|*.MNF";
constexpr const char* kMenuFileFilterSave = "Lorikeet Menus (*.mnf)|*.MNF";
constexpr int kRecentMenuCount = 20;

// Splits a path at its last "/": the folder keeps its "/", the name follows.
struct PathParts {
    std::string folder;
    std::string name;
};
PathParts SplitPath(const std::string& path);

// The name Save As writes for the name a person chose: one ending in exactly
// ".mnf" stays; otherwise the extension of the file-name part is replaced by
// ".mnf", and a name without one (or with only a leading ".") gets ".mnf"
// appended. A "." in a folder name is never taken for an extension.
std::string MenuSaveName(const std::string& chosenPath);

// Whether Save may write straight to MenuFileName: it ends in ".mnf" in any
// case, so the menu was opened or saved before.
bool HasMenuFileName(const std::string& menuFileName);

// "Menu1.mnf (Disc Menu) - Lorikeet menu editor".
std::string WindowCaption(const std::string& menuFileName, const std::string& title,
                          const std::string& appTitle);

// The names of the menu files ("*.mnf" in any case) of `folder`, sorted by
// name without regard to case, at most the first `limit`.
std::vector<std::string> ListMenus(const std::string& folder, std::size_t limit = kRecentMenuCount);

// The menu the command line names: nullopt for none (no argument, an empty
// one or just a pair of double quotes); a relative path is made absolute
// against `currentFolder`.
std::optional<std::string> StartupMenuPath(const std::optional<std::string>& argument,
                                           const std::string& currentFolder);

// The question Open (and every command that would drop unsaved work) asks.
// A menu never saved is named by its title, or as "the new menu".
std::string SaveChangesQuestion(const std::string& menuFileName, const std::string& title);

// The file name Save As proposes for a menu titled `title` (UTF-8): the title
// without the characters file systems refuse or hide it with, at most 100
// characters, with ".mnf"; empty when nothing usable is left.
std::string MenuNameFromTitle(const std::string& title);

// Where Open and Save As start: the menu folder while it exists, else the
// documents folder (both ending in "/").
std::string MenuDialogFolder(const std::string& menuFolder, const std::string& documentsFolder);

// The picture a frame gets when it has none: the placeholder of a new menu.
model::Picture PlaceholderFrame();

// New: a one-button menu with the placeholder picture. The settings the
// palettes keep (position, expiry, animation, lock) stay. The file name is
// forgotten, so the next Save asks where to put the new menu; the undo
// history stays.
void NewMenu(EditorDocument& document);

// Gives a menu read from a file what the editor needs to edit it: every frame
// slot up to FrameCount holds a picture (the placeholder where none could be
// read) and there is at least one frame. False for a menu without buttons,
// which the editor cannot show.
bool CompleteOpenedMenu(model::TMenuDoc& doc);

// A chosen path as a command names it: the part below `root` with "\"
// separators ("\" alone for `root` itself); a path not below it from the
// file system's root.
std::string DiscPath(const std::string& path, const std::string& root);

// A chosen path as the player finds it on the disc, whose files are gathered
// in `discFolder` (the menu's folder): from that folder when the path is in
// or under it, also when either is reached through a link; nullopt when it is
// not, or there is no such folder.
std::optional<std::string> PathOnDisc(const std::string& path, const std::string& discFolder);

// A command that names a file in or under `folder` by its full path (as a
// command written before the menu had a folder does: "\home\ann\disc\a.pdf"),
// and the disc path the player would find it by ("\a.pdf").
struct FullPathOnDisc {
    int button = 0;
    std::string caption, command, discPath;
};
// Every such command of `doc` for a menu saved into `folder`, whose file exists.
std::vector<FullPathOnDisc> FullPathsOnDisc(const model::TMenuDoc& doc, const std::string& folder);

}  // namespace editor
