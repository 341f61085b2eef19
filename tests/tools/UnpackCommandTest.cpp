// lorikeet-menu unpack: packed menus back out as menu files, byte for byte,
// never outside the folder asked for and never over a file unless told.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/model/MenuTestData.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/RunCommand.h"
#include "tools/MenuPackCommands.h"

namespace {

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;
namespace fs = std::filesystem;

using Result = toolstest::Captured;
using toolstest::capture;

// Every path under `root`, relative, sorted.
std::vector<std::string> tree(const fs::path& root) {
    // Folders are listed too, as in "out" beside "out/good.mnf". Sorting makes comparisons
    // independent of directory order.
    std::vector<std::string> paths;
    for (const auto& e : fs::recursive_directory_iterator(root))
        paths.push_back(fs::relative(e.path(), root));
    std::sort(paths.begin(), paths.end());
    return paths;
}

// A round trip: pack three menus, unpack them, and pack the unpacked files again. The two
// applications must match byte for byte, and the mixed-case names must survive both steps.
TEST(UnpackCommand, GivesThePackedMenusBackSoThatPackingThemAgainGivesTheSameApplication) {
    TempDir dir;
    fs::create_directories(dir.path() / "menus");
    const std::vector<std::string> names = {"Main.mnf", "Tours.MNF", "help.mnf"};
    std::vector<std::string> menus;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto doc = menutest::sampleMenu(static_cast<int>(i) + 1, 16, 12);
        ASSERT_TRUE(menutest::writeMenuFile(doc, dir.file("menus"), names[i]).saved);
        menus.push_back(dir.file("menus/" + names[i]));
    }
    writeFile(dir.file("player"), std::string(3000, 'p'));
    // Index 3 is the output path after -o, which the repack below replaces to write into second/.
    std::vector<std::string> pack = {"--player", dir.file("player"), "-o", dir.file("first/Disc.exe")};
    fs::create_directories(dir.path() / "first");
    // The argument list is built by a lambda called in place, which appends the menu paths after
    // the options.
    ASSERT_EQ(capture(lorikeet_tools::PackCommand,
                      [&] {
                          auto args = pack;
                          args.insert(args.end(), menus.begin(), menus.end());
                          return args;
                      }())
                  .status,
              0);

    const Result r =
        capture(lorikeet_tools::UnpackCommand, {dir.file("first/Disc.exe"), "-o", dir.file("back")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Only the three menus are written, under their packed names and case.
    EXPECT_EQ(tree(dir.file("back")), (std::vector<std::string>{"Main.mnf", "Tours.MNF", "help.mnf"}));
    std::vector<std::string> unpacked;
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(readFile(dir.file("back/" + names[i])), readFile(menus[i])) << names[i];
        unpacked.push_back(dir.file("back/" + names[i]));
    }
    // Each written file is reported on stdout by its full path followed by " (".
    EXPECT_NE(r.out.find(dir.file("back/Tours.MNF") + " ("), std::string::npos) << r.out;

    fs::create_directories(dir.path() / "second");
    auto again = pack;
    again[3] = dir.file("second/Disc.exe");
    again.insert(again.end(), unpacked.begin(), unpacked.end());
    ASSERT_EQ(capture(lorikeet_tools::PackCommand, again).status, 0);
    // The same player and the same bytes in the same order must give the same file, so unpacking
    // lost nothing, not even the case of a name.
    EXPECT_EQ(readFile(dir.file("second/Disc.exe")), readFile(dir.file("first/Disc.exe")));
}

TEST(UnpackCommand, HostileNamesAreRefusedAndNothingLandsOutsideTheFolder) {
    TempDir dir;
    // Each of these names either climbs out, holds a slash or backslash, holds a control byte, is
    // absolute, or repeats an earlier name in another case; only good.mnf is plain and the first
    // of its name.
    writeFile(dir.file("app.exe"), testsupport::autorunFileBytes({
                                       {"../escape.mnf", "MENU 1"},
                                       {"sub/inner.mnf", "MENU 2"},
                                       {"back\\slash.mnf", "MENU 3"},
                                       {"..", "MENU 4"},
                                       {"bell\x07.mnf", "MENU 5"},
                                       {"good.mnf", "MENU 6"},
                                       {"GOOD.MNF", "MENU 7"},
                                       {dir.file("abs.mnf"), "MENU 8"},
                                   }));
    const Result r = capture(lorikeet_tools::UnpackCommand, {dir.file("app.exe"), "-o", dir.file("out")});
    // Every bad member is refused on its own and the good one is still written, but any refusal
    // makes the status 1.
    EXPECT_EQ(r.status, 1);
    // The tree of the whole temp folder is checked, so a file written outside out/, or a subfolder
    // made for sub/inner.mnf, would show here.
    EXPECT_EQ(tree(dir.path()), (std::vector<std::string>{"app.exe", "out", "out/good.mnf"}));
    EXPECT_EQ(readFile(dir.file("out/good.mnf")), "MENU 6");
    const std::string app = "lorikeet-menu: " + dir.file("app.exe") + ": ";
    // Reports follow member order, numbered from 1. The backslash and the control byte are written
    // escaped. Member 7 is refused because member 6 already took that name, ignoring case.
    EXPECT_EQ(r.err, app + "member 1 \"../escape.mnf\" is not a plain file name; not written\n" + app +
                         "member 2 \"sub/inner.mnf\" is not a plain file name; not written\n" + app +
                         "member 3 \"back\\\\slash.mnf\" is not a plain file name; not written\n" + app +
                         "member 4 \"..\" is not a plain file name; not written\n" + app +
                         "member 5 \"bell\\x07.mnf\" is not a plain file name; not written\n" + app +
                         "member 7 \"GOOD.MNF\" has the name of member 6; not written\n" + app +
                         "member 8 \"" + dir.file("abs.mnf") + "\" is not a plain file name; not written\n");
}

TEST(UnpackCommand, AnExistingFileIsKeptWithoutForce) {
    TempDir dir;
    writeFile(dir.file("app.exe"),
              testsupport::autorunFileBytes({{"a.mnf", "MENU new a"}, {"b.mnf", "MENU b"}}));
    fs::create_directories(dir.path() / "out");
    writeFile(dir.file("out/a.mnf"), "old a");
    // The link's target does not exist, yet the name is taken, so the link must count as an
    // existing file.
    fs::create_symlink(dir.file("elsewhere.mnf"), dir.path() / "out/b.mnf");  // dangling: still a file there

    Result r = capture(lorikeet_tools::UnpackCommand, {dir.file("app.exe"), "-o", dir.file("out")});
    EXPECT_EQ(r.status, 1);
    // Each kept file gets its own message, and together they make the status 1.
    EXPECT_EQ(r.err, "lorikeet-menu: " + dir.file("out/a.mnf") + ": exists; kept (--force replaces it)\n" +
                         "lorikeet-menu: " + dir.file("out/b.mnf") +
                         ": exists; kept (--force replaces it)\n");
    EXPECT_EQ(readFile(dir.file("out/a.mnf")), "old a");
    // Writing through the link would have created elsewhere.mnf.
    EXPECT_FALSE(fs::exists(dir.file("elsewhere.mnf")));

    // Replacing a link replaces the link, not what it points to.
    r = capture(lorikeet_tools::UnpackCommand, {"--force", dir.file("app.exe"), "-o", dir.file("out")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(dir.file("out/a.mnf")), "MENU new a");
    EXPECT_EQ(readFile(dir.file("out/b.mnf")), "MENU b");
    // The link itself is replaced by an ordinary file.
    EXPECT_FALSE(fs::is_symlink(dir.file("out/b.mnf")));
    EXPECT_FALSE(fs::exists(dir.file("elsewhere.mnf")));
    // Nothing else, such as a temporary file, is left in the folder.
    EXPECT_EQ(tree(dir.file("out")), (std::vector<std::string>{"a.mnf", "b.mnf"}));
}

TEST(UnpackCommand, RefusesWhatIsNoApplicationAndWrongArguments) {
    TempDir dir;
    writeFile(dir.file("menu.mnf"), "MENU only");
    const std::string usage = std::string(lorikeet_tools::kUnpackUsage) + "\n";
    // A file that opens but holds no package, or that does not open, gives status 1 with a
    // message. Wrong arguments give status 2 and the usage text: a missing -o, a missing input, an
    // unknown option or a second input.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{dir.file("menu.mnf"), "-o", dir.file("out")},
         1,
         "lorikeet-menu: " + dir.file("menu.mnf") +
             ": not an autorun application: no package of menus follows the player\n"},
        {{dir.file("gone.exe"), "-o", dir.file("out")},
         1,
         "lorikeet-menu: " + dir.file("gone.exe") + ": cannot open the file\n"},
        {{dir.file("menu.mnf")}, 2, usage},
        {{"-o", dir.file("out")}, 2, usage},
        {{dir.file("menu.mnf"), "-o", dir.file("out"), "--overwrite"}, 2, usage},
        {{dir.file("menu.mnf"), "second", "-o", dir.file("out")}, 2, usage},
    };
    for (const auto& c : cases) {
        const Result r = capture(lorikeet_tools::UnpackCommand, c.args);
        EXPECT_EQ(r.status, c.status) << c.err;
        EXPECT_EQ(r.err, c.err);
        // No case may create the output folder, so every refusal has to happen before anything is
        // made.
        EXPECT_FALSE(fs::exists(dir.file("out"))) << c.err;
    }
}

}  // namespace
