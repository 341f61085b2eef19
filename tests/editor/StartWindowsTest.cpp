// The splash and About window and the saving indicator, in the real editor
// started headless.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBitmap>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <list>
#include <memory>

#include "editor/Unit1.h"
#include "editor/notices/frmsave.h"
#include "editor/notices/frmsplash.h"
#include "platform/testing/RecordingServices.h"
#include "tests/editor/WatchedWindows.h"
#include "tests/support/ProgramValues.h"
#include "tests/support/TestSupport.h"

namespace {

class StartWindows : public ::testing::Test {
protected:
    // The program file is registered inside the temporary folder, and the version test below
    // stores its record under this same path.
    void SetUp() override { rec->setProgramFile(dir.file("Lorikeet Menu Editor.exe")); }

    // Each editor gets a new session appended to a std::list, whose elements keep their addresses
    // when later ones are added, so a session handed to an earlier editor is never moved.
    std::unique_ptr<editor::TForm1> start(std::optional<std::string> argument = std::nullopt) {
        auto w = std::make_unique<editor::TForm1>(sessions.emplace_back(), argument);
        // The wizard hook only counts calls in wizards, so a test can tell whether the wizard
        // would have opened without showing one.
        watched(*w).menuWizard = [this] { ++wizards; };
        return w;
    }
    // Runs pending deleteLater requests, so a window that frees itself is destroyed and every
    // QPointer to it becomes null.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    platform::ScopedRecording rec;
    testsupport::TempDir dir;
    testsupport::ScopedProgramValues program{dir.file("Lorikeet Menu Editor.exe")};
    std::list<editor::EditorSession> sessions;
    // Number of times an editor from start() asked for the menu wizard.
    int wizards = 0;
};

TEST_F(StartWindows, SplashShowsTheVersionOfTheEditorsOwnRecord) {
    platform::VersionRecord record;
    record.major = 6;
    record.build = 41;
    record.fileVersion = "6.0.0.41";
    rec->setVersionRecord(dir.file("Lorikeet Menu Editor.exe"), record);
    editor::TfrmSplashCls splash;
    auto* version = splash.findChild<QLabel*>("Label3000");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), "VERSION: 6.0.0.41");
    // The version label is right-aligned in a 133-pixel box starting at (228, 177).
    EXPECT_EQ(version->geometry().topLeft(), QPoint(228, 177));
    EXPECT_EQ(version->width(), 133);
    EXPECT_TRUE(version->alignment() & Qt::AlignRight);
    EXPECT_EQ(splash.size(), QSize(392, 212));
    // Centred on a 1024x768 screen: ((1024 - 392) / 2, (768 - 212) / 2) = (316, 278).
    EXPECT_EQ(splash.pos(), QPoint((1024 - 392) / 2, (768 - 212) / 2));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    // The "[Close]" label stays hidden outside About mode.
    EXPECT_FALSE(splash.findChild<QLabel*>("Label1")->isVisibleTo(&splash));
    // A splash built directly has a close interval of 0, unlike one opened by the editor.
    EXPECT_EQ(splash.closeInterval(), 0);

    // An empty version record still gives the "VERSION: " prefix, with nothing after it.
    rec->setVersionRecord(dir.file("Lorikeet Menu Editor.exe"), platform::VersionRecord{});
    editor::TfrmSplashCls withoutVersion;
    EXPECT_EQ(withoutVersion.findChild<QLabel*>("Label3000")->text(), "VERSION: ");
}

// The window's shape is the picture without its lime pixels, so the desktop
// shows through them with no compositor.
TEST_F(StartWindows, SplashShapeLeavesOutExactlyTheLimePixels) {
    const QImage picture = editor::splashPicture();
    ASSERT_EQ(picture.size(), QSize(392, 212));
    editor::TfrmSplashCls splash;
    const QRegion shape = splash.mask();
    // A pixel counts as wrong when the shape disagrees with the picture: lime inside the shape, or
    // non-lime outside it.
    int lime = 0, wrong = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool see = picture.pixel(x, y) == editor::kSplashTransparent;
            lime += see;
            wrong += see == shape.contains(QPoint(x, y));
        }
    EXPECT_EQ(wrong, 0);
    // At least one lime pixel must exist, or the zero-wrong check would prove nothing.
    EXPECT_GT(lime, 0);
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    // The corner (0, 0) is a hole, and the centre of the 392x212 picture is solid.
    EXPECT_TRUE(shape.contains(QPoint(196, 106)));
    // The version line and "[Close]" lie on the picture, not on a hole.
    EXPECT_TRUE(shape.contains(QRect(228, 177, 133, 16)));
    // (164, 54) is where the About box puts "[Close]".
    EXPECT_TRUE(shape.contains(QPoint(164, 54)));
}

// A missing file such as missing.mnf still counts as a menu argument. A quoted empty string counts
// as none.
TEST_F(StartWindows, SplashClosesAfter400msWithAMenuArgumentElse1400) {
    const struct {
        std::optional<std::string> argument;
        int interval;
    } cases[] = {
        {std::nullopt, 1400},
        {"\"\"", 1400},
        {dir.file("missing.mnf"), 400},
    };
    for (const auto& c : cases) {
        auto w = start(c.argument);
        // Runs the editor's start-up step, after which the splash exists as the editor's child.
        w->Timer3Timer();
        auto* splash = w->findChild<editor::TfrmSplashCls*>();
        ASSERT_NE(splash, nullptr);
        EXPECT_TRUE(splash->isVisible());
        EXPECT_FALSE(splash->AboutMode);
        // The argument is streamed into the failure message so a failing row names its case.
        EXPECT_EQ(splash->closeInterval(), c.interval) << c.argument.value_or("(none)");
    }
}

// A message of the start-up (a named menu's missing pictures) belongs to the
// editor's window: the splash, which frees itself, never takes the keyboard.
TEST_F(StartWindows, TheSplashLeavesTheKeyboardWithTheEditor) {
    auto w = start();
    w->show();
    // The editor is made active first, so the check below shows whether the splash would take
    // activation from it.
    w->activateWindow();
    QApplication::processEvents();
    w->Timer3Timer();
    QApplication::processEvents();
    auto* splash = w->findChild<editor::TfrmSplashCls*>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_NE(QApplication::activeWindow(), splash);
}

TEST_F(StartWindows, MenuWizardFollowsTheSplashOnlyWhileItsTipIsZero) {
    for (int tip : {0, 1}) {
        auto w = start();
        w->settings().FirstUseTips[editor::kMenuWizardTip] = tip;
        w->show();
        w->Timer3Timer();
        // A QPointer lets the test see when the splash has been deleted.
        QPointer<editor::TfrmSplashCls> splash = w->findChild<editor::TfrmSplashCls*>();
        ASSERT_FALSE(splash.isNull());
        bool splashTimerStopped = false;
        // Replaces the fixture's hook so it also records whether the splash's timer had stopped,
        // or the splash was gone, when the wizard ran.
        watched(*w).menuWizard = [&] {
            ++wizards;
            splashTimerStopped = splash.isNull() || splash->closeInterval() == 0;
        };
        wizards = 0;
        // Firing the close timer hides the splash at once. It is deleted only after posted events
        // and deferred deletes are processed.
        splash->Timer1Timer();
        EXPECT_FALSE(splash->isVisible());
        QApplication::processEvents();
        flushDeletes();
        EXPECT_TRUE(splash.isNull());
        EXPECT_EQ(wizards, tip == 0 ? 1 : 0) << tip;
        if (tip == 0) {
            EXPECT_TRUE(splashTimerStopped);
        }
    }
}

TEST_F(StartWindows, AboutBoxStaysUntilCloseAndNeverOpensTheWizard) {
    auto w = start();
    w->show();
    QPointer<editor::TfrmSplashCls> seen;
    // The zero-delay callback can only fire while showAbout runs its own event loop. The box is
    // already up at that point, and clicking "[Close]" lets showAbout return.
    QTimer::singleShot(0, w.get(), [&] {
        seen = w->findChild<editor::TfrmSplashCls*>();
        // An ASSERT here leaves only the callback, not the test.
        ASSERT_FALSE(seen.isNull());
        EXPECT_TRUE(seen->AboutMode);
        EXPECT_TRUE(seen->isModal());
        EXPECT_EQ(seen->closeInterval(), 0);
        QApplication::processEvents();
        EXPECT_TRUE(seen->isVisible());
        auto* close = seen->findChild<QLabel*>("Label1");
        EXPECT_TRUE(close->isVisible());
        EXPECT_EQ(close->text(), "[Close]");
        EXPECT_EQ(close->pos(), QPoint(164, 54));
        QTest::mouseClick(close, Qt::LeftButton);
    });
    w->session().windows().showAbout();
    // A null pointer after showAbout returns shows that the box was deleted, not just hidden.
    EXPECT_TRUE(seen.isNull());
    EXPECT_EQ(wizards, 0);
}

TEST_F(StartWindows, IndicatorStartsWithSavingAndClosesItselfAfter3000ms) {
    editor::TfrmSaveCls indicator;
    EXPECT_EQ(indicator.size(), QSize(153, 49));
    // Centred on a 1024x768 screen with integer division: (435, 359).
    EXPECT_EQ(indicator.pos(), QPoint((1024 - 153) / 2, (768 - 49) / 2));
    EXPECT_EQ(indicator.text(), "Saving...");
    EXPECT_EQ(indicator.interval(), 3000);
    EXPECT_EQ(indicator.findChild<QLabel*>("Label1")->pos(), QPoint(52, 17));
    auto* icon = indicator.findChild<QLabel*>("Image1");
    EXPECT_EQ(icon->geometry(), QRect(10, 10, 32, 32));
    const QImage art = icon->pixmap().toImage();
    // The icon's bottom-left pixel is fully transparent, while (15, 20) is opaque.
    EXPECT_EQ(qAlpha(art.pixel(0, 31)), 0);
    EXPECT_EQ(qAlpha(art.pixel(15, 20)), 255);

    indicator.show();
    indicator.setInterval(600);
    EXPECT_EQ(indicator.interval(), 600);
    // The timer handler both hides the indicator and stops its timer.
    indicator.Timer1Timer();
    EXPECT_FALSE(indicator.isVisible());
    EXPECT_FALSE(indicator.timerActive());
}

// The editor reuses one indicator and sets its text and its 600 ms interval for each outcome.
TEST_F(StartWindows, EditorShowsItsIndicatorTextsAndIntervals) {
    auto w = start();
    w->Timer3Timer();
    auto shown = [&] { return w->findChild<editor::TfrmSaveCls*>(); };

    // chooseNextFile queues the answer the next file dialog will return.
    rec->chooseNextFile(dir.file("Menu1.mnf"));
    ASSERT_TRUE(w->SaveAs1Click());
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->text(), "Saved!");
    EXPECT_EQ(shown()->interval(), 600);
    EXPECT_TRUE(shown()->isVisible());

    // The dialog asked about "Menu1.txt"; declining "Menu1.mnf" cancels.
    rec->chooseNextFile(dir.file("Menu1.txt"));
    rec->answerNextMessage(platform::ResNo);
    EXPECT_FALSE(w->SaveAs1Click());
    EXPECT_EQ(shown()->text(), "Save cancelled...");
    EXPECT_EQ(shown()->interval(), 600);

    rec->chooseNextFile(dir.file("Menu1.mnf"));
    w->ToolButton2Click();
    EXPECT_EQ(shown()->text(), "Menu Loaded.");
    EXPECT_EQ(shown()->interval(), 600);
    // Three uses still leave a single indicator child.
    EXPECT_EQ(w->findChildren<editor::TfrmSaveCls*>().size(), 1);

    // A menu that cannot be found takes its indicator away at once.
    rec->chooseNextFile(dir.file("Gone.mnf"));
    w->ToolButton2Click();
    EXPECT_FALSE(shown()->isVisible());
}

}  // namespace
