// The real player started from the Tourbook sample built by the build: it
// reads the package out of its own program file and shows the sample's menus.
#include <gtest/gtest.h>

#include <QPushButton>
#include <filesystem>

#include "model/mdlfilebin.h"
#include "platform/testing/RecordingServices.h"
#include "player/MenuSession.h"
#include "player/frmMenu.h"
#include "tests/support/ProgramValues.h"

namespace {

// The player takes the Tourbook.exe in the built disc folder as its own program file, so
// FormCreate reads the package from that file; a good start shows no message and never calls
// onQuit.
TEST(TourbookStart, PlayerReadsItsPackageAndShowsTheSampleMenus) {
    platform::ScopedRecording rec;
    // Five one-byte resources of type "wave" are registered with the recording services before the
    // window is created.
    for (const char* sound : {"start_wav", "select_wav", "click_wav", "change_wav", "exit_wav"})
        rec->addResource(sound, "wave", {1});
    const std::string disc = LORIKEET_TOURBOOK_DISC;
    rec->setProgramFile(disc + "/Tourbook.exe");
    // The player's program values stay in force for as long as `started` lives, which covers the
    // whole test.
    testsupport::ScopedProgramValues started{player::MenuSession::PlayerValues()};
    player::TfrmMenuCls window;
    int quits = 0;
    // Counting the calls to onQuit shows whether start-up asked to quit.
    window.onQuit = [&] { ++quits; };
    window.FormCreate();
    std::vector<std::string> messages;
    for (const auto& m : rec->shownMessages()) messages.push_back(m.text);
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(model::Program().ProgramFolder, disc + "/");
    EXPECT_EQ(model::Program().AppTitle, "Tourbook");
    EXPECT_EQ(window.CurrentMenu, "main.mnf");
    EXPECT_EQ(window.windowTitle().toStdString(), "Tourbook - a Lorikeet sample disc");
    EXPECT_EQ(window.FrameCount, 8);
    EXPECT_EQ(window.button(1)->text().toStdString(), "&Welcome");
    EXPECT_EQ(window.button(9)->text().toStdString(), "E&xit");
    EXPECT_TRUE(window.button(9)->isVisibleTo(&window));
    EXPECT_FALSE(window.button(10)->isVisibleTo(&window));

    // Opening the other two menus and then main.mnf again shows that each one loads and becomes
    // current, with no message at any step.
    for (const char* name : {"tours.mnf", "help.mnf", "main.mnf"}) {
        window.BinMenuOpen(name);
        EXPECT_EQ(window.CurrentMenu, name);
    }
    EXPECT_TRUE(rec->shownMessages().empty());
}

}  // namespace
