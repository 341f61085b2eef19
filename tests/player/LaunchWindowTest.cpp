// The launcher plugged into the real player window, run headless.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "model/Package.h"
#include "model/mdlfilebin.h"
#include "platform/testing/RecordingServices.h"
#include "player/LaunchWindow.h"
#include "player/frmMenu.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/ProgramValues.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace player;

// Buttons are stored from index 1. The single 120x90 frame gives the window a picture to show.
model::TMenuDoc menu(const std::string& title, const std::vector<model::TMenuButton>& buttons) {
    model::TMenuDoc doc;
    doc.Title = title;
    doc.ButtonCount = static_cast<int>(buttons.size());
    for (int i = 1; i <= doc.ButtonCount; ++i) doc.button(i) = buttons[static_cast<std::size_t>(i - 1)];
    doc.FrameCount = 1;
    doc.Frames[0] = testsupport::solidPicture(120, 90, 1);
    return doc;
}

model::TMenuButton command(const std::string& caption, const std::string& c, int exitMenu = 0) {
    model::TMenuButton b;
    b.Caption = caption;
    b.Command = c;
    b.ExitMenu = exitMenu;
    return b;
}

class LaunchWindow : public ::testing::Test {
protected:
    void SetUp() override {
        const char* names[5] = {"start_wav", "select_wav", "click_wav", "change_wav", "exit_wav"};
        // Each built-in sound is a one-byte resource holding its position, 1 to 5, so a played
        // sound can be named by number: 3 click, 4 change, 5 exit.
        for (int k = 1; k <= 5; ++k) rec->addResource(names[k - 1], "wave", {static_cast<std::uint8_t>(k)});
        root = dir.path().string();
        rec->setProgramFile(root + "/Autorun.exe");
        rec->setMountPoint(root);
        auto main = menu("Main", {command("Guide", "\\Docs\\Guide.pdf"), command("Exit", "", 1)});
        auto viewer = menu("Get a reader", {command("Back", "main.mnf")});
        // The program file is a package holding main.mnf and pdf.mnf. The launcher shows pdf.mnf
        // when the guide has no program to open it.
        testsupport::writeFile(root + "/Autorun.exe", testsupport::autorunFileBytes(
                                                          {{"main.mnf", testsupport::menuFileBytes(main)},
                                                           {"pdf.mnf", testsupport::menuFileBytes(viewer)}}));
        testsupport::writeFile(root + "/Guide.pdf", "%PDF");
        std::filesystem::create_directory(dir.path() / "Docs");
        testsupport::writeFile(root + "/Docs/Guide.pdf", "%PDF");
        w = std::make_unique<TfrmMenuCls>();
        w->onQuit = [this] { ++quits; };
        ConnectLauncher(*w);
        w->FormCreate();
        // Clearing after FormCreate drops what was recorded while the window opened, so each test
        // sees only what its own clicks cause.
        rec->clear();
    }
    void TearDown() override { w.reset(); }

    std::vector<int> builtInSoundsPlayed() {
        std::vector<int> kinds;
        for (const auto& s : rec->playedSounds())
            if (s.source == platform::PlayedSound::Memory && s.bytes.size() == 1) kinds.push_back(s.bytes[0]);
        return kinds;
    }

    platform::ScopedRecording rec;
    testsupport::TempDir dir;
    testsupport::ScopedProgramValues program{dir.file("Autorun.exe")};
    std::string root;
    std::unique_ptr<TfrmMenuCls> w;
    int quits = 0;
};

TEST_F(LaunchWindow, ExitButtonEndsThePlayerAfterItsExitSound) {
    ASSERT_EQ(w->CurrentMenu, "main.mnf");
    EXPECT_FALSE(w->ending());
    QTest::mouseClick(w->button(2), Qt::LeftButton);
    EXPECT_EQ(quits, 1);
    // The same ending as the window's own exit path.
    EXPECT_TRUE(w->ending());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(builtInSoundsPlayed(), (std::vector<int>{3, 5}));  // click, then exit
    EXPECT_EQ(w->Timer2->interval(), 200);
    EXPECT_TRUE(w->Timer2->isActive());
    EXPECT_FALSE(w->State.LaunchBusy);
}

TEST_F(LaunchWindow, DocumentWithoutViewerShowsThePackagedViewerMenu) {
    // The next launch is answered with no associated program, so the guide's click leads to
    // pdf.mnf instead of a message.
    rec->answerNextExecute(platform::ShellNoAssociation);
    QTest::mouseClick(w->button(1), Qt::LeftButton);
    ASSERT_EQ(rec->executed().size(), 1u);
    // The command's path is followed, so the file in Docs is opened and not the one at the root.
    EXPECT_EQ(rec->executed()[0].file, root + "/Docs/Guide.pdf");
    EXPECT_EQ(w->CurrentMenu, "pdf.mnf");
    EXPECT_EQ(w->windowTitle(), "Get a reader");
    EXPECT_TRUE(rec->shownMessages().empty());
    EXPECT_EQ(builtInSoundsPlayed(), (std::vector<int>{3, 4}));  // click, then change

    // The viewer menu's own button leads back.
    QTest::mouseClick(w->button(1), Qt::LeftButton);
    EXPECT_EQ(w->CurrentMenu, "main.mnf");
    EXPECT_EQ(quits, 0);
}

}  // namespace
