// The Menu Wizard over the real editor started headless: its steps, what it
// writes into the document and the palettes then show, its picture and its
// ways out.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <fstream>

#include "editor/wizards/Unit2.h"
#include "tests/editor/ButtonEditingFixture.h"

namespace {

using editor::TForm2;

// Each case gives a start left, a target left and the lefts the slide is expected to pass through.
// From 0 toward 40 the steps 1, 2, 4, 8 and 16 give 1, 3, 7, 15 and 31, then the halved steps 8
// and 4 give 39 and 43, and the overshoot is pulled back to 40. A start already at or past the
// target, such as 60 toward 50, yields the target alone.
TEST(MenuWizardSlide, DoublesItsStepToTheMiddleAndHalvesItAfter) {
    const struct {
        int left, target;
        std::vector<int> lefts;
    } cases[] = {
        {0, 10, {1, 3, 7, 9, 10, 10}},
        {100, 101, {101, 101}},
        {0, 40, {1, 3, 7, 15, 31, 39, 43, 40}},
        {50, 50, {50}},
        {60, 50, {50}},
    };
    // The target is streamed into the failure message so that a broken case can be told apart from
    // the others.
    for (const auto& c : cases) EXPECT_EQ(editor::slideLefts(c.left, c.target), c.lefts) << c.target;
    // A long slide only moves right until it is put at the edge.
    const auto lefts = editor::slideLefts(323, 647);
    EXPECT_EQ(lefts.back(), 647);
    EXPECT_TRUE(std::is_sorted(lefts.begin(), lefts.end() - 1));
}

// Opens a fresh Menu Wizard over the editor window that the button-editing fixture builds, and
// offers lookups into the wizard's widgets and the editor's palettes by object name.
class MenuWizard : public ButtonEditingFixture {
protected:
    // The snapshot count is zeroed after the wizard is opened, so counts checked in tests cover
    // only what the test itself does.
    void SetUp() override {
        ButtonEditingFixture::SetUp();
        open();
        snapshots = 0;
    }
    // Assigning a new wizard destroys the one held before, so tests that reopen it start again on
    // step 1.
    void open() { wizard = std::make_unique<TForm2>(window->session(), window.get()); }

    // Looks up a widget inside the wizard by its object name. A missing widget fails the test and
    // is named in the failure message.
    template <typename T>
    T* own(const char* name) const {
        T* found = wizard->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Searches the editor's palettes rather than the wizard, because both use names such as Edit1,
    // Edit2 and CheckBox3 for different boxes.
    QLineEdit* palette(const char* name) const {
        return window->palettes()->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    // Button1 is the wizard's Next button, so this steps forward once per click.
    void next(int times = 1) {
        for (int i = 0; i < times; ++i) own<QPushButton>("Button1")->click();
    }
    // isVisibleTo is measured against the wizard, so this works even when the wizard is never
    // shown. It returns 0 when no step is visible and flags a failure when two are.
    int visibleStep() const {
        int shown = 0;
        for (int n = 1; n <= 5; ++n)
            if (own<QGroupBox>(QStringLiteral("GPStep%1").arg(n).toLatin1())->isVisibleTo(wizard.get())) {
                EXPECT_EQ(shown, 0) << "two steps shown";
                shown = n;
            }
        return shown;
    }
    // A value of 1 means the box asking not to show this screen again was ticked when the wizard
    // closed.
    int tip() const { return window->settings().FirstUseTips[editor::kMenuWizardTip]; }

    std::unique_ptr<TForm2> wizard;
};

TEST_F(MenuWizard, OpensOnTheFirstStepCentredWithAllStepsInOnePlace) {
    EXPECT_EQ(wizard->windowTitle(), " Menu Wizard");
    EXPECT_EQ(wizard->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(wizard->parentWidget(), window.get());
    EXPECT_EQ(wizard->step(), 1);
    EXPECT_EQ(wizard->buttonNumber(), 1);
    EXPECT_EQ(visibleStep(), 1);
    const QRect bounds = own<QGroupBox>("GPStep1")->geometry();
    for (const char* name : {"GPStep2", "GPStep3", "GPStep4", "GPStep5"})
        EXPECT_EQ(own<QGroupBox>(name)->geometry(), bounds) << name;
    // Expects the wizard centred on the 1024 by 768 screen that the headless run provides.
    EXPECT_EQ(wizard->pos(), QPoint((1024 - wizard->width()) / 2, (768 - wizard->height()) / 2));
    EXPECT_EQ(own<QPushButton>("Button1")->text(), "&Next >");
    EXPECT_EQ(own<QPushButton>("Button2")->text(), "C&lose");
    EXPECT_EQ(own<QPushButton>("Button3")->text(), "&Open Menu");
    EXPECT_EQ(own<QCheckBox>("CheckBox1")->text(), "Do not show this screen again");
    EXPECT_EQ(own<QRadioButton>("RadioButton1")->text(), "Add another button.");
    EXPECT_TRUE(own<QRadioButton>("RadioButton1")->isChecked());
    EXPECT_EQ(own<QLabel>("MWImage")->size(), QSize(335, 115));
    QStringList texts;
    for (const QLabel* label : wizard->findChildren<QLabel*>()) texts << label->text();
    for (const char* shown :
         {"Would you like to start using the Menu Editor or the Menu Wizard? The Menu Wizard can help you "
          "get "
          "started with your menu by guiding you step by step, while the Menu Editor allows you to directly "
          "work with your menu.",
          "The Menu Caption will be shown in the title bar of your menu, as well as in the taskbar."})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(shown))) << shown;
    EXPECT_EQ(own<QLabel>("MWImage")->toolTip(), "Menu Background Image");
}

// Walks one button through every step and ends with the Finish choice, checking what each step
// writes into the document, the palettes and the preview.
TEST_F(MenuWizard, CompletingWithOneButtonGivesItAndAClosingButton) {
    doc().Title = "Old";
    // Leaving step 1 replaces the old menu with a new one that has a single button, so the old
    // title is overwritten.
    next();
    EXPECT_EQ(wizard->step(), 2);
    EXPECT_EQ(visibleStep(), 2);
    // A new menu, its one button captioned through the editor's own box.
    EXPECT_EQ(doc().Title, "Disc Menu");
    EXPECT_EQ(own<QLineEdit>("Edit1")->text(), "Disc Menu");
    EXPECT_EQ(captions(), "Button 1");
    EXPECT_EQ(palette("Edit2")->text(), "Button 1");
    // Slid to the right edge of the screen.
    EXPECT_EQ(wizard->x(), 1024 - wizard->frameGeometry().width());

    // Typing in the wizard's title box updates the document, the palette's box and the preview's
    // title in turn.
    own<QLineEdit>("Edit1")->setText("My Disc");
    EXPECT_EQ(palette("Edit1")->text(), "My Disc");
    EXPECT_EQ(doc().Title, "My Disc");
    EXPECT_EQ(preview()->windowTitle(), "My Disc");

    // Two Next clicks pass through the picture step and land on the button step.
    next(2);
    EXPECT_EQ(visibleStep(), 4);
    // The wizard's exit box starts unticked; button 1 keeps the new menu's flag.
    EXPECT_FALSE(own<QCheckBox>("CheckBox3")->isChecked());
    EXPECT_TRUE(model::FlagOn(doc().button(1).ExitMenu));
    own<QLineEdit>("Edit3")->setText("readme.txt");
    EXPECT_EQ(doc().button(1).Command, "readme.txt");
    // Each click writes the box's state into button 1's exit flag, first 1 and then 0, replacing
    // the flag the new menu set.
    own<QCheckBox>("CheckBox3")->click();
    EXPECT_EQ(doc().button(1).ExitMenu, 1);
    own<QCheckBox>("CheckBox3")->click();
    EXPECT_EQ(doc().button(1).ExitMenu, 0);

    next();
    EXPECT_EQ(visibleStep(), 5);
    // RadioButton2 finishes the wizard, and the closing button is appended as button 2 with an
    // empty command and its exit flag set.
    own<QRadioButton>("RadioButton2")->setChecked(true);
    next();
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_EQ(captions(), "Button 1 &Close");
    EXPECT_EQ(preview()->button(2)->text(), "&Close");
    EXPECT_EQ(palette("Edit2")->text(), "&Close");
    EXPECT_TRUE(window->palettes()->findChild<QCheckBox*>("CheckBox3")->isChecked());
    EXPECT_EQ(doc().button(2).ExitMenu, 1);
    EXPECT_EQ(doc().button(2).Command, "");
    EXPECT_EQ(doc().button(1).Command, "readme.txt");
    // The tip stays at 0 because CheckBox1 was never ticked.
    EXPECT_EQ(tip(), 0);
}

// Each pass goes from the button step to step 5, chooses to add another button and returns to the
// button step holding a fresh button n.
TEST_F(MenuWizard, EachAddedButtonIsNamedInTurnUntil19LeaveRoomForClose) {
    next(3);
    // Ticks button 1's exit box before any other buttons exist, and the check after the loop shows
    // that later buttons do not disturb it.
    own<QCheckBox>("CheckBox3")->click();
    for (int n = 2; n <= 19; ++n) {
        next();
        ASSERT_TRUE(own<QRadioButton>("RadioButton1")->isEnabled()) << n;
        next();
        EXPECT_EQ(wizard->step(), 4);
        EXPECT_EQ(wizard->buttonNumber(), n);
        EXPECT_EQ(document().CurrentButton, n);
        EXPECT_EQ(doc().ButtonCount, n);
        EXPECT_EQ(doc().button(n).Caption, "Button " + std::to_string(n));
        EXPECT_EQ(own<QLineEdit>("Edit2")->text(), QString::fromStdString("Button " + std::to_string(n)));
        EXPECT_EQ(own<QLineEdit>("Edit3")->text(), "");
        EXPECT_FALSE(own<QCheckBox>("CheckBox3")->isChecked());
        // Typing renames the button being edited, not an earlier one.
        own<QLineEdit>("Edit2")->setText(QString::fromStdString("B" + std::to_string(n)));
        EXPECT_EQ(doc().button(n).Caption, "B" + std::to_string(n));
        // The palette and the preview show the button being edited.
        EXPECT_EQ(palette("Edit2")->text(), QString::fromStdString("B" + std::to_string(n)));
        EXPECT_EQ(preview()->button(n)->text(), QString::fromStdString("B" + std::to_string(n)));
        EXPECT_FALSE(preview()->button(n)->isHidden());
    }
    EXPECT_EQ(doc().button(1).Caption, "Button 1");
    EXPECT_EQ(doc().button(1).ExitMenu, 1);
    // With 19 buttons the add choice is disabled and Finish is preselected, so the appended
    // closing button makes 20 buttons.
    next();
    EXPECT_FALSE(own<QRadioButton>("RadioButton1")->isEnabled());
    EXPECT_TRUE(own<QRadioButton>("RadioButton2")->isChecked());
    next();
    EXPECT_EQ(doc().ButtonCount, 20);
    EXPECT_EQ(doc().button(19).Caption, "B19");
    EXPECT_EQ(doc().button(20).Caption, "&Close");
    EXPECT_EQ(rec->beeps(), 0);
}

// Covers every exit with the box both unticked and ticked, reopening the wizard each time.
TEST_F(MenuWizard, TheTickedBoxStopsTheWizardForEveryWayOut) {
    enum Way { Close, OpenMenu, Complete };
    for (Way way : {Close, OpenMenu, Complete})
        for (bool ticked : {false, true}) {
            window->settings().FirstUseTips[editor::kMenuWizardTip] = 0;
            // Clearing Modified keeps step 1's Next from asking about unsaved changes on the
            // Complete path.
            document().Modified = false;
            open();
            own<QCheckBox>("CheckBox1")->setChecked(ticked);
            if (way == Close) own<QPushButton>("Button2")->click();
            if (way == OpenMenu) {
                // The open-file dialog is answered as cancelled, and the wizard still ends as
                // Rejected.
                rec->chooseNextFile(std::nullopt);
                own<QPushButton>("Button3")->click();
                EXPECT_EQ(rec->fileRequests().back().request.title, "Open Menu...");
            }
            if (way == Complete) {
                next(4);
                own<QRadioButton>("RadioButton2")->setChecked(true);
                next();
            }
            EXPECT_EQ(wizard->result(), way == Complete ? QDialog::Accepted : QDialog::Rejected) << way;
            EXPECT_EQ(tip(), ticked ? 1 : 0) << way << ticked;
        }
}

// Checks that step 1's Next asks about unsaved changes and that the answer decides whether the
// menu is replaced.
TEST_F(MenuWizard, StartingTheNewMenuAsksAboutUnsavedChangesAndForgetsTheFile) {
    document().Modified = true;
    document().MenuFileName = "Old.mnf";
    document().MenuFileFolder = dir.path().string() + "/";
    doc().Title = "Old";
    // Cancel keeps the wizard on step 1 and leaves the old title in place.
    rec->answerNextMessage(platform::ResCancel);
    next();
    ASSERT_EQ(rec->shownMessages().size(), 1u);
    EXPECT_EQ(lastMessage(), "Do you want to save the changes you made to Old.mnf");
    EXPECT_EQ(wizard->step(), 1);
    EXPECT_EQ(visibleStep(), 1);
    EXPECT_EQ(doc().Title, "Old");

    // No discards the changes, starts the new menu and clears the stored file name, so the next
    // save has no name.
    rec->answerNextMessage(platform::ResNo);
    next();
    EXPECT_EQ(wizard->step(), 2);
    EXPECT_EQ(doc().Title, "Disc Menu");
    EXPECT_EQ(document().MenuFileName, "");
}

// The keyboard goes where a person types: each step's first box, never the
// Next button, and Enter is Next only once the step is filled in.
TEST_F(MenuWizard, TypingGoesIntoEachStepAndEnterGoesOnOnlyWhenTheStepIsComplete) {
    // The wizard has to be shown for focus and key events to reach its widgets.
    wizard->show();
    // Keys go to whichever widget holds focus, which is how the test checks where focus landed
    // after each step.
    auto typed = [this](const QString& keys) {
        QWidget* focus = wizard->focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, keys);
    };
    auto enter = [this] {
        QWidget* focus = wizard->focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Return);
    };
    QTest::mouseClick(own<QPushButton>("Button1"), Qt::LeftButton);
    ASSERT_EQ(wizard->step(), 2);
    EXPECT_EQ(wizard->focusWidget(), own<QLineEdit>("Edit1"));
    typed(QStringLiteral("My Spring Disc"));
    EXPECT_EQ(wizard->step(), 2);
    EXPECT_EQ(doc().Title, "My Spring Disc");

    // No title: Enter stays; with one it goes on.
    own<QLineEdit>("Edit1")->clear();
    enter();
    EXPECT_EQ(wizard->step(), 2);
    typed(QStringLiteral("Spring"));
    enter();
    ASSERT_EQ(wizard->step(), 3);
    // Step 3 puts focus on Button4, the picture Browse button, and Enter there moves on to step 4.
    EXPECT_EQ(wizard->focusWidget(), own<QPushButton>("Button4"));
    enter();
    ASSERT_EQ(wizard->step(), 4);
    EXPECT_EQ(wizard->focusWidget(), own<QLineEdit>("Edit2"));
    typed(QStringLiteral("Read me first"));
    EXPECT_EQ(doc().button(1).Caption, "Read me first");
    // Focus is moved by hand to the command box, and the backslashes are stored in the command
    // unchanged.
    own<QLineEdit>("Edit3")->setFocus();
    typed(QStringLiteral("\\docs\\Read me.txt"));
    EXPECT_EQ(doc().button(1).Command, "\\docs\\Read me.txt");
    own<QLineEdit>("Edit2")->clear();
    enter();
    EXPECT_EQ(wizard->step(), 4);
    own<QLineEdit>("Edit2")->setText("Read me");
    enter();
    ASSERT_EQ(wizard->step(), 5);
    EXPECT_EQ(wizard->focusWidget(), own<QRadioButton>("RadioButton1"));
    // Enter on step 5 with the add choice focused adds button 2 and returns to step 4. The new
    // caption is selected so that typing replaces it.
    enter();
    EXPECT_EQ(wizard->step(), 4);
    EXPECT_EQ(wizard->focusWidget(), own<QLineEdit>("Edit2"));
    EXPECT_EQ(own<QLineEdit>("Edit2")->selectedText(), "Button 2");
}

// File > Menu Wizard leaves the question to the step that replaces the menu.
TEST_F(MenuWizard, StartedFromTheFileMenuItAsksAboutUnsavedChangesOnce) {
    // The fixture's own wizard is dropped so that findChild finds only the one the File menu
    // opens.
    wizard.reset();
    window->show();
    document().Modified = true;
    document().MenuFileName = "Old.mnf";
    rec->answerNextMessage(platform::ResNo);
    // The timer fires inside the modal wizard's event loop, since triggering the action blocks
    // until the wizard closes. It clicks Next, which answers the queued No, and then Close.
    QTimer::singleShot(0, window.get(), [&] {
        TForm2* shown = window->findChild<TForm2*>();
        ASSERT_NE(shown, nullptr);
        shown->findChild<QPushButton*>("Button1")->click();
        EXPECT_EQ(shown->step(), 2);
        shown->findChild<QPushButton*>("Button2")->click();
    });
    window->findChild<QAction*>("MenuWizard1")->trigger();
    // Only one question is asked, so the menu action itself leaves the question to step 1.
    ASSERT_EQ(rec->shownMessages().size(), 1u);
    EXPECT_EQ(lastMessage(), "Do you want to save the changes you made to Old.mnf");
}

TEST_F(MenuWizard, ShowsFramesPlacedInItsPictureBox) {
    // Frames are scaled down to fit the 335 by 115 box, keeping their proportions, and centred.
    // For 670 by 115 the frame is halved to 335 by 57, with top (115 - 57) / 2 = 29. For 115 by
    // 670 the width becomes 19, with left (335 - 19) / 2 = 158. For 100 by 50 there is no scaling,
    // giving left 117 and top 32.
    const struct {
        QSize frame;
        QRect place;
    } cases[] = {
        {{100, 50}, {117, 32, 100, 50}},
        {{670, 115}, {0, 29, 335, 57}},
        {{115, 670}, {158, 0, 19, 115}},
    };
    for (const auto& c : cases) {
        model::Picture picture;
        picture.width = c.frame.width();
        picture.height = c.frame.height();
        picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0x00ff0000u);
        doc().Frames[0] = picture;
        doc().FrameCount = 1;
        wizard->ShowFrame();
        const QImage shown = own<QLabel>("MWImage")->pixmap().toImage();
        ASSERT_EQ(shown.size(), QSize(335, 115));
        const QRect r = c.place;
        // The background is sampled at the top-right corner unless that pixel is red, in which
        // case the bottom-left corner is used.
        const QRgb red = qRgb(255, 0, 0),
                   background = shown.pixel(334, 0) == red ? shown.pixel(0, 114) : shown.pixel(334, 0);
        EXPECT_EQ(shown.pixel(r.topLeft()), red);
        EXPECT_EQ(shown.pixel(r.bottomRight()), red);
        // Each neighbour outside the frame is checked only where the frame does not touch that
        // edge of the box.
        if (r.left() > 0) {
            EXPECT_EQ(shown.pixel(r.left() - 1, r.top()), background);
        }
        if (r.top() > 0) {
            EXPECT_EQ(shown.pixel(r.left(), r.top() - 1), background);
        }
        if (r.right() < 334) {
            EXPECT_EQ(shown.pixel(r.right() + 1, r.bottom()), background);
        }
        if (r.bottom() < 114) {
            EXPECT_EQ(shown.pixel(r.right(), r.bottom() + 1), background);
        }
        // Checks that the background differs from red, without which the edge checks would prove
        // nothing.
        EXPECT_NE(background, red);
    }
}

TEST_F(MenuWizard, BrowseMakesThePictureFrameOneAndKeepsItsProportions) {
    // A 200 by 100 blue bitmap lets the test check both the frame's proportions and its colour.
    const std::string path = dir.file("pics/sunset.bmp");
    std::filesystem::create_directories(dir.path() / "pics");
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "BMP"));
    // The stored image folder becomes the dialog's start folder and is then replaced by the chosen
    // picture's folder, trailing slash included.
    window->settings().ImageFolder = "/start/";
    document().CurrentFrame = 3;
    doc().ImageWidth = 270;
    doc().ImageHeight = 220;
    rec->chooseNextFile(path);
    own<QPushButton>("Button4")->click();

    ASSERT_EQ(rec->fileRequests().size(), 1u);
    const platform::FileDialogRequest& asked = rec->fileRequests()[0].request;
    EXPECT_EQ(asked.title, "Open Image...");
    EXPECT_EQ(asked.filter, "Image (*.jpg;*.jpeg;*.png;*.bmp;*.gif)|*.JPG;*.JPEG;*.PNG;*.BMP;*.GIF");
    EXPECT_EQ(asked.fileName, "");
    EXPECT_EQ(asked.folder, "/start/");
    EXPECT_EQ(window->settings().ImageFolder, dir.file("pics/"));
    EXPECT_EQ(document().CurrentFrame, 1);
    EXPECT_EQ(doc().FrameSources[0], path);
    EXPECT_EQ(doc().Frames[0].width, 200);
    EXPECT_EQ(doc().Frames[0].height, 100);
    // One snapshot for the picture, one for its lock step, where the height
    // leads: the width follows frame 1's 2:1.
    EXPECT_EQ(snapshots, 2);
    // The height of 220 leads, and the width follows frame 1's 2:1 proportion, giving 220 times 2
    // = 440.
    EXPECT_EQ(doc().ImageWidth, 440);
    EXPECT_EQ(doc().ImageHeight, 220);
    // The pixel (167, 57) is the middle of the 335 by 115 box, where the scaled frame must appear.
    EXPECT_EQ(own<QLabel>("MWImage")->pixmap().toImage().pixel(167, 57), qRgb(0, 0, 255));
}

// Checks that a cancelled browse and an unreadable file both leave frame 1 and its source
// untouched.
TEST_F(MenuWizard, BrowseCancelledOrUnreadableChangesNoFrameButStillRunsTheLockStep) {
    const model::Picture before = doc().Frames[0];
    const std::string sourceBefore = doc().FrameSources[0];
    // A cancelled dialog changes no frame but still takes the lock step's snapshot.
    rec->chooseNextFile(std::nullopt);
    own<QPushButton>("Button4")->click();
    // The lock step's snapshot alone.
    EXPECT_EQ(snapshots, 1);
    EXPECT_TRUE(rec->shownMessages().empty());

    const std::string bad = dir.file("broken.jpg");
    // A file that is not a picture is reported through a message, and frame 1 and its source stay
    // as they were.
    std::ofstream(bad) << "not a picture";
    rec->chooseNextFile(bad);
    own<QPushButton>("Button4")->click();
    EXPECT_EQ(snapshots, 2);
    // Reported by the editor's own Open Image, as from the Menu Images palette.
    EXPECT_EQ(lastMessage(), "The picture could not be read: Not a JPEG file: starts with 0x6e 0x6f");
    EXPECT_EQ(doc().Frames[0], before);
    EXPECT_EQ(doc().FrameSources[0], sourceBefore);
}

TEST_F(MenuWizard, CommandWizardFillsTheCommandAndExitBoxes) {
    next(3);
    int opened = 0;
    // As the Button Command wizard writes the current button.
    watched(*window).commandWizard = [&] {
        ++opened;
        editor::SelectedButton(document())->Command = "setup.exe";
        editor::SelectedButton(document())->ExitMenu = 1;
        document().announce(editor::DocumentPart::Buttons);
    };
    own<QPushButton>("Button5")->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(own<QLineEdit>("Edit3")->text(), "setup.exe");
    EXPECT_TRUE(own<QCheckBox>("CheckBox3")->isChecked());
    EXPECT_EQ(doc().button(1).Command, "setup.exe");
    EXPECT_EQ(doc().button(1).ExitMenu, 1);
}

// Before the first target of an unsaved menu, the wizard offers to save the
// menu in the disc's folder, so that targets are written as disc paths.
TEST_F(MenuWizard, CommandWizardOfAnUnsavedMenuOffersToSaveItFirst) {
    next(3);
    int opened = 0;
    watched(*window).commandWizard = [&] { ++opened; };
    // Yes is answered to the save offer and main.mnf is chosen in the test folder, which becomes
    // the menu's folder before the command wizard opens.
    rec->answerNextMessage(platform::ResYes);
    rec->chooseNextFile(dir.file("main.mnf"));
    own<QPushButton>("Button5")->click();
    ASSERT_FALSE(rec->shownMessages().empty());
    EXPECT_EQ(
        rec->shownMessages().front().text,
        "The menu has not been saved yet. Save it now in the folder that will hold the disc's files, so "
        "that the files the buttons open are written as the player will find them on the disc?");
    EXPECT_EQ(document().MenuFileFolder, dir.path().string() + "/");
    EXPECT_EQ(opened, 1);
    // Saved, it is not asked again.
    rec->clear();
    own<QPushButton>("Button5")->click();
    EXPECT_TRUE(rec->shownMessages().empty());
    EXPECT_EQ(opened, 2);
}

// Through the editor's windows: modal, its parent the editor's window.
TEST_F(MenuWizard, TheEditorsWindowsRunItModallyOverTheEditor) {
    wizard.reset();
    window->show();
    TForm2* seen = nullptr;
    // The timer fires inside the modal run. It checks the wizard's modality and parent, ticks the
    // do-not-show box and closes the wizard.
    QTimer::singleShot(0, window.get(), [&] {
        seen = window->findChild<TForm2*>();
        ASSERT_NE(seen, nullptr);
        EXPECT_TRUE(seen->isModal());
        EXPECT_EQ(seen->parentWidget(), window.get());
        seen->findChild<QCheckBox*>("CheckBox1")->setChecked(true);
        seen->findChild<QPushButton*>("Button2")->click();
    });
    window->session().windows().menuWizard();
    EXPECT_NE(seen, nullptr);
    // Once menuWizard() returns, no wizard remains under the window, and the ticked box has been
    // saved as tip 1.
    EXPECT_EQ(window->findChild<TForm2*>(), nullptr);
    EXPECT_EQ(tip(), 1);
}

}  // namespace
