// The package subcommands of lorikeet-menu:
//
//   pack [--player PROGRAM | --windows-player PROGRAM | --linux-player PROGRAM
//         | --editor CONTAINER]... [--linux-only] [--default MENU] -o APP MENU...
//       builds an autorun application as the autorun wizard does: a package
//       of the menus with the default menu first behind a player, and
//       "Autorun.inf" and "autorun.sh" beside it. With a Windows player (given,
//       carried by the editor, or the build's beside this tool when no player
//       is given) the application is the Windows player and the bare Linux
//       player goes beside it (LinuxPlayerName), started by "autorun.sh";
//       with the Linux player alone, or --linux-only, the application is the
//       Linux player. --player takes either, told by its header. A menu
//       that does not read whole as the players read it (frames included)
//       is refused with the reader's reason, and nothing is written.
//   list APP
//       lists the members of an application's package: offset, size, name,
//       and the players of its disc. APP may be the Linux player beside the
//       application of a disc for both desktops.
//   unpack APP -o FOLDER [--force]
//       writes every packed menu back out as a menu file in FOLDER, byte for
//       byte, named as the package stores it. An existing file is kept
//       unless --force is given; a name that is not a plain file name is
//       refused. Each file is written whole or not at all.
//   check (DISC_FOLDER | APP)
//       looks for the target of every button of every packed menu as the
//       player at the root of the disc would: files and folders on the disc,
//       sub-menus in the package. The disc is the folder given, whose
//       application "Autorun.inf" names (else "Autorun.exe"), or the folder
//       of the application given. Prints each button whose target is not
//       there and a summary; 1 when any is missing, 2 when the package or a
//       menu cannot be read. pack warns of the same for the disc it writes.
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
extern const char* const kCheckUsage;

int PackCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int ListCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int UnpackCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lorikeet_tools
