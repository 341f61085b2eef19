// lorikeet-menu check: every button's target looked for on the disc, and
// pack's warnings of the same.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/MenuFormat.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/SampleMenus.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/RunCommand.h"
#include "tools/MenuPackCommands.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;
namespace fs = std::filesystem;

// Only the caption and the command are set; every other member keeps its default.
model::TMenuButton button(const std::string& caption, const std::string& command) {
    model::TMenuButton b;
    b.Caption = caption;
    b.Command = command;
    return b;
}

// Each test gets a fresh folder with menus/, a disc under cd/ holding docs/readme.txt, a 1000-byte
// player, and the two menus written in SetUp.
class DiscCheckCommand : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir.path() / "menus");
        fs::create_directories(dir.path() / "cd/docs");
        writeFile(dir.file("player"), std::string(1000, 'p'));
        writeFile(dir.file("cd/docs/readme.txt"), "read me");
        // Of main's seven buttons, the web link and the empty Exit command are not looked for.
        // HELP.mnf is found as the packed help.mnf, and readme.txt is on the disc, which leaves
        // Catalogue, tours.mnf and the odd file missing. Adding help's link back to main gives 6
        // targets looked for.
        writeMenu(
            "main.mnf",
            {button("&Read me", "%docs\\readme.txt"), button("&Catalogue", "\\docs\\Catalogue.pdf"),
             button("&Web", "http://www.example.com/"), button("&Tours", "tours.mnf"),
             button("&Help", "HELP.mnf"), button("Tab\there", "\\docs\\\x01odd.txt"), button("E&xit", "")});
        writeMenu("help.mnf", {button("&Back", "main.mnf"), button("&Mail", "mailto:a@example.com")});
    }

    // Builds a one-frame sample menu with these buttons and saves it under menus/.
    void writeMenu(const std::string& name, std::vector<model::TMenuButton> buttons) {
        const model::TMenuDoc doc = testsupport::sampleMenu({.buttons = std::move(buttons), .frames = 1});
        ASSERT_TRUE(model::WriteMenu(doc, name, dir.file("menus") + "/").saved) << name;
    }

    // Runs PackCommand in this process, writing cd/Autorun.exe from the given menus in the order
    // given.
    toolstest::Captured pack(std::vector<std::string> menus) {
        std::vector<std::string> args{"--player", dir.file("player"), "-o", dir.file("cd/Autorun.exe")};
        for (const auto& m : menus) args.push_back(dir.file("menus/" + m));
        return toolstest::capture(lorikeet_tools::PackCommand, args);
    }

    static toolstest::Captured check(const std::string& what) {
        return toolstest::capture(lorikeet_tools::CheckCommand, {what});
    }

    testsupport::TempDir dir;
};

TEST_F(DiscCheckCommand, NamesEachMissingTargetAndPackWarnsOfThem) {
    const std::string missing =
        "main.mnf, button 2 \"&Catalogue\": \\docs\\Catalogue.pdf is not on the disc\n"
        "main.mnf, button 4 \"&Tours\": tours.mnf is not on the disc\n"
        "main.mnf, button 6 \"Tab\\there\": \\docs\\\\x01odd.txt is not on the disc\n";
    const toolstest::Captured packed = pack({"main.mnf", "help.mnf"});
    ASSERT_EQ(packed.status, 0) << packed.err;
    std::string warnings;
    // Each pass takes one line of missing, newline included, and stops once no newline is left.
    // Because missing ends in '\n', its last line is included.
    for (std::size_t at = 0, end; (end = missing.find('\n', at)) != std::string::npos; at = end + 1)
        warnings += "lorikeet-menu: warning: " + missing.substr(at, end + 1 - at);
    EXPECT_EQ(packed.err, warnings);

    // The folder and the application give the same disc.
    for (const std::string& what : {dir.file("cd"), dir.file("cd/Autorun.exe")}) {
        const toolstest::Captured r = check(what);
        // Missing targets give status 1 and nothing on stderr. The summary names the application
        // even when the folder is given.
        EXPECT_EQ(r.status, 1) << what;
        EXPECT_EQ(r.err, "") << what;
        EXPECT_EQ(r.out, missing + dir.file("cd/Autorun.exe") +
                             ": 2 menus, 6 targets looked for, 3 not on the disc\n")
            << what;
    }

    // All there: nothing to say but the summary.
    writeFile(dir.file("cd/docs/CATALOGUE.PDF"), "pdf");
    writeFile(dir.file("cd/docs/\x01odd.txt"), "odd");
    writeMenu("tours.mnf", {button("&Back", "main.mnf")});
    ASSERT_EQ(pack({"main.mnf", "help.mnf", "tours.mnf"}).err, "");
    const toolstest::Captured r = check(dir.file("cd"));
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, dir.file("cd/Autorun.exe") + ": 3 menus, 7 targets looked for, all on the disc\n");
}

// The application a folder's Autorun.inf names is its disc's.
TEST_F(DiscCheckCommand, TheFolderIsTheDiscOfTheApplicationAutorunInfNames) {
    // A forward-slash path without a leading marker is looked for too.
    writeMenu("solo.mnf", {button("&Read me", "docs/readme.txt")});
    ASSERT_EQ(pack({"solo.mnf"}).status, 0);
    fs::rename(dir.file("cd/Autorun.exe"), dir.file("cd/Start.exe"));
    // Autorun.inf names START.EXE in capitals with CRLF line ends, yet Start.exe is found, so the
    // name is matched without regard to case.
    writeFile(dir.file("cd/Autorun.inf"), "[autorun]\r\nopen=START.EXE\r\n");
    const toolstest::Captured r = check(dir.file("cd"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, dir.file("cd/Start.exe") + ": 1 menu, 1 target looked for, all on the disc\n");
}

TEST_F(DiscCheckCommand, WhatCannotBeReadSaysWhy) {
    struct Case {
        const char* name;
        std::function<std::string()> make;  // gives what to check
        std::string err;
    };
    // Every case must exit with 2 and print nothing to stdout. The damaged package's message is
    // checked only by its prefix.
    const Case cases[] = {
        {"no application", [&] { return dir.file("cd"); },
         "lorikeet-menu: " + dir.file("cd") +
             ": no autorun application: no Autorun.inf names one and there is no Autorun.exe\n"},
        {"a menu file, not an application", [&] { return dir.file("menus/main.mnf"); },
         "lorikeet-menu: " + dir.file("menus/main.mnf") +
             ": not an autorun application: no package of menus follows the player\n"},
        {"a damaged package",
         [&] {
             EXPECT_EQ(pack({"main.mnf"}).status, 0);
             std::string app = readFile(dir.file("cd/Autorun.exe"));
             // The offset of 1000 skips the 1000-byte player from SetUp, so the change lands
             // inside the package.
             app[1000 + 18] = 50;  // more members than the index holds
             writeFile(dir.file("cd/Autorun.exe"), app);
             return dir.file("cd/Autorun.exe");
         },
         ""},
    };
    for (const Case& c : cases) {
        const std::string what = c.make();
        const toolstest::Captured r = check(what);
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        if (!c.err.empty())
            EXPECT_EQ(r.err, c.err) << c.name;
        else
            EXPECT_EQ(r.err.rfind("lorikeet-menu: " + what + ": ", 0), 0u) << c.name << ": " << r.err;
        // Removing the application keeps each later case, and the pack refusal below, starting
        // with no Autorun.exe.
        fs::remove(dir.file("cd/Autorun.exe"));
    }

    // A damaged menu is named; the others are still checked, and the menu
    // still counts as packed for the buttons that open it. Pack refuses such
    // a menu: this package is made by hand.
    const std::string help = readFile(dir.file("menus/help.mnf"));
    // The first 40 bytes alone are not a readable menu, so pack refuses with status 1 and writes
    // no application.
    writeFile(dir.file("menus/help.mnf"), help.substr(0, 40));
    EXPECT_EQ(pack({"main.mnf", "help.mnf"}).status, 1);
    EXPECT_FALSE(fs::exists(dir.file("cd/Autorun.exe")));
    writeFile(dir.file("cd/Autorun.exe"),
              testsupport::autorunFileBytes(
                  {{"main.mnf", readFile(dir.file("menus/main.mnf"))}, {"help.mnf", help.substr(0, 40)}}));
    const toolstest::Captured r = check(dir.file("cd"));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("lorikeet-menu: " + dir.file("cd/Autorun.exe") + " (help.mnf) is damaged: ", 0), 0u)
        << r.err;
    EXPECT_EQ(r.out.find("\"&Help\""), std::string::npos) << r.out;
    // Only main's 5 targets are counted, and 3 of them are missing. Because help.mnf still counts
    // as packed, "&Help" is not reported.
    EXPECT_NE(r.out.find(": 2 menus, 5 targets looked for, 3 not on the disc; 1 menu could not be read\n"),
              std::string::npos)
        << r.out;

    // Giving no argument, an unknown option, or two discs gives status 2 and the usage line.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"-x"}, {dir.file("cd"), dir.file("cd")}}) {
        const toolstest::Captured usage = toolstest::capture(lorikeet_tools::CheckCommand, args);
        EXPECT_EQ(usage.status, 2);
        EXPECT_EQ(usage.err, "usage: lorikeet-menu check (DISC_FOLDER | APP)\n");
    }
}

}  // namespace
