// lorikeet-menu as a program: its version, its help.
#include <gtest/gtest.h>

#include "platform/linux/VersionNote.h"
#include "tests/tools/RunCommand.h"

namespace {

// Quoted once so every command line built from it survives spaces in the build path.
const std::string kTool = toolstest::quoted(LORIKEET_MENU_TOOL);

TEST(MenuTool, VersionComesFromTheRecordTheProgramCarries) {
    // The expected version is read from the record stored in the built program itself. Both
    // --version and -V must print exactly that string after "lorikeet-menu ".
    const auto record = platform::readVersionNote(LORIKEET_MENU_TOOL);
    ASSERT_TRUE(record);
    // Only the "6.0.0." prefix is fixed. The last part can vary from build to build.
    EXPECT_EQ(record->fileVersion.rfind("6.0.0.", 0), 0u) << record->fileVersion;
    for (const char* option : {"--version", "-V"}) {
        const auto r = toolstest::runCommand(kTool + " " + option);
        EXPECT_EQ(r.status, 0) << option;
        EXPECT_EQ(r.out, "lorikeet-menu " + record->fileVersion + "\n") << option;
    }
}

TEST(MenuTool, HelpListsEverySubcommand) {
    const auto r = toolstest::runCommand(kTool + " --help");
    EXPECT_EQ(r.status, 0);
    // Each subcommand line starts after a newline with a two-space indent, and the names are
    // padded so their descriptions line up.
    for (const char* line : {
             "\n  dump    print every field, button and frame of a menu file, or of the menus in an autorun "
             "application\n",
             "\n  pack    build an autorun application: the player with a package of menus\n",
             "\n  list    list the menus packed in an autorun application\n",
             "\n  unpack  write the menus packed in an autorun application back out as menu files\n",
             "\n  check   check that the target of every button of a disc is on the disc\n",
             "\nusage: lorikeet-menu check (DISC_FOLDER | APP)\n",
             "\nusage: lorikeet-menu unpack APP -o FOLDER [--force]\n",
             "\nusage: lorikeet-menu (--help | --version)\n",
         })
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "---\n" << r.out;
    // With no arguments at all the program exits with 2 and shows usage, starting with dump's.
    const auto none = toolstest::runCommand(kTool);
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.out.find("usage: lorikeet-menu dump"), std::string::npos) << none.out;
}

}  // namespace
