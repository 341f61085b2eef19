// lorikeet-menu: inspecting menu files and building autorun applications
// from the command line. Each subcommand is one entry of the table below.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "platform/linux/HugePageBlocks.h"
#include "tools/MenuDumpCommand.h"
#include "tools/MenuPackCommands.h"

namespace {

struct Subcommand {
    const char* name;
    const char* const* usage;
    int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

const Subcommand kSubcommands[] = {
    {"dump", &lorikeet_tools::kDumpUsage, lorikeet_tools::DumpCommand},
    {"pack", &lorikeet_tools::kPackUsage, lorikeet_tools::PackCommand},
    {"list", &lorikeet_tools::kListUsage, lorikeet_tools::ListCommand},
};

int usage(std::ostream& err) {
    for (const auto& command : kSubcommands) err << *command.usage << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    platform::installHugePageBlocks();
    if (argc < 2) return usage(std::cerr);
    for (const auto& command : kSubcommands) {
        if (std::strcmp(argv[1], command.name) == 0)
            return command.run(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0) {
        usage(std::cout);
        return 0;
    }
    std::cerr << "lorikeet-menu: unknown command \"" << argv[1] << "\"\n";
    return usage(std::cerr);
}
