// The menu session that both players' windows derive from, without a window:
// start-up's messages, the open menu's values and expiry notice, placing,
// the title's scrolling and the sounds. It runs in the Linux build and under
// Wine, so both players give the same texts and numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/MenuType.h"
#include "model/mdlfilebin.h"
#include "platform/testing/RecordingServices.h"
#include "player/MenuSession.h"
#include "tests/support/ProgramValues.h"
#include "tests/support/TestSupport.h"

namespace {

// Records each hook the session calls as a string; built-in sounds appear as their SoundEvent
// number, for instance "built-in 2" for a click and "built-in 1" for a hover in these tests.
class TestSession final : public player::MenuSession {
public:
    std::vector<std::string> calls;
    void BinMenuOpen(const std::string& name) override { calls.push_back("open " + name); }
    void hideMenu() override { calls.push_back("hide"); }
    void minimiseMenu() override { calls.push_back("minimise"); }
    void endProgram() override { calls.push_back("end"); }
    void showMenuAgain() override { calls.push_back("show again"); }
    void PlayBuiltInSound(model::SoundEvent event) override {
        calls.push_back("built-in " + std::to_string(static_cast<int>(event)));
    }
    void loadIcon() override { calls.push_back("icon"); }
    void LoadBuiltInSounds() override { calls.push_back("sounds"); }
    void endApplication() override { calls.push_back("end application"); }
};

class MenuSessionTest : public ::testing::Test {
protected:
    MenuSessionTest() { folder = disc.path().generic_string() + "/"; }
    std::string put(const std::string& name) {
        testsupport::writeFile(folder + name, "RIFF");
        return folder + name;
    }

    testsupport::TempDir disc;
    std::string folder;
    testsupport::ScopedProgramValues program{
        {.ProgramFolder = disc.path().generic_string() + "/", .AppTitle = "Autorun", .PlayerFileName = {}}};
    platform::ScopedRecording rec;
    TestSession session;
};

TEST_F(MenuSessionTest, ProgramWithoutPackageTellsTwiceAndPlaysTheExitSound) {
    const std::string program = folder + "Setup.exe";
    // The file ends in four zero bytes, so it carries no package.
    testsupport::writeFile(program, std::string("MZ program") + std::string(4, '\0'));
    rec->setProgramFile(program);
    // PlayerValues reads the program file set in the double; this nested scope replaces the
    // fixture's values, so AppTitle comes from "Setup.exe".
    testsupport::ScopedProgramValues started{player::MenuSession::PlayerValues()};
    session.FormCreate();
    EXPECT_EQ(model::Program().AppTitle, "Setup");
    ASSERT_EQ(rec->shownMessages().size(), 2u);
    EXPECT_EQ(rec->shownMessages()[0].text, "Could not retrieve packed files");
    EXPECT_EQ(rec->shownMessages()[1].text, "Error in loading internal menu.");
    EXPECT_EQ(rec->shownMessages()[1].kind, platform::MsgError);
    EXPECT_EQ(rec->shownMessages()[1].caption, "Setup");
    // Start-up loads the icon and the sounds, then plays the exit sound ("built-in 4") before
    // ending the application.
    EXPECT_EQ(session.calls, (std::vector<std::string>{"icon", "sounds", "built-in 4", "end application"}));
}

// Both players lay out a picture larger than a menu's image in its own
// proportions, never squeezed to the largest width and height at once.
TEST_F(MenuSessionTest, ALargePictureIsLaidOutInItsOwnProportions) {
    // The cases match fitting into 800 x 600 by the smaller ratio: 1000 x 700 scales by
    // min(800/1000, 600/700) = 0.8 to 800 x 560, 16384 x 1024 by 800/16384 to 800 x 50, and 270 x
    // 180 stays as it is.
    const struct {
        model::Size frame, image;
    } cases[] = {
        {{270, 180}, {270, 180}},
        {{1000, 1000}, {600, 600}},
        {{1000, 700}, {800, 560}},
        {{16384, 1024}, {800, 50}},
    };
    for (const auto& c : cases) {
        const model::MenuLayout l = session.Layout(c.frame);
        EXPECT_EQ(l.image.width, c.image.width) << c.frame.width;
        EXPECT_EQ(l.image.height, c.image.height) << c.frame.width;
    }
}

TEST_F(MenuSessionTest, MenuValuesAndTheExpiryNotice) {
    model::TMenuDoc doc;
    doc.Title = "Old menu";
    // ButtonCount 25 is held to kMaxButtons.
    doc.ButtonCount = 25;
    doc.FrameCount = 3;
    doc.Position = 10;
    // An expiry date long past shows ExpiryMessage once, as information, when the menu is taken.
    doc.ExpiryYear = "2000";
    doc.ExpiryMonth = "1";
    doc.ExpiryDay = "1";
    doc.ExpiryMessage = "This disc has expired.";
    doc.Buttons[1].Caption = "&Second";
    session.TakeMenu("main.mnf", doc);
    EXPECT_EQ(session.CurrentMenu, "main.mnf");
    EXPECT_EQ(session.Title, "Old menu");
    EXPECT_EQ(session.ButtonCount, model::kMaxButtons);
    EXPECT_EQ(session.FrameCount, 3);
    // Button numbers start at 1: menuButton(2) reads Buttons[1].
    EXPECT_EQ(session.menuButton(2).Caption, "&Second");
    ASSERT_EQ(rec->shownMessages().size(), 1u);
    EXPECT_EQ(rec->shownMessages()[0].text, "This disc has expired.");
    EXPECT_EQ(rec->shownMessages()[0].kind, platform::MsgInformation);
    EXPECT_EQ(rec->shownMessages()[0].caption, "Expiration Information");

    // A window of outer size 300 x 400 on a 1024 x 768 screen.
    rec->setScreen({1024, 768});
    // Positions 10, 9 and 6 place the same window at different points along the top edge.
    EXPECT_EQ(session.Placement(10, {300, 400}), (model::Point{436, 0}));
    EXPECT_EQ(session.Placement(9, {300, 400}), (model::Point{241, 0}));
    EXPECT_EQ(session.Placement(6, {300, 400}), (model::Point{618, 0}));

    session.Title = "Menu";
    // Each call moves the title plus five spaces along by one character: "Menu" gives "Menu
    // M", then "enu     Me".
    EXPECT_EQ(session.NextTitle(), "Menu     M");
    EXPECT_EQ(session.NextTitle(), "enu     Me");
}

TEST_F(MenuSessionTest, SoundFilesBesideThePlayerBeforeTheBuiltInOnes) {
    session.CurrentMenu = "main.mnf";
    // With no sound files the built-in click sound (event 2) plays.
    session.PlayClickSound(3, true);
    EXPECT_EQ(session.calls.back(), "built-in 2");
    put("click.wav");
    // click2.wav for button 2 wins over click.wav, and the caller's wait flag is kept.
    const std::string perButton = put("click2.wav");
    session.PlayClickSound(2, true);
    ASSERT_FALSE(rec->playedSounds().empty());
    EXPECT_EQ(rec->playedSounds().back().file, perButton);
    EXPECT_TRUE(rec->playedSounds().back().wait);
    // mainc2.wav, named after the current menu and the button, wins over both.
    const std::string perMenu = put("mainc2.wav");
    session.PlayClickSound(2, false);
    EXPECT_EQ(rec->playedSounds().back().file, perMenu);
    EXPECT_FALSE(rec->playedSounds().back().wait);

    // The hover sound once each time the mouse reaches another button.
    session.calls.clear();
    // Moves over buttons 3, 3 and 4 give two hover sounds: reaching the same button again plays
    // nothing.
    session.SelBtn(3);
    session.SelBtn(3);
    session.SelBtn(4);
    EXPECT_EQ(session.calls, (std::vector<std::string>{"built-in 1", "built-in 1"}));

    put("help.wav");
    // The change sound is looked up under the target menu's name without its extension, and is
    // waited for.
    session.PlayChangeSound("help.mnf");
    EXPECT_EQ(rec->playedSounds().back().file, folder + "help.wav");
    EXPECT_TRUE(rec->playedSounds().back().wait);
}

}  // namespace
