// The player's window run headless through the recording double: start-up
// and shutdown, the layout it applies, the animations and the sounds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <optional>

#include "model/AnsiText.h"
#include "model/Limits.h"
#include "model/MenuFormat.h"
#include "model/Package.h"
#include "model/mdlfilebin.h"
#include "platform/ByteOrder.h"
#include "platform/testing/RecordingServices.h"
#include "player/MenuSession.h"
#include "player/frmMenu.h"
#include "player/frmabout.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/ProgramValues.h"
#include "tests/support/TestSupport.h"

using namespace player;
using platform::PlayedSound;

namespace {

// The five built-in sound resources in kind order, 1 to 5: start, select, click, change and exit.
const char* const kSoundNames[5] = {"start_wav", "select_wav", "click_wav", "change_wav", "exit_wav"};

// The built-in sound of a kind as the double holds it: one byte, the kind.
std::vector<std::uint8_t> builtIn(int kind) {
    return {static_cast<std::uint8_t>(kind)};
}

model::TMenuButton menuButton(const std::string& caption, int height, int divider) {
    model::TMenuButton b;
    b.Caption = caption;
    b.Height = height;
    b.DividerAfter = divider;
    return b;
}

// A menu of `buttons` buttons and `frames` frames whose pixels hold their
// frame number, so the picture on screen tells which frame it is.
model::TMenuDoc menuDoc(int buttons, int frames, int width = 270, int height = 220) {
    model::TMenuDoc doc;
    doc.Title = "Main";
    doc.ButtonCount = buttons;
    for (int i = 1; i <= buttons; ++i) doc.button(i) = menuButton("Button " + std::to_string(i), 24, 0);
    doc.FrameCount = frames;
    for (int j = 1; j <= frames; ++j)
        doc.Frames[static_cast<std::size_t>(j - 1)] =
            testsupport::solidPicture(width, height, static_cast<std::uint32_t>(j));
    doc.FrameDelay = 0;
    return doc;
}

// The frame number the picture shows (0 for none).
int shownFrame(TfrmMenuCls& w) {
    const QImage& image = w.image()->image();
    // solidPicture fills a frame with its number, and a pixel's low byte holds the blue channel,
    // so frames 1 to 255 read back as their numbers.
    return image.isNull() ? 0 : static_cast<int>(image.pixel(0, 0) & 0xFF);
}

class PlayerWindow : public ::testing::Test {
protected:
    // Each built-in sound is registered as one byte holding its kind, so a played sound's bytes
    // name it; the program file name is set before any file exists, and package() writes the file
    // under that name later.
    void SetUp() override {
        for (int k = 1; k <= 5; ++k) rec->addResource(kSoundNames[k - 1], "wave", builtIn(k));
        programFile("Autorun.exe");
    }

    std::string folder() const { return dir.path().string() + "/"; }

    void programFile(const std::string& name) {
        rec->setProgramFile(folder() + name);
        // emplace destroys the previous scoped values before building the new ones, so a test can
        // switch program files case by case.
        program.emplace(MenuSession::PlayerValues());
    }

    // Writes the program file with a package of the given menus.
    void package(const std::vector<std::pair<std::string, model::TMenuDoc>>& menus) {
        // Each menu is encoded and packed into the player file under the name PlayerValues gave.
        std::vector<std::pair<std::string, std::string>> members;
        for (const auto& [name, doc] : menus) members.emplace_back(name, testsupport::menuFileBytes(doc));
        testsupport::writeFile(folder() + model::Program().PlayerFileName,
                               testsupport::autorunFileBytes(members));
    }

    std::unique_ptr<TfrmMenuCls> window() {
        // onQuit counts each request to end the application; the built-in sounds are loaded here,
        // so tests that only call ShowMenuDoc can still play them.
        auto w = std::make_unique<TfrmMenuCls>();
        w->onQuit = [this] { ++quits; };
        w->LoadBuiltInSounds();
        return w;
    }

    std::vector<std::string> messageTexts() {
        std::vector<std::string> texts;
        for (const auto& m : rec->shownMessages()) texts.push_back(m.text);
        return texts;
    }

    platform::ScopedRecording rec;
    testsupport::TempDir dir;
    std::optional<testsupport::ScopedProgramValues> program;
    int quits = 0;
};

}  // namespace

// A new window has twenty hidden button slots parked at (-40, -40) in 20 x 20, each with a hidden
// divider, no WinBtn021, and Timer2, Timer3 and Timer4 stopped.
TEST_F(PlayerWindow, FormItemsAndTheTwentySlots) {
    TfrmMenuCls w;
    EXPECT_EQ(w.font().family(), "Tahoma");
    EXPECT_EQ(w.font().pixelSize(), 11);
    ASSERT_NE(w.findChild<QWidget*>("Panel1"), nullptr);
    ASSERT_NE(w.findChild<QWidget*>("Image1"), nullptr);
    EXPECT_EQ(w.findChild<QWidget*>("Image1")->parentWidget()->objectName(), "Panel1");
    auto* popup = w.findChild<QMenu*>("PopupMenu6");
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->actions().size(), 1);
    EXPECT_EQ(popup->actions()[0]->objectName(), "About1");
    EXPECT_EQ(popup->actions()[0]->text(), "&About");
    for (const char* timer : {"Timer2", "Timer3", "Timer4"}) {
        auto* t = w.findChild<QTimer*>(timer);
        ASSERT_NE(t, nullptr) << timer;
        EXPECT_FALSE(t->isActive()) << timer;
    }
    for (int i = 1; i <= 20; ++i) {
        // "%.3d" pads the number to three digits, as in WinBtn007.
        const QString number = QString::asprintf("%.3d", i);
        auto* b = w.findChild<QPushButton*>("WinBtn" + number);
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->parentWidget(), &w);
        EXPECT_TRUE(b->isHidden());
        EXPECT_EQ(b->geometry(), QRect(-40, -40, 20, 20));
        EXPECT_TRUE(b->focusPolicy() & Qt::TabFocus);
        EXPECT_EQ(w.button(i), b);
        auto* d = w.findChild<QWidget*>("MenDiv" + number);
        ASSERT_NE(d, nullptr) << i;
        EXPECT_EQ(d->parentWidget(), &w);
        EXPECT_TRUE(d->isHidden());
    }
    EXPECT_EQ(w.findChild<QPushButton*>("WinBtn021"), nullptr);
}

TEST_F(PlayerWindow, ApplicationTitleFromTheProgramFileName) {
    // The title is the file name without extension, first letter upper case and the rest lower:
    // "AUTORUN.EXE" gives "Autorun"; PlayerFileName keeps the name as given, and ProgramFolder is
    // its folder.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Autorun.exe", "Autorun"},
        {"AUTORUN.EXE", "Autorun"},
        {"Setup.exe", "Setup"},
        {"Lorikeet Menu Editor.exe", "Lorikeet menu editor"},
    };
    for (const auto& [file, title] : cases) {
        programFile(file);
        EXPECT_EQ(model::Program().AppTitle, title) << file;
        EXPECT_EQ(model::Program().PlayerFileName, file);
        EXPECT_EQ(model::Program().ProgramFolder, folder());
    }
}

TEST_F(PlayerWindow, NoPackageEndsWithTheStartUpErrorAndTheExitSound) {
    for (const std::string file : {"Setup.exe", "AUTORUN.EXE"}) {
        rec->clear();
        quits = 0;
        programFile(file);
        // A program file whose last four bytes are 0 carries no package.
        testsupport::writeFile(folder() + file, std::string("\x7f"
                                                            "ELF",
                                                            4) +
                                                    std::string(8, '\0'));
        auto w = window();
        w->FormCreate();
        const auto& shown = rec->shownMessages();
        // Both failures are reported, the second as an error captioned with the title; the
        // built-in exit sound (kind 5) plays unwaited, quit is asked once, and the window ends up
        // hidden and ending.
        ASSERT_EQ(shown.size(), 2u) << file;
        EXPECT_EQ(shown[0].text, "Could not retrieve packed files");
        EXPECT_EQ(shown[1].text, "Error in loading internal menu.");
        EXPECT_EQ(shown[1].kind, platform::MsgError);
        EXPECT_EQ(shown[1].buttons, platform::BtnOK);
        EXPECT_EQ(shown[1].caption, model::Program().AppTitle);
        EXPECT_EQ(shown[1].caption, file == "Setup.exe" ? "Setup" : "Autorun");
        ASSERT_EQ(rec->playedSounds().size(), 1u);
        EXPECT_EQ(rec->playedSounds()[0].bytes, builtIn(5));
        EXPECT_FALSE(rec->playedSounds()[0].wait);
        EXPECT_EQ(quits, 1);
        EXPECT_TRUE(w->ending());
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(PlayerWindow, NoPackageAtAllAndAnExitSoundFileThatIsWaitedFor) {
    // Four bytes hold no package tail, giving the same two messages; exit.wav in the program
    // folder replaces the built-in exit sound and is waited for.
    testsupport::writeFile(folder() + "Autorun.exe", "FPAK");  // no valid tail
    testsupport::writeFile(folder() + "exit.wav", "RIFF");
    auto w = window();
    w->FormCreate();
    ASSERT_EQ(rec->shownMessages().size(), 2u);
    EXPECT_EQ(rec->shownMessages()[1].text, "Error in loading internal menu.");
    ASSERT_EQ(rec->playedSounds().size(), 1u);
    EXPECT_EQ(rec->playedSounds()[0].source, PlayedSound::File);
    EXPECT_EQ(rec->playedSounds()[0].file, folder() + "exit.wav");
    EXPECT_TRUE(rec->playedSounds()[0].wait);
    EXPECT_EQ(quits, 1);
}

// What each content of err.txt reads as is parseMessageSwitches' table; these
// show no file and a damaged one reaching the player and its message box.
TEST_F(PlayerWindow, MessageSwitchesFromErrTxt) {
    struct Case {
        const char* content;
        bool notFound, noViewer;
        int badLine;  // 0: no message
    };
    const std::vector<Case> cases = {
        {nullptr, true, true, 0},
        {"0\r\n", false, true, 2},
    };
    package({{"main.mnf", menuDoc(1, 1)}});
    for (const Case& c : cases) {
        rec->clear();
        // Removed first so a file from the previous case does not remain.
        std::filesystem::remove(folder() + "err.txt");
        if (c.content) testsupport::writeFile(folder() + "err.txt", c.content);
        auto w = window();
        w->FormCreate();
        EXPECT_EQ(w->State.ShowNotFoundMsg, c.notFound) << (c.content ? c.content : "no file");
        EXPECT_EQ(w->State.ShowNoViewerMsg, c.noViewer) << (c.content ? c.content : "no file");
        const std::string expected = "The message settings file " + folder() +
                                     "err.txt could not be read:\r\rline " + std::to_string(c.badLine);
        bool reported = false;
        // rfind(expected, 0) == 0 tests that a text starts with expected.
        for (const auto& m : rec->shownMessages())
            if (m.text.rfind(expected, 0) == 0) {
                reported = true;
                EXPECT_EQ(m.kind, platform::MsgWarning);
                EXPECT_EQ(m.caption, "Autorun");
            }
        EXPECT_EQ(reported, c.badLine != 0) << (c.content ? c.content : "no file");
        // Start-up went on to the start sound.
        ASSERT_FALSE(rec->playedSounds().empty());
        EXPECT_EQ(rec->playedSounds().back().bytes, builtIn(1));
        EXPECT_FALSE(w->ending());
    }
}

TEST_F(PlayerWindow, StartSoundFileReplacesTheBuiltInOne) {
    package({{"main.mnf", menuDoc(1, 1)}});
    // start.wav in the program folder plays without waiting, and the built-in start sound does not
    // play at all.
    testsupport::writeFile(folder() + "start.wav", "RIFF");
    auto w = window();
    w->FormCreate();
    ASSERT_FALSE(rec->playedSounds().empty());
    EXPECT_EQ(rec->playedSounds().back().file, folder() + "start.wav");
    EXPECT_FALSE(rec->playedSounds().back().wait);
    for (const auto& s : rec->playedSounds()) EXPECT_NE(s.bytes, builtIn(1));
}

TEST_F(PlayerWindow, AnIconFileThatIsNoIconIsIgnored) {
    package({{"main.mnf", menuDoc(1, 1)}});
    auto own = window();
    // The window's own icon, set before FormCreate, is the reference.
    const QImage ownIcon = own->windowIcon().pixmap(32, 32).toImage();
    ASSERT_FALSE(ownIcon.isNull());

    // A file under the icon's name that is no icon leaves the own icon, and start-up still reaches
    // the start sound.
    testsupport::writeFile(folder() + "Autorun.ico", "this is not an icon");
    auto w = window();
    w->FormCreate();
    EXPECT_EQ(w->windowIcon().pixmap(32, 32).toImage(), ownIcon);
    EXPECT_FALSE(w->ending());
    EXPECT_EQ(rec->playedSounds().back().bytes, builtIn(1));

    // A real picture under that name becomes the icon.
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(folder() + "Autorun.ico"), "ICO"));
    auto v = window();
    v->FormCreate();
    // The centre pixel of the new icon is the saved red.
    EXPECT_EQ(v->windowIcon().pixmap(32, 32).toImage().pixel(16, 16), QColor(Qt::red).rgb());
}

TEST_F(PlayerWindow, LaysOutTheMenuAndPlacesTheWindow) {
    // Position 1 puts the window at (0, 0). The panel sits 2 pixels in and is 274 x 224 around the
    // 270 x 220 picture; button 1 spans y 228 to 252, its divider 263 to 267, and button 2 267 to
    // 291; 2 more pixels give the height 293, and 274 + 2 + 2 the width 278.
    model::TMenuDoc doc = menuDoc(2, 1);
    doc.ButtonGap = 8;
    doc.button(1).DividerAfter = 1;
    doc.button(1).Caption = "&Install";
    doc.Position = 1;
    auto w = window();
    w->ShowMenuDoc("main.mnf", doc);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Main");
    EXPECT_EQ(w->findChild<QWidget*>("Panel1")->geometry(), QRect(2, 2, 274, 224));
    EXPECT_EQ(w->findChild<QWidget*>("Image1")->geometry(), QRect(2, 2, 270, 220));
    EXPECT_EQ(w->button(1)->geometry(), QRect(2, 228, 274, 24));
    EXPECT_EQ(w->button(1)->text(), "&Install");
    EXPECT_EQ(w->divider(1)->geometry(), QRect(4, 263, 270, 4));
    EXPECT_TRUE(w->divider(1)->isVisible());
    EXPECT_EQ(w->button(2)->geometry(), QRect(2, 267, 274, 24));
    EXPECT_FALSE(w->divider(2)->isVisible());
    EXPECT_FALSE(w->button(3)->isVisible());
    EXPECT_EQ(w->size(), QSize(278, 293));
    EXPECT_EQ(w->pos(), QPoint(0, 0));
    EXPECT_TRUE(w->MenuReady);
    EXPECT_EQ(w->CurrentMenu, "main.mnf");

    // Position 0 centres on the double's 1024 x 768 screen: ((1024 - 278) / 2, (768 - 293) / 2) =
    // (373, 237).
    doc.Position = 0;
    w->ShowMenuDoc("main.mnf", doc);
    EXPECT_EQ(w->pos(), QPoint((1024 - 278) / 2, (768 - 293) / 2));
}

TEST_F(PlayerWindow, SubMenuWithFewerButtonsHidesTheRestAndItsDividers) {
    model::TMenuDoc first = menuDoc(4, 1);
    for (int i = 1; i <= 4; ++i) first.button(i).DividerAfter = 1;
    auto w = window();
    w->ShowMenuDoc("main.mnf", first);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(w->divider(i)->isVisible()) << i;

    // A two-button sub-menu hides buttons 3 and 4 and all four dividers, since its buttons have
    // none; the height is 228 for the picture area, two 24-pixel buttons and 2 below, 278.
    model::TMenuDoc second = menuDoc(2, 1);
    second.Title = "Sub";
    w->ShowMenuDoc("sub.mnf", second);
    EXPECT_TRUE(w->button(1)->isVisible());
    EXPECT_TRUE(w->button(2)->isVisible());
    EXPECT_FALSE(w->button(3)->isVisible());
    EXPECT_FALSE(w->button(4)->isVisible());
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(w->divider(i)->isVisible()) << i;
    EXPECT_EQ(w->size(), QSize(278, 228 + 24 + 24 + 2));
    EXPECT_EQ(w->windowTitle(), "Sub");
    EXPECT_EQ(w->ButtonCount, 2);
}

TEST_F(PlayerWindow, ExpiredMenuShowsTheNoticeAndStillWorks) {
    model::TMenuDoc doc = menuDoc(1, 1);
    // An expiry date of yesterday shows the notice as information, and the menu still shows with
    // its button.
    const QDate yesterday = QDate::currentDate().addDays(-1);
    doc.ExpiryYear = std::to_string(yesterday.year());
    doc.ExpiryMonth = std::to_string(yesterday.month());
    doc.ExpiryDay = std::to_string(yesterday.day());
    doc.ExpiryMessage = "This disc has expired.";
    auto w = window();
    w->ShowMenuDoc("main.mnf", doc);
    ASSERT_EQ(rec->shownMessages().size(), 1u);
    EXPECT_EQ(rec->shownMessages()[0].text, "This disc has expired.");
    EXPECT_EQ(rec->shownMessages()[0].kind, platform::MsgInformation);
    EXPECT_EQ(rec->shownMessages()[0].caption, "Expiration Information");
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->button(1)->isVisible());

    rec->clear();
    // Expiring today shows no notice, so a menu expires only after its day.
    const QDate today = QDate::currentDate();
    doc.ExpiryYear = std::to_string(today.year());
    doc.ExpiryMonth = std::to_string(today.month());
    doc.ExpiryDay = std::to_string(today.day());
    w->ShowMenuDoc("main.mnf", doc);
    EXPECT_TRUE(rec->shownMessages().empty());
}

TEST_F(PlayerWindow, AnimationRunsThroughTheFramesAndRestartsForASubMenu) {
    model::TMenuDoc doc = menuDoc(1, 5);
    // ScrollUpOnce over five frames at 40 ms: the first tick keeps frame 1, each later tick moves
    // up a frame, and the tick after frame 5 stops the timer, giving 1, 2, 3, 4, 5, 5; the bound
    // of 8 ticks ends the loop if the timer never stops.
    doc.AnimationMode = model::ScrollUpOnce;
    doc.FrameDelay = 40;
    auto w = window();
    w->ShowMenuDoc("main.mnf", doc);
    EXPECT_EQ(shownFrame(*w), 1);
    EXPECT_TRUE(w->Timer3->isActive());
    EXPECT_EQ(w->Timer3->interval(), 40);
    std::vector<int> seen;
    for (int tick = 0; tick < 8 && w->Timer3->isActive(); ++tick) {
        w->Timer3Timer();
        seen.push_back(shownFrame(*w));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 5}));
    EXPECT_FALSE(w->Timer3->isActive());

    doc = menuDoc(1, 3);
    doc.AnimationMode = model::ScrollUpOnce;
    doc.FrameDelay = 40;
    // A sub-menu starts its own animation again from frame 1.
    w->ShowMenuDoc("sub.mnf", doc);
    seen.clear();
    for (int tick = 0; tick < 8 && w->Timer3->isActive(); ++tick) {
        w->Timer3Timer();
        seen.push_back(shownFrame(*w));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 3}));
}

TEST_F(PlayerWindow, NothingToAnimateStopsAtTheFirstTickAndKeepsThePicture) {
    auto w = window();
    model::TMenuDoc doc = menuDoc(1, 3);
    w->ShowMenuDoc("main.mnf", doc);
    EXPECT_FALSE(w->Timer3->isActive());  // FrameDelay 0: no animation

    struct Case {
        int frames, mode;
    };
    // One frame, no frames, and modes 9 and -2 give nothing to animate: the timer starts, its
    // first tick stops it and the picture stays.
    for (Case c : std::vector<Case>{{1, 3}, {0, 3}, {3, 9}, {3, -2}}) {
        doc = menuDoc(1, c.frames);
        doc.AnimationMode = c.mode;
        doc.FrameDelay = 20;
        w->ShowMenuDoc("main.mnf", doc);
        const int before = shownFrame(*w);
        EXPECT_TRUE(w->Timer3->isActive());
        w->Timer3Timer();
        EXPECT_FALSE(w->Timer3->isActive()) << c.frames << " frames, mode " << c.mode;
        EXPECT_EQ(shownFrame(*w), before);
    }
    // No frames: the picture of the last menu that had one stays.
    EXPECT_EQ(shownFrame(*w), 1);
}

TEST_F(PlayerWindow, TitleScrollsTickByTickOnlyWhereAsked) {
    model::TMenuDoc doc = menuDoc(1, 1);
    doc.Title = "Menu";
    doc.AnimateTitle = 1;
    auto w = window();
    w->ShowMenuDoc("main.mnf", doc);
    // Timer4 scrolls the title every 160 ms, one character per tick, as MenuSession's NextTitle
    // does.
    EXPECT_TRUE(w->Timer4->isActive());
    EXPECT_EQ(w->Timer4->interval(), 160);
    EXPECT_EQ(w->windowTitle(), "Menu");
    w->Timer4Timer();
    EXPECT_EQ(w->windowTitle(), "Menu     M");
    w->Timer4Timer();
    EXPECT_EQ(w->windowTitle(), "enu     Me");

    doc.Title = "Still";
    doc.AnimateTitle = 0;
    // A menu with AnimateTitle 0 stops the scrolling and shows its title plain.
    w->ShowMenuDoc("sub.mnf", doc);
    EXPECT_FALSE(w->Timer4->isActive());
    EXPECT_EQ(w->windowTitle(), "Still");
}

TEST_F(PlayerWindow, SelectSoundOncePerNewButton) {
    auto w = window();
    // A mouse move sent straight to a button simulates the pointer reaching it.
    auto hover = [&](int n) {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w->button(n), &move);
    };
    hover(1);  // no menu yet: silent
    EXPECT_TRUE(rec->playedSounds().empty());

    w->ShowMenuDoc("main.mnf", menuDoc(4, 1));
    // Two moves over button 3 play one select sound (kind 2), not waited for; button 4 plays
    // another.
    hover(3);
    hover(3);
    ASSERT_EQ(rec->playedSounds().size(), 1u);
    EXPECT_EQ(rec->playedSounds()[0].bytes, builtIn(2));
    EXPECT_FALSE(rec->playedSounds()[0].wait);
    hover(4);
    EXPECT_EQ(rec->playedSounds().size(), 2u);

    // mains3.wav, named after the menu and the button, replaces the built-in select sound when the
    // pointer comes back to button 3; LastSelected keeps the last button reached.
    testsupport::writeFile(folder() + "mains3.wav", "RIFF");
    hover(3);
    ASSERT_EQ(rec->playedSounds().size(), 3u);
    EXPECT_EQ(rec->playedSounds()[2].file, folder() + "mains3.wav");
    EXPECT_EQ(w->LastSelected, 3);
}

TEST_F(PlayerWindow, ClickAndChangeSoundsTakeFilesInOrder) {
    auto w = window();
    w->ShowMenuDoc("main.mnf", menuDoc(2, 1));
    // Each click clears the recording and returns the first sound played; a click sound pumps
    // events at least 100 times.
    auto click = [&](bool wait) {
        rec->clear();
        w->PlayClickSound(2, wait);
        EXPECT_GE(rec->processEventsCalls(), 100);
        return rec->playedSounds().at(0);
    };
    // Files win in order: click.wav over the built-in sound, click2.wav for button 2 over
    // click.wav, mainc2.wav over both; a sound file follows the wait flag passed in.
    EXPECT_EQ(click(true).bytes, builtIn(3));
    EXPECT_FALSE(click(true).wait);  // a built-in sound never waits
    testsupport::writeFile(folder() + "click.wav", "RIFF");
    EXPECT_EQ(click(true).file, folder() + "click.wav");
    EXPECT_TRUE(click(true).wait);
    testsupport::writeFile(folder() + "click2.wav", "RIFF");
    EXPECT_EQ(click(false).file, folder() + "click2.wav");
    EXPECT_FALSE(click(false).wait);
    testsupport::writeFile(folder() + "mainc2.wav", "RIFF");
    EXPECT_EQ(click(true).file, folder() + "mainc2.wav");

    // The change sound goes from the built-in one (kind 4), to change.wav, waited for, to help.wav
    // named after the target menu.
    auto change = [&] {
        rec->clear();
        w->PlayChangeSound("help.mnf");
        return rec->playedSounds().at(0);
    };
    EXPECT_EQ(change().bytes, builtIn(4));
    testsupport::writeFile(folder() + "change.wav", "RIFF");
    EXPECT_EQ(change().file, folder() + "change.wav");
    EXPECT_TRUE(change().wait);
    testsupport::writeFile(folder() + "help.wav", "RIFF");
    EXPECT_EQ(change().file, folder() + "help.wav");
}

TEST_F(PlayerWindow, ExitPathHidesPlaysTheExitSoundAndEnds) {
    auto w = window();
    w->ShowMenuDoc("main.mnf", menuDoc(1, 1));
    rec->clear();
    // ExitPlayer hides the window, plays the built-in exit sound, asks once to quit and starts
    // Timer2 at 200 ms.
    w->ExitPlayer();
    EXPECT_FALSE(w->isVisible());
    ASSERT_EQ(rec->playedSounds().size(), 1u);
    EXPECT_EQ(rec->playedSounds()[0].bytes, builtIn(5));
    EXPECT_TRUE(w->Timer2->isActive());
    EXPECT_EQ(w->Timer2->interval(), 200);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(w->ending());

    // With exit.wav present the second ExitPlayer plays that file, waited for.
    testsupport::writeFile(folder() + "exit.wav", "RIFF");
    rec->clear();
    w->ExitPlayer();
    ASSERT_EQ(rec->playedSounds().size(), 1u);
    EXPECT_EQ(rec->playedSounds()[0].file, folder() + "exit.wav");
    EXPECT_TRUE(rec->playedSounds()[0].wait);
    // Timer2 tells the application to end again.
    w->Timer2Timer();
    // The second ExitPlayer's request and the timer's bring the count from 1 to 3.
    EXPECT_EQ(quits, 3);
}

TEST_F(PlayerWindow, ClosingTheWindowPlaysNoSoundAndStartsTheEndTimer) {
    auto w = window();
    w->ShowMenuDoc("main.mnf", menuDoc(1, 1));
    rec->clear();
    // Closing the window plays no exit sound but still starts Timer2.
    w->close();
    EXPECT_TRUE(rec->playedSounds().empty());
    EXPECT_TRUE(w->Timer2->isActive());
    EXPECT_EQ(w->Timer2->interval(), 200);
}

TEST_F(PlayerWindow, ASubMenuThatCannotBeReadShowsThePreviousMenuAgain) {
    package({{"main.mnf", menuDoc(1, 1)}});
    // The index is read from the file package() wrote and handed to the window as its package.
    const auto index = model::ReadPackageIndex(model::Program().PlayerFileName);
    ASSERT_TRUE(index);
    auto w = window();
    w->Package = *index;
    model::TMenuDoc doc = menuDoc(3, 1);
    w->ShowMenuDoc("main.mnf", doc);
    rec->clear();
    // A name the package lacks gives two messages, the second an error captioned "Autorun", and
    // the previous menu stays shown with its three buttons, title and name.
    w->BinMenuOpen("missing.mnf");
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Could not locate specified package:\r\rmissing.mnf",
                                                        "Menu could not be read."}));
    EXPECT_EQ(rec->shownMessages()[1].kind, platform::MsgError);
    EXPECT_EQ(rec->shownMessages()[1].caption, "Autorun");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Main");
    EXPECT_TRUE(w->button(3)->isVisible());
    EXPECT_EQ(w->CurrentMenu, "main.mnf");
}

TEST_F(PlayerWindow, ButtonClicksGoToTheHook) {
    auto w = window();
    w->ShowMenuDoc("main.mnf", menuDoc(3, 1));
    std::vector<int> clicked;
    // Clicks on shown buttons reach onButtonClick with their numbers.
    w->onButtonClick = [&](int n) { clicked.push_back(n); };
    w->button(2)->click();
    w->button(3)->click();
    EXPECT_EQ(clicked, (std::vector<int>{2, 3}));
}

TEST_F(PlayerWindow, AboutWindow) {
    auto w = window();
    // About1Click opens a modeless About window as a child of the menu window, 240 wide; its Close
    // button hides it.
    w->About1Click();
    auto* about = w->findChild<TfrmAboutCls*>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal());
    EXPECT_EQ(about->windowTitle(), "About");
    EXPECT_EQ(about->width(), 240);
    auto* close = about->findChild<QPushButton*>("btnClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), "&Close");
    close->click();
    EXPECT_FALSE(about->isVisible());
}

// The About box shows the running player's own version; on a disc for both
// desktops that is the Linux player's, though the package (and with it the
// title and folder) is that of the Windows player "Autorun.exe" beside it,
// whose PE version record the Linux services cannot read.
TEST_F(PlayerWindow, AboutShowsThePlayersOwnVersion) {
    struct Case {
        const char* what;
        const char* program;    // the running player's file
        const char* versioned;  // the file with a version record
        const char* version;    // the About box's line
    };
    // The version record sits on the running file in the first case, on Autorun.exe in the second,
    // and both are Autorun.exe in the third; only the running file's record reaches the About box,
    // and without one the line is "Menu player". In all three the package, player file name, title
    // and menu come from Autorun.exe.
    for (const Case c : std::vector<Case>{
             {"Linux player beside Autorun.exe", "autorun.bin", "autorun.bin", "Menu player 1.2.3.4"},
             {"Linux player beside Autorun.exe, no version of its own", "autorun.bin", "Autorun.exe",
              "Menu player"},
             {"player with its own package", "Autorun.exe", "Autorun.exe", "Menu player 1.2.3.4"},
         }) {
        // A new temporary disc per case, so no file from an earlier case is found.
        testsupport::TempDir disc;
        const std::string folder = disc.path().string() + "/";
        const std::string package = testsupport::autorunFileBytes(
            {{"main.mnf", testsupport::menuFileBytes(menuDoc(1, 1))}}, std::string("MZ Windows player"));
        testsupport::writeFile(folder + "Autorun.exe", package);
        if (std::string(c.program) == "autorun.bin")
            testsupport::writeFile(folder + "autorun.bin", std::string("\x7f"
                                                                       "ELF Linux player"));
        platform::VersionRecord record;
        record.major = 1, record.minor = 2, record.release = 3, record.build = 4;
        record.fileVersion = "1.2.3.4";
        rec->setVersionRecord(folder + c.versioned, record);
        rec->setProgramFile(folder + c.program);
        program.emplace(MenuSession::PlayerValues());
        rec->clear();
        auto w = window();
        w->FormCreate();
        EXPECT_TRUE(rec->shownMessages().empty()) << c.what;
        EXPECT_EQ(model::Program().PlayerFileName, "Autorun.exe") << c.what;
        EXPECT_EQ(model::Program().AppTitle, "Autorun") << c.what;
        EXPECT_EQ(w->CurrentMenu, "main.mnf") << c.what;
        w->About1Click();
        auto* about = w->findChild<TfrmAboutCls*>();
        ASSERT_NE(about, nullptr) << c.what;
        EXPECT_EQ(about->findChild<QLabel*>("lblVersion")->text().toStdString(), c.version) << c.what;
    }
}

TEST(PlayerResources, BuiltInSoundsAreShortEightBitMonoWaves) {
    struct Case {
        const char* name;
        double seconds;
    };
    for (Case c : std::vector<Case>{{"start_wav", 0.45},
                                    {"select_wav", 0.1},
                                    {"click_wav", 0.1},
                                    {"change_wav", 0.1},
                                    {"exit_wav", 0.1}}) {
        QFile f(QString(":/lorikeet/wave/") + c.name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.name;
        const QByteArray wave = f.readAll();
        ASSERT_GE(wave.size(), 44) << c.name;
        // The canonical 44-byte header holds the format (1 is PCM) at 20, channels at 22, sample
        // rate at 24, bits per sample at 34 and the data size at 40. With 8-bit mono one byte is
        // one sample, so data size / 12000 is the length in seconds: 0.45 s is about 5400 bytes.
        auto u16 = [&](int at) { return platform::readLe16(wave.constData() + at); };
        auto u32 = [&](int at) { return platform::readLe32(wave.constData() + at); };
        EXPECT_EQ(wave.left(4), "RIFF");
        EXPECT_EQ(wave.mid(8, 4), "WAVE");
        EXPECT_EQ(u16(20), 1) << "PCM";
        EXPECT_EQ(u16(22), 1) << "mono";
        EXPECT_EQ(u32(24), 12000u);
        EXPECT_EQ(u16(34), 8) << "bits";
        EXPECT_EQ(wave.mid(36, 4), "data");
        EXPECT_NEAR(u32(40) / 12000.0, c.seconds, 0.01) << c.name;
    }
    // The player's icon resource also loads as a picture.
    EXPECT_FALSE(QImage(":/lorikeet/icon/autorun.png").isNull());
}

TEST_F(PlayerWindow, StartUpShowsTheFirstPackagedMenuReadFromTheProgramFile) {
    model::TMenuDoc first = menuDoc(2, 3);
    first.Title = "Welcome";
    first.ButtonGap = 8;
    first.button(1).DividerAfter = 1;
    first.Position = 1;
    first.AnimationMode = model::ScrollUpContinuously;
    first.FrameDelay = 50;
    model::TMenuDoc help = menuDoc(1, 1, 100, 80);
    help.Title = "Help";
    // The default menu is member 1, whatever its name.
    package({{"zeta.mnf", first}, {"Help.mnf", help}});
    auto w = window();
    // Start-up reads the package from the program file and shows member 1, zeta.mnf, at frame 1
    // with the 50 ms delay, laid out and placed as in LaysOutTheMenuAndPlacesTheWindow: 278 x 293
    // at (0, 0).
    w->FormCreate();
    EXPECT_TRUE(rec->shownMessages().empty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->CurrentMenu, "zeta.mnf");
    EXPECT_EQ(w->windowTitle(), "Welcome");
    EXPECT_EQ(w->size(), QSize(278, 293));
    EXPECT_EQ(w->pos(), QPoint(0, 0));
    EXPECT_EQ(w->divider(1)->geometry(), QRect(4, 263, 270, 4));
    EXPECT_EQ(w->FrameCount, 3);
    EXPECT_EQ(shownFrame(*w), 1);
    EXPECT_EQ(w->Timer3->interval(), 50);
    EXPECT_TRUE(w->MenuReady);
    // The frames are shown opaque.
    EXPECT_EQ(w->image()->image().pixel(0, 0) >> 24, 0xFFu);
    EXPECT_EQ(rec->playedSounds().back().bytes, builtIn(1));

    // A sub-menu, by any letter case, replaces it in the same window.
    w->Timer3Timer();
    w->Timer3Timer();
    // The first tick keeps frame 1, so two ticks reach frame 2.
    EXPECT_EQ(shownFrame(*w), 2);
    // "HELP.MNF" opens the member stored as Help.mnf and CurrentMenu holds its lower-case name;
    // the 100 x 80 picture gives a window 108 wide and 80 + 8 + 24 + 2 = 114 high, and the first
    // menu's second button and divider are hidden.
    w->BinMenuOpen("HELP.MNF");
    EXPECT_TRUE(rec->shownMessages().empty());
    EXPECT_EQ(w->CurrentMenu, "help.mnf");
    EXPECT_EQ(w->windowTitle(), "Help");
    EXPECT_EQ(w->size(), QSize(108, 80 + 8 + 24 + 2));
    EXPECT_FALSE(w->button(2)->isVisible());
    EXPECT_FALSE(w->divider(1)->isVisible());
    EXPECT_EQ(w->image()->image().size(), QSize(100, 80));
}

TEST_F(PlayerWindow, DamagedMenusAreReportedAndNeverLeaveTheUserWithNothing) {
    model::TMenuDoc main = menuDoc(2, 1);
    // wrongKind and badTag each change one byte of an otherwise good menu.
    std::string wrongKind = testsupport::menuFileBytes(menuDoc(1, 1));
    wrongKind[4] = 4;
    std::string badTag = testsupport::menuFileBytes(menuDoc(3, 1));
    badTag[11] = 2;  // the title's tag
    std::vector<std::pair<std::string, std::string>> members = {
        {"main.mnf", testsupport::menuFileBytes(main)}, {"old.mnf", wrongKind}, {"bad.mnf", badTag}};
    testsupport::writeFile(folder() + "Autorun.exe", testsupport::autorunFileBytes(members));
    auto w = window();
    w->FormCreate();
    ASSERT_TRUE(rec->shownMessages().empty());

    rec->clear();
    // old.mnf fails with two messages, the second "Menu could not be read.", and main.mnf stays
    // shown with both buttons.
    w->BinMenuOpen("old.mnf");
    ASSERT_EQ(rec->shownMessages().size(), 2u);
    EXPECT_EQ(rec->shownMessages()[1].text, "Menu could not be read.");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->CurrentMenu, "main.mnf");
    EXPECT_TRUE(w->button(2)->isVisible());

    rec->clear();
    // bad.mnf gives one warning with no caption; the window stays visible, and CurrentMenu already
    // names bad.mnf.
    w->BinMenuOpen("bad.mnf");
    ASSERT_EQ(rec->shownMessages().size(), 1u);
    EXPECT_EQ(rec->shownMessages()[0].text, "Error loading binary menu data.");
    EXPECT_EQ(rec->shownMessages()[0].kind, platform::MsgWarning);
    EXPECT_EQ(rec->shownMessages()[0].caption, "");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->CurrentMenu, "bad.mnf");
}

TEST_F(PlayerWindow, AMissingExternalFrameRepeatsTheFrameBeforeIt) {
    // Frame 2 names a picture file that is not there; frame 3 one that is.
    model::TMenuDoc doc = menuDoc(1, 1);
    std::string bytes = testsupport::menuFileBytes(doc);
    bytes.pop_back();  // the end byte
    bytes[9] = 3;      // three frames
    auto external = [&](int number, const std::string& name) {
        bytes += std::string{5, 1, static_cast<char>(number), 0};
        testsupport::putInt32(bytes, -1);
        testsupport::putInt32(bytes, 0);
        testsupport::putInt32(bytes, 0);
        testsupport::putInt32(bytes, static_cast<std::int32_t>(5 + name.size()));
        testsupport::putTaggedText(bytes, name);
        testsupport::putTaggedText(bytes, "");
    };
    external(2, "gone.bmp");
    external(3, "three.png");
    // The end byte taken off above goes back after the two appended frames.
    bytes.push_back(0);
    QImage three(270, 220, QImage::Format_RGB32);
    // Blue 3 puts the frame number 3 in the low byte.
    three.fill(qRgb(0, 0, 3));
    ASSERT_TRUE(three.save(QString::fromStdString(folder() + "three.png")));
    testsupport::writeFile(folder() + "Autorun.exe", testsupport::autorunFileBytes({{"main.mnf", bytes}}));
    auto w = window();
    w->FormCreate();
    EXPECT_TRUE(rec->shownMessages().empty());
    ASSERT_EQ(w->FrameCount, 3);
    // FrameBitmaps counts from 0: image(1) is frame 2, which repeats frame 1's picture, and
    // image(2) is frame 3 from three.png.
    EXPECT_EQ(w->FrameBitmaps.image(1).pixel(0, 0) & 0xFF, 1u);
    EXPECT_EQ(w->FrameBitmaps.image(2).pixel(0, 0) & 0xFF, 3u);
}

TEST_F(PlayerWindow, AMenuIsShownAtItsFirstFrameAndWaitsForTheRest) {
    model::TMenuDoc doc = menuDoc(2, 3);
    doc.AnimationMode = model::ScrollUpContinuously;
    doc.FrameDelay = 20;
    package({{"main.mnf", doc}});
    auto w = window();
    std::vector<int> clicked;
    w->onButtonClick = [&](int n) { clicked.push_back(n); };
    bool sawPending = false, inside = false;
    // The hook runs each time events are pumped during FormCreate; inside keeps the clicks and
    // ticks made from it from running the check again.
    rec->onProcessEvents([&] {
        if (inside) return;
        // On screen while frames 2 and 3 are still being read: a click would
        // open another menu over the open package, and the animation has no
        // frame to go to yet. Both wait.
        if (w->isVisible() && w->FrameCount == 3 && w->FrameBitmaps.pictures[2].empty()) {
            sawPending = inside = true;
            EXPECT_EQ(shownFrame(*w), 1);
            w->button(1)->click();
            w->Timer3Timer();
            w->Timer3Timer();
            EXPECT_EQ(shownFrame(*w), 1);
            inside = false;
        }
    });
    w->FormCreate();
    // The hook is cleared so the clicks and ticks below are not checked inside it.
    rec->onProcessEvents({});
    EXPECT_TRUE(sawPending);
    EXPECT_TRUE(clicked.empty());
    // Once reading has finished, two ticks reach frame 2 and a click reaches the hook.
    w->Timer3Timer();
    w->Timer3Timer();
    EXPECT_EQ(shownFrame(*w), 2);
    w->button(1)->click();
    EXPECT_EQ(clicked, std::vector<int>{1});
}

TEST_F(PlayerWindow, AnAccentedTitleScrollsByCharacters) {
    model::TMenuDoc doc = menuDoc(1, 1);
    doc.Title = "Caf\xE9";  // as a Windows menu stores it
    doc.AnimateTitle = 1;
    auto w = window();
    w->ShowMenuDoc("main.mnf", doc);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Café"));
    // The stored byte is shown as é and scrolls as one character: after four ticks "Café     " has
    // moved along to "é     Café".
    for (int tick = 0; tick < 4; ++tick) w->Timer4Timer();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("é     Café"));
}

TEST_F(PlayerWindow, SizesBeyondTheEditorsRangesAreShownWithinThemWithOneMessage) {
    namespace limits = model::limits;
    // The fixture menu holds sizes beyond the editor's ranges.
    testsupport::writeFile(
        folder() + "Autorun.exe",
        testsupport::autorunFileBytes(
            {{"hostile.mnf", testsupport::readFile(testsupport::fixture("menus/hostile-sizes.mnf"))}}));
    auto w = window();
    w->FormCreate();
    // Exactly one message tells the sizes were brought within range; the window is 12 wide, the
    // 4-pixel picture plus 8.
    EXPECT_EQ(messageTexts(), std::vector<std::string>{model::SizesBroughtWithinMessage("hostile.mnf")});
    // A 4 x 3 picture above twenty buttons of the largest height and gap,
    // each with its divider.
    EXPECT_EQ(w->size(),
              QSize(12, 2 + 7 + 2 + 20 * (limits::kMaxButtonHeight + limits::kMaxButtonGap + 7) + 2));
    EXPECT_EQ(w->button(20)->height(), limits::kMaxButtonHeight);

    // A picture larger than the editor's largest image size never sizes the window.
    w->ShowMenuDoc("large.mnf", menuDoc(1, 1, 1000, 700));
    // A 1000 x 700 picture is scaled to the largest image width, and the window adds 8 as it does
    // for the 100-wide picture.
    EXPECT_EQ(w->size().width(), limits::kMaxImageWidth + 8);
    EXPECT_LE(w->size().height(), limits::kMaxImageHeight + 8 + 2 + 24);
}

TEST_F(PlayerWindow, LongTextsAreShownCut) {
    constexpr std::size_t kLong = 1 << 20;
    model::TMenuDoc doc = menuDoc(1, 1);
    // The title and the caption are each 1 << 20 characters; both are shown cut to
    // kMaxShownCharacters with "…" (U+2026) added, the scrolling starts from the cut text, and
    // Title keeps its full length.
    doc.Title = std::string(kLong, 'T');
    doc.AnimateTitle = 1;
    doc.button(1).Caption = std::string(kLong, 'C');
    auto w = window();
    w->ShowMenuDoc("main.mnf", doc);
    const auto cut = [](char c) { return QString(model::kMaxShownCharacters, QChar(c)) + QChar(0x2026); };
    EXPECT_EQ(w->windowTitle(), cut('T'));
    EXPECT_EQ(w->button(1)->text(), cut('C'));
    w->Timer4Timer();
    EXPECT_EQ(w->windowTitle(), cut('T') + "     T");
    EXPECT_EQ(w->Title.size(), kLong);
}
