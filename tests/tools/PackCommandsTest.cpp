/*
 * Runs the pack, list and unpack commands in-process against a temporary folder of fake players
 * and small menus, and checks the exact bytes and files each writes or the single error line and
 * status each gives. The fixture writes a 1000-byte player, an editor container that carries it
 * after an "ApEX" marker, three menus, and an empty cd folder for output. Packed applications are
 * checked by offset: the player's bytes, "FPAK", menu names at 260-byte steps starting 19 bytes
 * after the player, the menus' data, and a trailing little-endian number. list is then expected to
 * read back the same offsets and sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <sstream>

#include "tests/support/PackageBuilder.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/RunCommand.h"
#include "tools/MenuPackCommands.h"

namespace {

using testsupport::le32;

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;
namespace fs = std::filesystem;

using Result = toolstest::Captured;

// Runs PackCommand in this process with the given arguments and captures status, out and err.
Result pack(const std::vector<std::string>& args) {
    return toolstest::capture(lorikeet_tools::PackCommand, args);
}

Result list(const std::vector<std::string>& args) {
    return toolstest::capture(lorikeet_tools::ListCommand, args);
}

// A menu of no buttons and no frames titled `title`: the smallest a player
// reads whole.
std::string smallMenu(const std::string& title) {
    // Different titles give menus of different sizes, so wrong offsets in list's output cannot
    // match by chance.
    model::TMenuDoc doc;
    doc.Title = title;
    doc.ButtonCount = 0;
    return testsupport::menuFileBytes(doc);
}

class PackCommands : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(dir.file("player"), player);
        // The editor is "editor", the marker, the player, then le32(6): 6 is the length of
        // "editor", which is where the marker starts.
        writeFile(dir.file("editor.exe"), "editor" + std::string("ApEX") + player + le32(6));
        writeFile(dir.file("Main.mnf"), mainMenu);
        writeFile(dir.file("Help.mnf"), helpMenu);
        writeFile(dir.file("Tours.MNF"), toursMenu);
        fs::create_directory(dir.path() / "cd");
    }
    // Sorted, so comparisons do not depend on the order the directory iterator returns entries in.
    std::vector<std::string> files(const char* what) const {
        std::vector<std::string> result;
        for (const auto& e : fs::directory_iterator(dir.path() / what))
            result.push_back(e.path().filename().string());
        std::sort(result.begin(), result.end());
        return result;
    }
    TempDir dir;
    const std::string player = std::string(1000, 'p');
    const std::string mainMenu = smallMenu("main"), helpMenu = smallMenu("help!"),
                      toursMenu = smallMenu("tours, longest");
};

TEST_F(PackCommands, PackPutsTheDefaultMenuFirstAndWritesTheAutorunFiles) {
    // The default is named in lowercase and still matches Tours.MNF. "-o cd/Start" gets ".exe"
    // added, and Autorun.inf and autorun.sh are written beside it.
    Result r = pack({"--player", dir.file("player"), "--default", "tours.mnf", "-o", dir.file("cd/Start"),
                     dir.file("Main.mnf"), dir.file("Help.mnf"), dir.file("Tours.MNF")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(files("cd"), (std::vector<std::string>{"Autorun.inf", "Start.exe", "autorun.sh"}));
    EXPECT_EQ(readFile(dir.file("cd/Autorun.inf")), "[autorun]\r\nopen=Start.exe\r\nicon=Start.exe\r\n");
    const std::string app = readFile(dir.file("cd/Start.exe"));
    // The player's 1000 bytes are copied unchanged, and the package starts right after them with
    // "FPAK".
    EXPECT_EQ(app.substr(0, 1004), player + "FPAK");
    // Tours first, then the others in the order given.
    EXPECT_EQ(app.substr(1000 + 19, 9), "Tours.MNF");
    EXPECT_EQ(app.substr(1000 + 19 + 260, 8), "Help.mnf");
    EXPECT_EQ(app.substr(1000 + 19 + 520, 8), "Main.mnf");

    // Menu data begins after three 260-byte index entries: 1000 + 19 + 780 = 1799.
    const std::size_t data = 1000 + 19 + 3 * 260;
    Result l = list({dir.file("cd/Start.exe")});
    ASSERT_EQ(l.status, 0) << l.err;
    std::ostringstream expected;
    // list prints names in lowercase, in packed order, and each offset is the previous offset plus
    // the previous size. Help, for example, starts at 1799 plus the tours menu's size.
    expected << dir.file("cd/Start.exe") << ": player 1000 bytes, 3 menus\n"
             << "players: Linux (Start.exe)\n"
             << "    offset       size  name\n"
             << std::setw(10) << data << " " << std::setw(10) << toursMenu.size() << "  tours.mnf\n"
             << std::setw(10) << data + toursMenu.size() << " " << std::setw(10) << helpMenu.size()
             << "  help.mnf\n"
             << std::setw(10) << data + toursMenu.size() + helpMenu.size() << " " << std::setw(10)
             << mainMenu.size() << "  main.mnf\n";
    EXPECT_EQ(l.out, expected.str());
}

TEST_F(PackCommands, PackTakesThePlayerOutOfAnEditorContainer) {
    Result r =
        pack({"--editor", dir.file("editor.exe"), "-o", dir.file("cd/Autorun.exe"), dir.file("Main.mnf")});
    ASSERT_EQ(r.status, 0) << r.err;
    // The whole application byte for byte: the player, "FPAK", a fixed 15-byte block, the name
    // padded with spaces to 256 bytes, le32(1280), the menu, and le32(1001). Both numbers are one
    // more than an offset: 1279 is where the data starts, and 1000 is where "FPAK" sits.
    EXPECT_EQ(readFile(dir.file("cd/Autorun.exe")),
              player + "FPAK" +
                  std::string("\x02\x00\x00\x04\x00\x00\x00\x00\x01\x01\x00\x00\x00\x00\x01", 15) +
                  "Main.mnf" + std::string(248, ' ') + le32(1000 + 19 + 260 + 1) + mainMenu + le32(1001));
    Result l = list({dir.file("cd/Autorun.exe")});
    EXPECT_NE(l.out.find(" " + std::to_string(mainMenu.size()) + "  main.mnf\n"), std::string::npos) << l.out;

    // An application named as the player gives its player: packing again
    // replaces the package.
    r = pack({"--player", dir.file("cd/Autorun.exe"), "-o", dir.file("cd/Again.exe"), dir.file("Help.mnf")});
    ASSERT_EQ(r.status, 0) << r.err;
    // The packed application gives back just its player, and the old package's menu is gone.
    EXPECT_EQ(readFile(dir.file("cd/Again.exe")).substr(0, 1004), player + "FPAK");
    EXPECT_EQ(readFile(dir.file("cd/Again.exe")).find(mainMenu), std::string::npos);

    // An existing application is replaced: the output was named.
    r = pack({"--player", dir.file("player"), "-o", dir.file("cd/Autorun.exe"), dir.file("Help.mnf")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(readFile(dir.file("cd/Autorun.exe")).find(helpMenu), std::string::npos);
}

// A disc for both desktops: the Windows player carries the package, the bare
// Linux player beside it is started by autorun.sh and reads that package.
TEST_F(PackCommands, WithAWindowsPlayerTheDiscStartsOnBothDesktopsFromOnePackage) {
    // The images start with the executable headers a Windows and a Linux program carry, which is
    // how --player tells them apart.
    const std::string windowsImage = "MZ" + std::string(500, 'w');
    const std::string linuxImage =
        "\x7f"
        "ELF" +
        std::string(700, 'l');
    writeFile(dir.file("win.exe"), windowsImage);
    writeFile(dir.file("lin"), linuxImage);
    // The editor carrying both, as the build makes it.
    writeFile(dir.file("both.exe"), "editor" + std::string("ApEX") + windowsImage + le32(6) + "ApEX" +
                                        linuxImage +
                                        le32(static_cast<std::uint32_t>(6 + 4 + windowsImage.size() + 4)));
    struct Case {
        const char* what;
        std::vector<std::string> players;
    };
    // The three ways of giving the players must all produce the same disc.
    const Case cases[] = {
        {"each named", {"--windows-player", dir.file("win.exe"), "--linux-player", dir.file("lin")}},
        {"--player told by its header", {"--player", dir.file("win.exe"), "--player", dir.file("lin")}},
        {"the editor's", {"--editor", dir.file("both.exe")}},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir.path() / "cd");
        fs::create_directory(dir.path() / "cd");
        std::vector<std::string> args = c.players;
        for (const char* a : {"--default", "help.mnf", "-o"}) args.push_back(a);
        for (const std::string& a : {dir.file("cd/Autorun"), dir.file("Main.mnf"), dir.file("Help.mnf")})
            args.push_back(a);
        Result r = pack(args);
        ASSERT_EQ(r.status, 0) << c.what << r.err;
        // The Windows player holds the package, while the Linux player is written bare as
        // autorun.bin beside it.
        EXPECT_EQ(r.out, "Wrote " + dir.file("cd/Autorun.exe") + " (the Windows player) with 2 menus, " +
                             dir.file("cd/autorun.bin") + " (the Linux player), " + dir.file("cd/") +
                             "Autorun.inf and " + dir.file("cd/") + "autorun.sh\n")
            << c.what;
        EXPECT_EQ(files("cd"),
                  (std::vector<std::string>{"Autorun.exe", "Autorun.inf", "autorun.bin", "autorun.sh"}))
            << c.what;
        const std::string app = readFile(dir.file("cd/Autorun.exe"));
        EXPECT_EQ(app.substr(0, windowsImage.size() + 4), windowsImage + "FPAK") << c.what;
        // The trailer is the Windows image's size plus one, 503, which follows the same rule as
        // 1001 for the 1000-byte player.
        EXPECT_EQ(app.substr(app.size() - 4), le32(static_cast<std::uint32_t>(windowsImage.size() + 1)))
            << c.what;
        EXPECT_EQ(readFile(dir.file("cd/autorun.bin")), linuxImage) << c.what;
        EXPECT_EQ(readFile(dir.file("cd/Autorun.inf")),
                  "[autorun]\r\nopen=Autorun.exe\r\nicon=Autorun.exe\r\n");
        EXPECT_NE(readFile(dir.file("cd/autorun.sh")).find("exec ./'autorun.bin'\n"), std::string::npos);
        // autorun.sh runs autorun.bin directly, so the file must be executable by its owner.
        EXPECT_NE(fs::status(dir.file("cd/autorun.bin")).permissions() & fs::perms::owner_exec,
                  fs::perms::none);
    }

    // List, through either player, names the package's holder and both players.
    for (const char* file : {"cd/Autorun.exe", "cd/autorun.bin"}) {
        Result l = list({dir.file(file)});
        ASSERT_EQ(l.status, 0) << l.err;
        // "player 502 bytes" is the Windows image's size, even when list is given the Linux
        // player, which reads the package beside it.
        EXPECT_NE(
            l.out.find(": player 502 bytes, 2 menus\nplayers: Windows (Autorun.exe), Linux (autorun.bin)\n"),
            std::string::npos)
            << l.out;
    }
    // Unpack, through the Linux player, gives the menus back.
    Result u = toolstest::capture(lorikeet_tools::UnpackCommand,
                                  {dir.file("cd/autorun.bin"), "-o", dir.file("out")});
    ASSERT_EQ(u.status, 0) << u.err;
    EXPECT_EQ(readFile(dir.file("out/Help.mnf")), helpMenu);
    EXPECT_EQ(readFile(dir.file("out/Main.mnf")), mainMenu);
    fs::remove(dir.file("cd/autorun.bin"));
    // Without autorun.bin, list reports that the Linux player is missing rather than failing.
    EXPECT_NE(list({dir.file("cd/Autorun.exe")})
                  .out.find("players: Windows (Autorun.exe); no Linux player "
                            "autorun.bin beside it\n"),
              std::string::npos);

    // Upgrading: the old two-player disc's application gives its Windows
    // player; --linux-only keeps today's layout with the Linux player.
    Result r = pack({"--player", dir.file("cd/Autorun.exe"), "--linux-player", dir.file("lin"), "-o",
                     dir.file("cd/Again.exe"), dir.file("Main.mnf")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(dir.file("cd/Again.exe")).substr(0, windowsImage.size() + 4), windowsImage + "FPAK");
    fs::remove_all(dir.path() / "cd");
    fs::create_directory(dir.path() / "cd");
    // With --linux-only the Linux image carries the package itself, no autorun.bin is written, and
    // autorun.sh runs Autorun.exe.
    r = pack({"--editor", dir.file("both.exe"), "--linux-only", "-o", dir.file("cd/Autorun.exe"),
              dir.file("Main.mnf")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(files("cd"), (std::vector<std::string>{"Autorun.exe", "Autorun.inf", "autorun.sh"}));
    EXPECT_EQ(readFile(dir.file("cd/Autorun.exe")).substr(0, linuxImage.size() + 4), linuxImage + "FPAK");
    EXPECT_NE(readFile(dir.file("cd/autorun.sh")).find("exec ./'Autorun.exe'\n"), std::string::npos);

    // A player of the wrong kind is refused.
    fs::remove_all(dir.path() / "cd");
    fs::create_directory(dir.path() / "cd");
    r = pack({"--windows-player", dir.file("lin"), "--linux-player", dir.file("lin"), "-o",
              dir.file("cd/Autorun.exe"), dir.file("Main.mnf")});
    // The Linux image offered as the Windows player is refused with status 1, and nothing is
    // written.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "lorikeet-menu: " + dir.file("lin") + ": not a Windows program\n");
    r = pack(
        {"--windows-player", dir.file("win.exe"), "-o", dir.file("cd/Autorun.exe"), dir.file("Main.mnf")});
    EXPECT_EQ(r.status, 1);
    // A Windows player alone is not enough, because the disc must also start on Linux desktops.
    EXPECT_EQ(r.err, "lorikeet-menu: no Linux player given: a disc needs one for Linux desktops\n");
    EXPECT_TRUE(files("cd").empty());
}

TEST_F(PackCommands, FailuresSayWhyAndLeaveNothing) {
    // "APEX" differs in case from the "ApEX" marker, so no player is found inside this container.
    writeFile(dir.file("broken.exe"), "editorAPEX" + player + le32(6));
    fs::create_directory(dir.path() / "other");
    writeFile(dir.file("other/main.MNF"), smallMenu("other"));
    // Menus the player could not show: empty, cut short, a frame whose
    // picture data does not inflate.
    writeFile(dir.file("empty.mnf"), "");
    // 14 bytes end within the title, whose length is read at byte 11 and runs past the end.
    writeFile(dir.file("cut.mnf"), mainMenu.substr(0, 14));
    model::TMenuDoc framed;
    framed.ButtonCount = 0;
    framed.FrameCount = 1;
    framed.Frames[0] = testsupport::solidPicture(4, 4, 0xff0000);
    std::string badFrame = testsupport::menuFileBytes(framed);
    // Zeroing these two bytes makes inflating fail. A 4 by 4 frame is 16 pixels, which the message
    // counts as 64 bytes.
    badFrame.replace(badFrame.find("\x78\xda"), 2, std::string(2, '\0'));  // the zlib header
    writeFile(dir.file("badframe.mnf"), badFrame);
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::string out = dir.file("cd/Autorun.exe");
    // Status 2 is for a command line that cannot be used and prints only the usage text. Status 1
    // is for a fault in a file or a choice and prints one line naming it. Menu faults end with
    // "nothing written".
    const Case cases[] = {
        // No editor or Windows player beside the test to take them from.
        {"no player",
         {"-o", out, dir.file("Main.mnf")},
         1,
         "lorikeet-menu: no player given and no Menu Editor beside this tool to take one from\n"},
        {"two players",
         {"--player", dir.file("player"), "--editor", dir.file("editor.exe"), "-o", out,
          dir.file("Main.mnf")},
         2,
         std::string(lorikeet_tools::kPackUsage) + "\n"},
        {"no menus",
         {"--player", dir.file("player"), "-o", out},
         2,
         std::string(lorikeet_tools::kPackUsage) + "\n"},
        {"unknown option",
         {"--player", dir.file("player"), "-x", "-o", out, dir.file("Main.mnf")},
         2,
         std::string(lorikeet_tools::kPackUsage) + "\n"},
        {"missing menu",
         {"--player", dir.file("player"), "-o", out, dir.file("Main.mnf"), dir.file("Gone.mnf")},
         1,
         "lorikeet-menu: " + dir.file("Gone.mnf") + ": no such menu file\n"},
        {"container without marker",
         {"--editor", dir.file("broken.exe"), "-o", out, dir.file("Main.mnf")},
         1,
         "lorikeet-menu: " + dir.file("broken.exe") + ": no player inside it\n"},
        {"missing player",
         {"--player", dir.file("nothing"), "-o", out, dir.file("Main.mnf")},
         1,
         "lorikeet-menu: " + dir.file("nothing") + ": cannot read the player program\n"},
        {"default not packed",
         {"--player", dir.file("player"), "--default", "Help.mnf", "-o", out, dir.file("Main.mnf")},
         1,
         "lorikeet-menu: Help.mnf: the default menu is not among the menus to pack\n"},
        {"two menus of one name",
         {"--player", dir.file("player"), "-o", out, dir.file("Main.mnf"), dir.file("other/main.MNF")},
         1,
         "lorikeet-menu: " + dir.file("other/main.MNF") + ": has the name of " + dir.file("Main.mnf") +
             "; the player could not tell them apart\n"},
        {"an empty menu",
         {"--player", dir.file("player"), "-o", out, dir.file("Main.mnf"), dir.file("empty.mnf")},
         1,
         "lorikeet-menu: " + dir.file("empty.mnf") +
             " is not a menu file this version reads: the file ends inside the header; nothing written\n"},
        {"a menu cut short",
         {"--player", dir.file("player"), "-o", out, dir.file("cut.mnf")},
         1,
         "lorikeet-menu: " + dir.file("cut.mnf") +
             " is damaged: Title at byte 11: its length is impossible or runs past the end of the file; "
             "nothing written\n"},
        {"a frame that does not inflate",
         {"--player", dir.file("player"), "-o", out, dir.file("badframe.mnf")},
         1,
         "lorikeet-menu: " + dir.file("badframe.mnf") +
             " is damaged: frame 1: its picture data does not inflate to its 64 bytes; nothing written\n"},
    };
    for (const auto& c : cases) {
        Result r = pack(c.args);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
        // Whatever the failure, nothing is printed to out and the cd folder stays empty, so no
        // partial disc is left.
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_TRUE(files("cd").empty()) << c.what;
    }
}

TEST_F(PackCommands, ListRefusesWhatHasNoPackage) {
    // A trailer of 0 after the player is read as no package at all, the same as a bare player.
    writeFile(dir.file("zero"), player + le32(0));
    std::string claimsFive = testsupport::autorunFileBytes({{"a.mnf", "MENU a"}}, player);
    // The index now claims five entries but holds one, so list reports the package as damaged
    // instead of reading past it.
    claimsFive[player.size() + 18] = 5;  // the member count
    writeFile(dir.file("five.exe"), claimsFive);
    const std::string kNoPackage = ": not an autorun application: no package of menus follows the player\n";
    // Each case pairs the arguments with the expected status and the exact err. A missing file and
    // a folder both give "cannot open the file".
    const std::pair<std::vector<std::string>, std::pair<int, std::string>> cases[] = {
        {{dir.file("player")}, {1, "lorikeet-menu: " + dir.file("player") + kNoPackage}},
        {{dir.file("zero")}, {1, "lorikeet-menu: " + dir.file("zero") + kNoPackage}},
        {{dir.file("nothing")}, {1, "lorikeet-menu: " + dir.file("nothing") + ": cannot open the file\n"}},
        {{dir.path().string()}, {1, "lorikeet-menu: " + dir.path().string() + ": cannot open the file\n"}},
        {{dir.file("five.exe")},
         {1, "lorikeet-menu: " + dir.file("five.exe") +
                 ": The menu package is damaged: its index is not complete.\n"}},
        {{}, {2, std::string(lorikeet_tools::kListUsage) + "\n"}},
        {{"a", "b"}, {2, std::string(lorikeet_tools::kListUsage) + "\n"}},
    };
    for (const auto& [args, expected] : cases) {
        Result r = list(args);
        EXPECT_EQ(r.status, expected.first) << expected.second;
        EXPECT_EQ(r.err, expected.second);
    }
}

}  // namespace
