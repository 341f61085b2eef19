// Whether the targets of a disc's buttons are on the disc, found as the
// player finds them: the launcher's path rules and target search
// (DiscTargets.h) run with the player at the root of a disc folder, and
// sub-menus looked up among the menus packed on the disc.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/DiscTargets.h"
#include "model/MenuType.h"

namespace model::disc {

enum class TargetStatus {
    NotLooked,  // no target on the disc: a message, no action, a web address, mail
    Found,
    Missing,
};

struct DiscTarget {
    CommandKind kind = CommandKind::NoAction;
    TargetStatus status = TargetStatus::NotLooked;
    // The working path the player opens before any search ("D:\docs\a.pdf"),
    // or the sub-menu's name.
    std::string lookedFor;
    // Found on the disc: the real path the player opens (after its search,
    // when the file was not where the command says); empty for a sub-menu.
    std::string foundAt;
};

// Where the player at the root of `discFolder` finds the target of
// `command`. A sub-menu is found when one of `packedMenus` (member or file
// names) has its name, compared as the player compares package members.
DiscTarget FindOnDisc(const std::string& command, const std::string& discFolder,
                      const std::vector<std::string>& packedMenus);

// A menu of the disc: its file or member name and what it holds.
struct DiscMenu {
    std::string name;
    TMenuDoc menu;
};

// A button whose target the player would not find.
struct DiscProblem {
    std::string menuName;
    int button = 0;  // 1 to 20
    std::string caption;
    std::string command;  // as stored, as the player's not-found message shows it
    DiscTarget target;
};

// `main.mnf, button 2 "&Catalogue": \docs\Catalogue.pdf is not on the disc`
std::string DiscProblemText(const DiscProblem& problem);

// Every button of `menus` whose target the player at the root of
// `discFolder` would not find, in menu and button order; `menus` are the
// menus packed on the disc. `looked`, when given, counts the targets looked for.
std::vector<DiscProblem> CheckDisc(const std::vector<DiscMenu>& menus, const std::string& discFolder,
                                   int* looked = nullptr);

// The one menu of `menus` that no other of them opens as a sub-menu, by its
// index; nullopt when there is not exactly one such. A sub-menu's button back
// to the menu that opens it does not count: of two menus that open each
// other, the one opening fewer menus is the sub-menu.
std::optional<std::size_t> MenuOpenedByNoOther(const std::vector<DiscMenu>& menus);

// The file the "Autorun.inf" of a disc folder names with "open=", found
// without regard to letter case; empty when there is none.
std::string AutorunInfApplication(const std::string& folder);

// The autorun application of a disc folder: the one its "Autorun.inf" names,
// else "Autorun.exe" (in any letter case); empty when there is none.
std::string DiscApplication(const std::string& folder);

}  // namespace model::disc
