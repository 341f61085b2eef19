// lorikeet-menu: inspecting menu files and building autorun applications
// from the command line. Each subcommand is one entry of the table below.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "platform/linux/HugePageBlocks.h"
#include "platform/linux/Terminal.h"
#include "platform/linux/VersionNote.h"
#include "tools/DiscImageCommand.h"
#include "tools/MenuDumpCommand.h"
#include "tools/MenuPackCommands.h"

namespace {

// One row of the subcommand table. usage points at the command's usage text and is dereferenced
// when the usage lines are printed, and run returns the process exit status.
struct Subcommand {
    const char* name;
    const char* summary;
    const char* const* usage;
    int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

// The order of this table is the order of the help list and of the usage lines. Names are matched
// before the flags in main, so a row named "help" would take that word.
const Subcommand kSubcommands[] = {
    {"dump", "print every field, button and frame of a menu file, or of the menus in an autorun application",
     &lorikeet_tools::kDumpUsage, lorikeet_tools::DumpCommand},
    {"pack", "build an autorun application: the player with a package of menus", &lorikeet_tools::kPackUsage,
     lorikeet_tools::PackCommand},
    {"list", "list the menus packed in an autorun application", &lorikeet_tools::kListUsage,
     lorikeet_tools::ListCommand},
    {"unpack", "write the menus packed in an autorun application back out as menu files",
     &lorikeet_tools::kUnpackUsage, lorikeet_tools::UnpackCommand},
    {"check", "check that the target of every button of a disc is on the disc", &lorikeet_tools::kCheckUsage,
     lorikeet_tools::CheckCommand},
    {"iso", "write the disc image of a disc folder, for Windows and Linux desktops",
     &lorikeet_tools::kIsoUsage,
     [](const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
         // The progress goes to a terminal only: a log gets the notes and the result.
         return lorikeet_tools::IsoCommand(args, out, err,
                                           &err == &std::cerr && platform::standardErrorIsTerminal());
     }},
};

// Prints every subcommand's usage line, then the line for the flags, and returns 2 as the exit
// status of a wrong command line.
int usage(std::ostream& err) {
    for (const auto& command : kSubcommands) err << *command.usage << "\n";
    err << "usage: lorikeet-menu (--help | --version)\n";
    return 2;
}

int help(std::ostream& out) {
    out << "lorikeet-menu: inspects menu files and builds autorun applications.\n\n";
    // Pads each name to eight columns so the summaries line up. The longest name here, "unpack",
    // gets two spaces.
    for (const auto& command : kSubcommands)
        out << "  " << command.name << std::string(8 - std::strlen(command.name), ' ') << command.summary
            << "\n";
    out << "\n";
    // The usage lines follow the list on the same stream. Their status of 2 is dropped, so help
    // still exits with 0.
    usage(out);
    return 0;
}

// The version of the tool's own program file, as its version record says.
int version(std::ostream& out, std::ostream& err) {
    // On Linux this link names the running program's own file, wherever it was started from.
    const char* self = "/proc/self/exe";
    const auto record = platform::readVersionNote(self);
    // A file with no record and a record with an empty version both end with status 1.
    if (!record || record->fileVersion.empty()) {
        err << "lorikeet-menu: " << self << ": the program carries no version record\n";
        return 1;
    }
    out << "lorikeet-menu " << record->fileVersion << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    platform::installHugePageBlocks();
    if (argc < 2) return usage(std::cerr);
    const std::string first = argv[1];
    // Only the words after the subcommand's name reach it. The lambda for "iso" shows progress
    // only because std::cerr is passed here as err.
    for (const auto& command : kSubcommands) {
        if (first == command.name)
            return command.run(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    }
    if (first == "--help" || first == "-h" || first == "help") return help(std::cout);
    if (first == "--version" || first == "-V") return version(std::cout, std::cerr);
    std::cerr << "lorikeet-menu: unknown command \"" << first << "\"\n";
    return usage(std::cerr);
}
