// The Button Command wizard on the real editor: it writes the selected
// button, and the button palette shows what it wrote.
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "editor/palettes/PaletteControls.h"
#include "editor/wizards/frmbtnwiz.h"
#include "model/AnsiText.h"
#include "model/mdlfilebin.h"
#include "tests/editor/ButtonEditingFixture.h"
#include "tests/support/ProgramValues.h"

namespace {

// Runs on a menu of two buttons with button 2 selected. Button 1 stays untouched to show that
// writes reach only the current button.
class CommandWizardTest : public ButtonEditingFixture {
protected:
    void SetUp() override {
        ButtonEditingFixture::SetUp();
        showButtons(2, 2);
    }

    // MenuFileFolder is set from discFolder on every open, and discFolder starts empty, which
    // stands for an unsaved menu. A second open replaces the previous wizard, and the unique_ptr
    // destroys the old one.
    void open() {
        document().MenuFileFolder = discFolder;
        wizard = std::make_unique<editor::TfrmBtnWizCls>(document(), window.get());
    }

    // Like the fixture's control, but searches the wizard rather than the main window.
    template <typename T>
    T* part(const QString& name) const {
        T* found = wizard->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    void press(const QString& name) { part<QAbstractButton>(name)->click(); }
    // Command2001 is Next, and it becomes Finish on the last page; Command2000 is Back.
    void next() { press(QStringLiteral("Command2001")); }
    void back() { press(QStringLiteral("Command2000")); }
    std::string nextCaption() const {
        return part<QPushButton>(QStringLiteral("Command2001"))->text().toStdString();
    }
    // The one page shown, by its caption.
    std::string page() const {
        // Joins the titles of every group box visible relative to the wizard, so two visible pages
        // would fail the comparison. isVisibleTo works even while the wizard is not shown.
        std::string shown;
        for (QGroupBox* box : wizard->findChildren<QGroupBox*>())
            if (box->isVisibleTo(wizard.get())) shown += box->title().toStdString();
        return shown;
    }

    // Rebuilt by each open.
    std::unique_ptr<editor::TfrmBtnWizCls> wizard;
    std::string discFolder;
    // The advice message's caption is checked against this title.
    testsupport::ScopedProgramValues title{testsupport::withTitle("Lorikeet Menu Editor")};
};

TEST_F(CommandWizardTest, EveryActionWritesItsCommandAndFlags) {
    // action picks radio button Option1000 plus the number, and menuAction picks Option2000 plus
    // the number. Every text field is filled in every case, so fields that do not belong to the
    // chosen action are shown to be ignored.
    struct Case {
        int action;
        const char* target;
        const char* address;
        const char* message;
        const char* subject;
        int menuAction;
        bool maximise;
        std::vector<std::string> pages;  // shown after each Next but the last
        std::string command;
        int exit, minimise;
        bool advice;
    };
    // Worked rows: a folder target "\\Docs" is written with a trailing backslash. A sub-menu name
    // "Help" becomes "Help.mnf" and skips Step 2. The exit action writes an empty command even
    // with text in the target and address fields. Both line-break forms in a message become one
    // marker each. Only the first three actions show the advice.
    const Case cases[] = {
        {0,
         "\\Docs\\Guide.pdf",
         "",
         "",
         "",
         0,
         false,
         {"Step 2 - Menu Action", "Step 3 - Button Target"},
         "\\Docs\\Guide.pdf",
         0,
         0,
         true},
        {1,
         "\\bin\\run.exe",
         "",
         "",
         "",
         1,
         true,
         {"Step 2 - Menu Action", "Step 3 - Button Target"},
         "\\bin\\run.exe",
         0,
         1,
         true},
        {2,
         "\\Docs",
         "",
         "",
         "",
         2,
         false,
         {"Step 2 - Menu Action", "Step 3 - Button Target"},
         "\\Docs\\",
         1,
         0,
         true},
        {3,
         "",
         "https://example.com/",
         "",
         "",
         0,
         false,
         {"Step 2 - Menu Action", "Step 3 - Internet Address"},
         "https://example.com/",
         0,
         0,
         false},
        {4, "Help", "", "", "", 0, false, {"Step 3 - Button Target"}, "Help.mnf", 0, 0, false},
        {5,
         "",
         "",
         "one\ntwo\r\nthree",
         "",
         0,
         false,
         {"Step 2 - Menu Action", "Step 3 - Message Content"},
         "$one\xB6two\xB6three",
         0,
         0,
         false},
        {6, "", "", "", "", 1, false, {"Step 2 - Menu Action"}, "*", 0, 1, false},
        {7, "x", "y", "", "", 2, false, {"Step 2 - Menu Action"}, "", 1, 0, false},
        {8,
         "",
         "me@example.com",
         "",
         "",
         0,
         false,
         {"Step 2 - Menu Action", "Step 3 - Email Details"},
         "mailto:me@example.com",
         0,
         0,
         false},
        {8,
         "",
         "me@example.com",
         "",
         "Hi there",
         0,
         false,
         {"Step 2 - Menu Action", "Step 3 - Email Details"},
         "mailto:me@example.com?Subject=Hi there",
         0,
         0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Arguments are set to "kept" to show that no action of the wizard touches them. The
        // announcement refreshes the palette, and clearing drops the previous case's messages.
        doc().button(2).CommandArgs = "kept";
        document().announce(editor::DocumentPart::Buttons);
        rec->clear();
        open();
        press(QStringLiteral("Option%1").arg(1000 + c.action));
        part<QLineEdit>(QStringLiteral("Text1"))->setText(QString::fromLatin1(c.target));
        part<QLineEdit>(QStringLiteral("Text2"))->setText(QString::fromLatin1(c.address));
        part<QPlainTextEdit>(QStringLiteral("Text3"))->setPlainText(QString::fromLatin1(c.message));
        part<QLineEdit>(QStringLiteral("Text4"))->setText(QString::fromLatin1(c.subject));
        part<QRadioButton>(QStringLiteral("Option%1").arg(2000 + c.menuAction))->setChecked(true);
        part<QCheckBox>(QStringLiteral("Check1"))->setChecked(c.maximise);
        // Each Next but the last must land on the listed page.
        for (const std::string& shown : c.pages) {
            next();
            EXPECT_EQ(page(), shown);
        }
        // Zero means the dialog has not finished yet.
        EXPECT_EQ(wizard->result(), 0);
        // This last press acts as Finish.
        next();
        EXPECT_EQ(wizard->result(), QDialog::Accepted);
        const model::TMenuButton& b = doc().button(2);
        EXPECT_EQ(b.Command, c.command);
        EXPECT_EQ(b.CommandArgs, "kept");
        EXPECT_EQ(b.ExitMenu, c.exit);
        EXPECT_EQ(b.MinimiseMenu, c.minimise);
        EXPECT_EQ(b.MaximiseWindow, c.maximise ? 1 : 0);
        EXPECT_EQ(doc().button(1).Command, "");
        EXPECT_TRUE(document().Modified);
        // The palette shows what was written.
        EXPECT_EQ(box("Edit4")->text(), editor::screenText(c.command));
        EXPECT_EQ(check("CheckBox3")->isChecked(), c.exit == 1);
        EXPECT_EQ(check("CheckBox4")->isChecked(), c.minimise == 1);
        EXPECT_EQ(check("CheckBox8")->isChecked(), c.maximise);
        // Cleared so the next case's Modified check proves its own write.
        document().Modified = false;
        if (c.advice) {
            ASSERT_EQ(rec->shownMessages().size(), 1u);
            EXPECT_EQ(
                rec->shownMessages()[0].text,
                "The Command Wizard has now filled out the command parameters for you.\r\rIf you plan to "
                "move the files when you write the CD, you should adjust any\rpaths in the command now.");
            EXPECT_EQ(rec->shownMessages()[0].kind, platform::MsgInformation);
            EXPECT_EQ(rec->shownMessages()[0].caption, "Lorikeet Menu Editor");
        } else {
            EXPECT_TRUE(rec->shownMessages().empty());
        }
    }
}

// The palette shows a long command cut; the button keeps it whole.
TEST_F(CommandWizardTest, ALongMessageIsWrittenWhole) {
    // One hundred characters more than the palette can show.
    const std::string message(model::kMaxShownCharacters + 100, 'm');
    open();
    press(QStringLiteral("Option1005"));
    part<QPlainTextEdit>(QStringLiteral("Text3"))->setPlainText(QString::fromStdString(message));
    // Step 1 to 2, Step 2 to 3, then Finish.
    for (int page = 0; page < 3; ++page) next();
    ASSERT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_EQ(doc().button(2).Command, "$" + message);
    EXPECT_EQ(box("Edit4")->text(), editor::screenText("$" + message));
}

TEST_F(CommandWizardTest, PagesLabelsAndTheSubMenuSkip) {
    open();
    EXPECT_EQ(wizard->windowTitle().toStdString(), "Button Command Wizard");
    EXPECT_TRUE(wizard->windowFlags() & Qt::Tool);
    EXPECT_EQ(page(), "Step 1 - Button Action");
    EXPECT_TRUE(part<QRadioButton>(QStringLiteral("Option1000"))->isChecked());
    EXPECT_EQ(part<QRadioButton>(QStringLiteral("Option1002"))->text().toStdString(),
              "Open a folder in the file manager.");
    // Back is disabled on the first page.
    EXPECT_FALSE(part<QPushButton>(QStringLiteral("Command2000"))->isEnabled());
    EXPECT_EQ(nextCaption(), "&Next >>");

    // The sub-menu action goes straight from Step 1 to Step 3, so Next is already Finish there.
    press(QStringLiteral("Option1004"));
    next();
    EXPECT_EQ(page(), "Step 3 - Button Target");
    EXPECT_EQ(part<QLabel>(QStringLiteral("Label3"))->text().toStdString(),
              "Locate the menu you would like Lorikeet to open below:");
    EXPECT_EQ(nextCaption(), "&Finish");
    EXPECT_TRUE(part<QPushButton>(QStringLiteral("Command2000"))->isEnabled());
    back();
    EXPECT_EQ(page(), "Step 1 - Button Action");
    EXPECT_FALSE(part<QPushButton>(QStringLiteral("Command2000"))->isEnabled());
    EXPECT_EQ(nextCaption(), "&Next >>");

    // The e-mail labels replace the address labels, and back again.
    press(QStringLiteral("Option1008"));
    // The e-mail action shows its own labels and the subject box and hides the address labels;
    // choosing the address action reverses that.
    for (const char* name : {"Label4003", "Label4004"})
        EXPECT_FALSE(part<QLabel>(QLatin1String(name))->isHidden()) << name;
    EXPECT_FALSE(part<QLineEdit>(QStringLiteral("Text4"))->isHidden());
    EXPECT_TRUE(part<QLabel>(QStringLiteral("Label4000"))->isHidden());
    press(QStringLiteral("Option1003"));
    EXPECT_TRUE(part<QLineEdit>(QStringLiteral("Text4"))->isHidden());
    EXPECT_FALSE(part<QLabel>(QStringLiteral("Label4000"))->isHidden());
    EXPECT_EQ(part<QLabel>(QStringLiteral("Label4001"))->text().toStdString(),
              "Include the full path to the page you wish to be opened,\ne.g. "
              "https://www.example.com/products/index.html");

    // The exit action makes Finish available from the first page. Command1 then closes the wizard
    // as Rejected, and nothing is written.
    press(QStringLiteral("Option1009"));
    EXPECT_EQ(nextCaption(), "&Finish");
    press(QStringLiteral("Command1"));
    EXPECT_EQ(wizard->result(), QDialog::Rejected);
    EXPECT_EQ(doc().button(2).Command, "");
}

// Finish on the exit action still closes as Rejected. It clears the command, arguments and
// minimise flag, sets exit, and shows no advice.
TEST_F(CommandWizardTest, TheExitButtonShortcut) {
    doc().button(2).Command = "old.pdf";
    doc().button(2).CommandArgs = "-x";
    doc().button(2).MinimiseMenu = 1;
    document().announce(editor::DocumentPart::Buttons);
    open();
    press(QStringLiteral("Option1009"));
    next();
    EXPECT_EQ(wizard->result(), QDialog::Rejected);
    const model::TMenuButton& b = doc().button(2);
    EXPECT_EQ(b.Command, "");
    EXPECT_EQ(b.CommandArgs, "");
    EXPECT_EQ(b.ExitMenu, 1);
    EXPECT_EQ(b.MinimiseMenu, 0);
    EXPECT_TRUE(rec->shownMessages().empty());
}

// Paths are written as the player finds them on the disc: from the folder of
// the menu, where the disc's files are gathered.
TEST_F(CommandWizardTest, BrowseWritesThePathFromTheMenusFolder) {
    rec->setMountPoint("/");
    const std::string offDisc =
        "This file is not in the folder of the menu, where the files of the disc are gathered, so the "
        "player will not find it on the disc. Copy it into that folder (or a folder inside it) and "
        "choose it again.";
    const std::string unsaved =
        "The menu has not been saved yet, so the folder where the files of the disc are gathered is not "
        "known, and the full path of the file was written. Save the menu in that folder first, then "
        "choose the file again.";
    // A chosen value of nullopt stands for a cancelled dialog, which leaves the pre-filled "typed"
    // in place.
    struct Case {
        const char* menuFolder;
        int action;
        bool folder;
        std::optional<std::string> chosen;
        const char* title;
        const char* filter;
        const char* text1;
        std::string message;
    };
    // Worked rows: the menu folder itself gives "\\". A sibling "springtime" folder is refused
    // even though it shares the text prefix, so the test is by folder and not by string. With no
    // menu folder, the full path is written with backslashes, together with the unsaved message. A
    // sub-menu gives only the file name.
    const Case cases[] = {
        {"/srv/discs/spring/", 0, false, std::string("/srv/discs/spring/docs/Catalogue.pdf"),
         "Open Target File", "All Files (*.*)|*.*", "\\docs\\Catalogue.pdf", ""},
        {"/srv/discs/spring/", 1, false, std::string("/srv/discs/spring/Run.exe"), "Open Target Application",
         "Applications (*.exe)|*.EXE", "\\Run.exe", ""},
        {"/srv/discs/spring/", 2, true, std::string("/srv/discs/spring/docs"), "Open Target Folder", "",
         "\\docs", ""},
        {"/srv/discs/spring/", 2, true, std::string("/srv/discs/spring"), "Open Target Folder", "", "\\", ""},
        {"/srv/discs/spring/", 0, false, std::string("/srv/discs/springtime/a.pdf"), "Open Target File",
         "All Files (*.*)|*.*", "\\srv\\discs\\springtime\\a.pdf", offDisc},
        {"/srv/discs/spring/", 2, true, std::string("/home/ann"), "Open Target Folder", "", "\\home\\ann",
         offDisc},
        {"", 0, false, std::string("/home/ann/Catalogue.pdf"), "Open Target File", "All Files (*.*)|*.*",
         "\\home\\ann\\Catalogue.pdf", unsaved},
        {"/srv/discs/spring/", 4, false, std::string("/home/ann/menus/Help.mnf"), "Open Target Menu",
         "Lorikeet Menu (*.mnf)|*.MNF", "Help.mnf", ""},
        {"/srv/discs/spring/", 0, false, std::nullopt, "Open Target File", "All Files (*.*)|*.*", "typed",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text1);
        discFolder = c.menuFolder;
        open();
        rec->clear();
        // Counted after the clear and compared as a difference, so the check holds whether or not
        // clearing empties the folder requests.
        const std::size_t foldersAsked = rec->folderRequests().size();
        press(QStringLiteral("Option%1").arg(1000 + c.action));
        // Pre-filled so the cancelled case can show that the box is left as it was.
        part<QLineEdit>(QStringLiteral("Text1"))->setText(QStringLiteral("typed"));
        if (c.folder)
            rec->chooseNextFolder(c.chosen);
        else
            rec->chooseNextFile(c.chosen);
        press(QStringLiteral("Button1"));
        EXPECT_EQ(part<QLineEdit>(QStringLiteral("Text1"))->text().toStdString(), c.text1);
        if (c.folder) {
            ASSERT_EQ(rec->folderRequests().size(), foldersAsked + 1);
            EXPECT_EQ(rec->folderRequests().back().title, c.title);
            EXPECT_EQ(rec->folderRequests().back().folder, c.menuFolder);
        } else {
            // Only one file request is expected per case, counted from the clear above.
            ASSERT_EQ(rec->fileRequests().size(), 1u);
            EXPECT_FALSE(rec->fileRequests()[0].save);
            EXPECT_EQ(rec->fileRequests()[0].request.title, c.title);
            EXPECT_EQ(rec->fileRequests()[0].request.filter, c.filter);
            EXPECT_TRUE(rec->fileRequests()[0].request.fileMustExist);
            EXPECT_EQ(rec->fileRequests()[0].request.folder, c.menuFolder);
        }
        if (c.message.empty()) {
            EXPECT_TRUE(rec->shownMessages().empty());
        } else {
            ASSERT_EQ(rec->shownMessages().size(), 1u);
            EXPECT_EQ(rec->shownMessages()[0].text, c.message);
            EXPECT_EQ(rec->shownMessages()[0].kind, platform::MsgInformation);
        }
    }
}

// A menu reached through a link is still the menu's folder.
TEST_F(CommandWizardTest, BrowseKnowsTheMenusFolderUnderAnotherName) {
    // The menu folder is named through the link, while the chosen file is named by its real path;
    // the written path is still relative to the menu's folder.
    std::filesystem::create_directories(dir.path() / "disc" / "docs");
    std::filesystem::create_directory_symlink(dir.path() / "disc", dir.path() / "link");
    discFolder = dir.file("link") + "/";
    open();
    rec->chooseNextFile(dir.file("disc/docs/a.pdf"));
    press(QStringLiteral("Button1"));
    EXPECT_EQ(part<QLineEdit>(QStringLiteral("Text1"))->text().toStdString(), "\\docs\\a.pdf");
    EXPECT_TRUE(rec->shownMessages().empty());
}

// The page of the target takes the typing; an empty sub-menu name is refused
// rather than written as ".mnf".
TEST_F(CommandWizardTest, TheTargetTakesTheTypingAndAnEmptyMenuNameIsRefused) {
    doc().button(2).Command = "old.pdf";
    document().announce(editor::DocumentPart::Buttons);
    open();
    // The wizard must be shown for focus to move, which the focus checks below need.
    wizard->show();
    press(QStringLiteral("Option1004"));
    QTest::mouseClick(part<QPushButton>(QStringLiteral("Command2001")), Qt::LeftButton);
    ASSERT_EQ(page(), "Step 3 - Button Target");
    auto* text1 = part<QLineEdit>(QStringLiteral("Text1"));
    EXPECT_EQ(wizard->focusWidget(), text1);
    // Enter does not finish an empty name; Finish says why.
    QTest::keyClick(text1, Qt::Key_Return);
    EXPECT_EQ(wizard->result(), 0);
    EXPECT_TRUE(rec->shownMessages().empty());
    rec->clear();
    // Spaces around the bare extension count as an empty name. It is refused with a message, the
    // wizard stays on the page, and the old command is kept.
    text1->setText(QStringLiteral("  .mnf"));
    next();
    EXPECT_EQ(wizard->result(), 0);
    EXPECT_EQ(page(), "Step 3 - Button Target");
    ASSERT_EQ(rec->shownMessages().size(), 1u);
    EXPECT_EQ(rec->shownMessages()[0].text,
              "Please type the name of the menu this button opens, or click Browse... to choose it.");
    EXPECT_EQ(doc().button(2).Command, "old.pdf");

    text1->clear();
    // Typing into the focus widget proves that Text1 took the focus.
    QTest::keyClicks(wizard->focusWidget(), QStringLiteral("Help and Support"));
    EXPECT_EQ(text1->text(), "Help and Support");
    QTest::keyClick(text1, Qt::Key_Return);
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_EQ(doc().button(2).Command, "Help and Support.mnf");
}

TEST_F(CommandWizardTest, ThePalettesWizardButtonOpensIt) {
    document().MenuFileFolder = "/srv/discs/spring/";
    std::string title = "not shown", browsed;
    // The palette's button opens the wizard modally. This zero-delay timer runs inside that modal
    // loop, where the active modal widget is the wizard. If nothing modal is open, the title stays
    // "not shown" and the checks below fail.
    QTimer::singleShot(0, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        if (!shown) return;
        title = shown->windowTitle().toStdString();
        // It knows the menu's folder.
        rec->chooseNextFile("/srv/discs/spring/docs/a.pdf");
        shown->findChild<QAbstractButton*>(QStringLiteral("Button1"))->click();
        browsed = shown->findChild<QLineEdit*>(QStringLiteral("Text1"))->text().toStdString();
        // Option1006, then Next to Step 2, then Finish, which writes "*".
        shown->findChild<QAbstractButton*>(QStringLiteral("Option1006"))->click();
        shown->findChild<QAbstractButton*>(QStringLiteral("Command2001"))->click();
        shown->findChild<QAbstractButton*>(QStringLiteral("Command2001"))->click();
    });
    click("Button3");
    EXPECT_EQ(title, "Button Command Wizard");
    EXPECT_EQ(browsed, "\\docs\\a.pdf");
    EXPECT_EQ(doc().button(2).Command, "*");
    EXPECT_EQ(box("Edit4")->text().toStdString(), "*");
}

}  // namespace
