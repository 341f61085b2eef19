// The package subcommands of lorikeet-menu:
//
//   pack (--player PROGRAM | --editor CONTAINER) [--default MENU] -o APP MENU...
//       builds an autorun application as the autorun wizard does: the player,
//       a package of the menus with the default menu first, and "Autorun.inf"
//       and "autorun.sh" beside it.
//   list APP
//       lists the members of an application's package: offset, size, name.
//   unpack APP -o FOLDER [--force]
//       writes every packed menu back out as a menu file in FOLDER, byte for
//       byte, named as the package stores it. An existing file is kept
//       unless --force is given; a name that is not a plain file name is
//       refused. Each file is written whole or not at all.
//
// Each returns the process's exit status; messages go to `err`.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace lorikeet_tools {

extern const char* const kPackUsage;
extern const char* const kListUsage;
extern const char* const kUnpackUsage;

int PackCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int ListCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int UnpackCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lorikeet_tools
