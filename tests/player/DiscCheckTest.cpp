// The disc check: a button's target found on a disc folder as the player at
// its root finds it, and the problems of a disc's menus.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/DiscCheck.h"
#include "platform/testing/RecordingServices.h"
#include "player/DiscPath.h"
#include "player/launch.h"
#include "tests/player/LauncherFixture.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using model::disc::CheckDisc;
using model::disc::CommandKind;
using model::disc::DiscMenu;
using model::disc::FindOnDisc;
using model::disc::TargetStatus;
using testsupport::writeFile;

class DiscCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"docs/Catalogue.pdf", "docs/readme.txt", "Setup.exe", "moved/deep/Guide.pdf",
                                 ".hidden/secret.txt", "My Docs/Price List.pdf"}) {
            fs::create_directories(fs::path(disc.file(file)).parent_path());
            writeFile(disc.file(file), file);
        }
        fs::create_directories(disc.file("pictures"));
    }

    static DiscMenu menu(const std::string& name, std::vector<std::pair<std::string, std::string>> buttons) {
        DiscMenu m{name, {}};
        m.menu.ButtonCount = static_cast<int>(buttons.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            m.menu.Buttons[i].Caption = buttons[i].first;
            m.menu.Buttons[i].Command = buttons[i].second;
        }
        return m;
    }

    testsupport::TempDir disc;
};

TEST_F(DiscCheckTest, FindsTargetsAsThePlayerAtTheRootOfTheDisc) {
    struct Case {
        const char* command;
        TargetStatus status;
        const char* lookedFor;  // the working path the player opens before any search
        const char* foundAt;    // below the disc folder; "" when not found or a sub-menu
    };
    const auto found = TargetStatus::Found, missing = TargetStatus::Missing,
               skipped = TargetStatus::NotLooked;
    const Case cases[] = {
        {"\\docs\\Catalogue.pdf", found, "D:\\docs\\Catalogue.pdf", "docs/Catalogue.pdf"},
        {"%docs\\readme.txt", found, "D:\\docs\\readme.txt", "docs/readme.txt"},
        {"docs/readme.txt", found, "D:\\docs\\readme.txt", "docs/readme.txt"},
        {"/docs/readme.txt", found, "D:\\docs\\readme.txt", "docs/readme.txt"},
        {"DOCS\\README.TXT", found, "D:\\DOCS\\README.TXT", "docs/readme.txt"},
        {"%My Docs\\price list.PDF", found, "D:\\My Docs\\price list.PDF", "My Docs/Price List.pdf"},
        // A bare name is a file in the player's folder, whatever the system holds.
        {"setup.exe", found, "D:\\setup.exe", "Setup.exe"},
        {"notepad.exe", missing, "D:\\notepad.exe", ""},
        // Folders: opened as they are, never searched for.
        {"%docs\\", found, "D:\\docs\\", "docs/"},
        {"\\Pictures\\", found, "D:\\Pictures\\", "pictures/"},
        {"\\moved\\", found, "D:\\moved\\", "moved/"},
        {"\\deep\\", missing, "D:\\deep\\", ""},
        {"%", found, "D:\\", ""},
        // Not where the command says: the search finds it by name on the disc,
        // a folder too; never below a hidden folder.
        {"C:\\Work\\CD\\guide.pdf", found, "C:\\Work\\CD\\guide.pdf", "moved/deep/Guide.pdf"},
        {"\\Catalogue.pdf", found, "D:\\Catalogue.pdf", "docs/Catalogue.pdf"},
        {"%deep", found, "D:\\deep", "moved/deep"},
        {"\\docs\\secret.txt", missing, "D:\\docs\\secret.txt", ""},
        {"\\docs\\Prices.pdf", missing, "D:\\docs\\Prices.pdf", ""},
        {"..\\elsewhere.txt", missing, "D:\\..\\elsewhere.txt", ""},
        // Sub-menus: among the packed menus, in any letter case.
        {"tours.mnf", found, "tours.mnf", ""},
        {"TOURS.MNF", found, "TOURS.MNF", ""},
        {"help.mnf", missing, "help.mnf", ""},
        {"menus\\tours.mnf", missing, "D:\\menus\\tours.mnf", ""},  // a path, not a sub-menu
        // No target on the disc.
        {"http://www.example.com/", skipped, "", ""},
        {"www.example.com", skipped, "", ""},
        {"ftp://files.example.com/", skipped, "", ""},
        {"mailto:tours@example.com?Subject=Hi", skipped, "", ""},
        {"$Welcome\xb6to the disc", skipped, "", ""},
        {"*", skipped, "", ""},
        {"", skipped, "", ""},
    };
    const std::vector<std::string> packed{"main.mnf", "Tours.mnf"};
    const std::string root = disc.path().string();
    for (const Case& c : cases) {
        const model::disc::DiscTarget target = FindOnDisc(c.command, root, packed);
        EXPECT_EQ(target.status, c.status) << c.command;
        EXPECT_EQ(target.lookedFor, c.lookedFor) << c.command;
        if (c.status == found && target.kind != CommandKind::SubMenu)
            EXPECT_EQ(target.foundAt, root + "/" + c.foundAt) << c.command;
        else
            EXPECT_EQ(target.foundAt, "") << c.command;
    }
}

// The check and the launcher rewrite a command alike: what the check looks
// for is what the player at the disc's root opens.
TEST_F(DiscCheckTest, LooksWhereTheLauncherOpens) {
    testsupport::ScopedProgramValues program{testsupport::withFolder(disc.path().string() + "/")};
    platform::ScopedRecording rec;
    rec->setMountPoint(disc.path().string());
    for (const char* command : {"\\docs\\Catalogue.pdf", "%docs\\readme.txt", "docs/readme.txt", "setup.exe",
                                "C:\\Work\\CD\\guide.pdf", "%docs\\", "%deep"}) {
        FakeHost host;
        host.buttons[1].Command = command;
        player::LaunchButton(host, 1);
        ASSERT_EQ(rec->executed().size(), 1u) << command;
        EXPECT_EQ(rec->executed()[0].file, FindOnDisc(command, disc.path().string(), {}).foundAt) << command;
        rec->clear();
    }
}

TEST_F(DiscCheckTest, NamesEachButtonWhoseTargetIsMissing) {
    const std::vector<DiscMenu> menus = {
        menu("main.mnf", {{"&Read me", "%docs\\readme.txt"},
                          {"&Catalogue", "\\docs\\Catalogue.pdf"},
                          {"&Prices", "\\docs\\Prices.pdf"},
                          {"&Tours", "tours.mnf"},
                          {"&Help", "Help.mnf"},
                          {"&Web", "http://www.example.com/"},
                          {"E&xit", ""}}),
        menu("Help.mnf", {{"&Back", "main.mnf"}, {"&Setup", "%setup\\install.exe"}}),
    };
    int looked = 0;
    std::vector<std::string> lines;
    for (const auto& problem : CheckDisc(menus, disc.path().string(), &looked))
        lines.push_back(model::disc::DiscProblemText(problem));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "main.mnf, button 3 \"&Prices\": \\docs\\Prices.pdf is not on the disc",
                         "main.mnf, button 4 \"&Tours\": tours.mnf is not on the disc",
                         "Help.mnf, button 2 \"&Setup\": %setup\\install.exe is not on the disc",
                     }));
    EXPECT_EQ(looked, 7);
}

TEST(MenuOpenedByNoOther, TheMenuAtTheTopOfTheMenus) {
    auto menus = [](std::vector<std::pair<std::string, std::vector<std::string>>> opens) {
        std::vector<DiscMenu> out;
        for (auto& [name, subMenus] : opens) {
            DiscMenu m{name, {}};
            m.menu.ButtonCount = static_cast<int>(subMenus.size()) + 1;
            for (std::size_t i = 0; i < subMenus.size(); ++i) m.menu.Buttons[i].Command = subMenus[i];
            m.menu.Buttons[subMenus.size()].Command = "\\docs\\readme.txt";
            out.push_back(m);
        }
        return out;
    };
    using Opt = std::optional<std::size_t>;
    EXPECT_EQ(model::disc::MenuOpenedByNoOther(menus({{"tours.mnf", {}}, {"main.mnf", {"Tours.MNF"}}})),
              Opt(1));
    // Back buttons do not count: the menu opening more is the one above.
    EXPECT_EQ(model::disc::MenuOpenedByNoOther(menus({{"help.mnf", {"main.mnf"}},
                                                      {"main.mnf", {"tours.mnf", "help.mnf"}},
                                                      {"tours.mnf", {"main.mnf"}}})),
              Opt(1));
    EXPECT_EQ(model::disc::MenuOpenedByNoOther(menus({{"a.mnf", {"a.mnf"}}})), Opt(0));
    // Two menus opened by none, or two that open each other alike: no answer.
    EXPECT_EQ(model::disc::MenuOpenedByNoOther(menus({{"a.mnf", {}}, {"b.mnf", {}}})), std::nullopt);
    EXPECT_EQ(model::disc::MenuOpenedByNoOther(menus({{"a.mnf", {"b.mnf"}}, {"b.mnf", {"a.mnf"}}})),
              std::nullopt);
    EXPECT_EQ(model::disc::MenuOpenedByNoOther({}), std::nullopt);
}

TEST_F(DiscCheckTest, TheApplicationAutorunInfNames) {
    EXPECT_EQ(model::disc::DiscApplication(disc.path().string()), "");
    writeFile(disc.file("AUTORUN.EXE"), "player");
    EXPECT_EQ(model::disc::DiscApplication(disc.path().string()), disc.file("AUTORUN.EXE"));
    writeFile(disc.file("Tourbook.exe"), "player");
    writeFile(disc.file("autorun.inf"), "[autorun]\r\nopen=tourbook.exe\r\nicon=tourbook.exe\r\n");
    EXPECT_EQ(model::disc::DiscApplication(disc.path().string() + "/"), disc.file("Tourbook.exe"));
}

}  // namespace
