// The Button Properties and Advanced Button Properties palettes in the
// started editor: the toolbar's and the Edit menu's commands with their
// refusals, what the boxes write into the current button, Retrieve, and the
// Updating guard keeping the editor's own filling out of the document.
#include <QAction>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "tests/editor/ButtonEditingFixture.h"

namespace {

using ButtonPalettesTest = ButtonEditingFixture;

void trigger(editor::TForm1& window, const char* item) {
    QAction* action = window.findChild<QAction*>(QString::fromLatin1(item));
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
}

}  // namespace

TEST_F(ButtonPalettesTest, StartsOnTheNewMenusButton) {
    EXPECT_EQ(document().CurrentButton, 1);
    EXPECT_EQ(box("Edit2")->text(), "&Close Menu");
    EXPECT_TRUE(check("CheckBox3")->isChecked());
    EXPECT_EQ(control<QScrollBar>("ScrollBar1")->value(), 24);
    EXPECT_EQ(control<QSpinBox>("spnButtonHeight")->value(), 24);
    EXPECT_FALSE(control<QWidget>("GroupBox1")->isEnabled());
    EXPECT_EQ(box("Edit9")->text(), "");
    const std::pair<const char*, const char*> hints[] = {
        {"ToolButton29", "Previous"},
        {"ToolButton30", "Next"},
        {"ToolButton32", "Move Up"},
        {"ToolButton33", "Move Down"},
        {"ToolButton35", "Add New Button"},
        {"ToolButton36", "Delete Button"},
        {"Edit2", "The text shown on your button"},
        {"Edit4", "The action to take when this button is clicked"},
        {"Edit3", "Advanced instructions for applications (advanced users only)"},
    };
    for (const auto& [name, hint] : hints) EXPECT_EQ(control<QWidget>(name)->toolTip(), hint) << name;
    EXPECT_FALSE(document().Modified);
}

TEST_F(ButtonPalettesTest, PreviousAndNextWrapAndShowTheButton) {
    showButtons(3, 1);
    click("ToolButton29");
    EXPECT_EQ(document().CurrentButton, 3);
    EXPECT_EQ(box("Edit2")->text(), "3");
    EXPECT_TRUE(preview()->button(3)->hasFocus());
    click("ToolButton30");
    EXPECT_EQ(document().CurrentButton, 1);
    EXPECT_EQ(box("Edit2")->text(), "1");
    // From no selection, as after an undo, Next selects button 1.
    document().CurrentButton = -1;
    click("ToolButton30");
    EXPECT_EQ(document().CurrentButton, 1);
    EXPECT_FALSE(document().Modified);
    EXPECT_EQ(captions(), "1 2 3");
}

TEST_F(ButtonPalettesTest, TwentyButtonsForAddAndPaste) {
    showButtons(19, 1);
    click("ToolButton35");
    EXPECT_EQ(doc().ButtonCount, 20);
    EXPECT_EQ(document().CurrentButton, 20);
    EXPECT_EQ(box("Edit2")->text(), "Button 20");
    EXPECT_TRUE(preview()->button(20)->isVisible());
    EXPECT_FALSE(document().Updating);
    EXPECT_EQ(snapshots, 1);

    trigger(*window, "AddButton1");
    trigger(*window, "CopyButton1");
    trigger(*window, "PasteButton1");
    EXPECT_EQ(rec->beeps(), 2);
    EXPECT_EQ(doc().ButtonCount, 20);
    EXPECT_EQ(snapshots, 1);
    EXPECT_TRUE(rec->shownMessages().empty());
    EXPECT_FALSE(document().Updating);
}

TEST_F(ButtonPalettesTest, DeleteOfButtonOneSelectsTheNewLast) {
    showButtons(3, 1);
    click("ToolButton36");
    EXPECT_EQ(captions(), "2 3");
    EXPECT_EQ(document().CurrentButton, 2);
    EXPECT_EQ(box("Edit2")->text(), "3");
    EXPECT_FALSE(preview()->button(3)->isVisible());
    EXPECT_EQ(snapshots, 1);
}

// Every refusal is the session's (its table is in the core's tests); these
// show it reaching the message box from a tool button, an Edit menu item and
// the wizard's button.
TEST_F(ButtonPalettesTest, RefusalsAreToldInWords) {
    struct Case {
        int count, current;
        const char* command;  // a tool button or an Edit menu item
        const char* message;
    };
    const Case cases[] = {
        {1, 1, "ToolButton36", "You must have at least one button on your menu."},
        {3, -1, "CutButton1", "You must first select a button."},
        {3, -1, "Button3", "You must first select a button to add the command for."},
    };
    int wizards = 0;
    watched(*window).commandWizard = [&] { ++wizards; };
    for (const Case& c : cases) {
        showButtons(c.count, c.current);
        rec->clear();
        if (window->findChild<QAction*>(QString::fromLatin1(c.command)))
            trigger(*window, c.command);
        else
            click(c.command);
        ASSERT_EQ(rec->shownMessages().size(), 1u) << c.command;
        const platform::MessageRequest& shown = rec->shownMessages()[0];
        EXPECT_EQ(shown.text, c.message) << c.command;
        EXPECT_EQ(shown.kind, platform::MsgInformation);
        EXPECT_EQ(shown.buttons, platform::BtnOK);
        EXPECT_EQ(shown.caption, "Lorikeet menu editor");
        EXPECT_EQ(doc().ButtonCount, c.count) << c.command;
        EXPECT_EQ(snapshots, 0) << c.command;
        EXPECT_FALSE(document().Modified);
    }
    EXPECT_EQ(wizards, 0);
}

TEST_F(ButtonPalettesTest, MovesBeepAtTheEndsAndCarryTheButton) {
    showButtons(3, 1);
    click("ToolButton32");
    EXPECT_EQ(rec->beeps(), 1);
    EXPECT_EQ(captions(), "1 2 3");
    click("ToolButton33");
    EXPECT_EQ(captions(), "2 1 3");
    EXPECT_EQ(document().CurrentButton, 2);
    EXPECT_EQ(box("Edit2")->text(), "1");
    EXPECT_EQ(preview()->button(2)->text(), "1");
    click("ToolButton33");
    click("ToolButton33");
    EXPECT_EQ(rec->beeps(), 2);
    EXPECT_EQ(captions(), "2 3 1");
    EXPECT_EQ(snapshots, 2);
}

TEST_F(ButtonPalettesTest, CutThenPasteMovesAButtonToTheEnd) {
    showButtons(3, 1);
    doc().button(1).Command = "setup.exe";
    trigger(*window, "CutButton1");
    EXPECT_EQ(captions(), "2 3");
    EXPECT_EQ(snapshots, 2);  // the cut's and its delete's
    trigger(*window, "PasteButton1");
    EXPECT_EQ(captions(), "2 3 1");
    EXPECT_EQ(document().CurrentButton, 3);
    EXPECT_EQ(box("Edit4")->text(), "setup.exe");
    EXPECT_EQ(preview()->button(3)->text(), "1");
    EXPECT_FALSE(document().Updating);
}

TEST_F(ButtonPalettesTest, PasteBeforeAnyCopyAddsAnEmptyButton) {
    showButtons(2, 1);
    trigger(*window, "PasteButton1");
    EXPECT_EQ(doc().ButtonCount, 3);
    EXPECT_EQ(doc().button(3), editor::ButtonClipboard::emptyButton());
    EXPECT_EQ(doc().button(3).Height, 0);
    EXPECT_EQ(box("Edit2")->text(), "");
    EXPECT_EQ(preview()->button(3)->height(), 0);
}

TEST_F(ButtonPalettesTest, EditsReachTheCurrentButtonOnly) {
    showButtons(2, 2);
    QTest::keyClicks(box("Edit2"), "x");
    QTest::keyClicks(box("Edit4"), "go.exe");
    QTest::keyClicks(box("Edit3"), "-a");
    check("CheckBox4")->click();
    check("CheckBox3")->click();
    check("CheckBox8")->click();
    const model::TMenuButton& b = doc().button(2);
    EXPECT_EQ(b.Caption, "2x");
    EXPECT_EQ(preview()->button(2)->text(), "2x");
    EXPECT_EQ(b.Command, "go.exe");
    EXPECT_EQ(b.CommandArgs, "-a");
    EXPECT_EQ(b.MinimiseMenu, 1);
    EXPECT_EQ(b.ExitMenu, 1);
    EXPECT_EQ(b.MaximiseWindow, 1);
    EXPECT_TRUE(document().Modified);
    EXPECT_EQ(captions(), "1 2x");

    // With no button selected the boxes are disabled, and nothing a person
    // could still do to them reaches a button.
    const model::TMenuDoc before = doc();
    document().CurrentButton = -1;
    document().announce(editor::DocumentPart::Buttons);
    EXPECT_FALSE(box("Edit2")->isEnabled());
    QTest::keyClicks(box("Edit2"), "y");
    check("CheckBox3")->click();
    control<QScrollBar>("ScrollBar1")->setValue(60);
    check("CheckBox2")->click();
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(doc().button(i), before.button(i)) << i;
}

// They are edits of the menu file like any other: unsaved work, though no
// undo step.
TEST_F(ButtonPalettesTest, HeightAndDividerRedrawAndCountAsUnsavedWork) {
    showButtons(2, 1);
    control<QScrollBar>("ScrollBar1")->setValue(40);
    EXPECT_EQ(control<QSpinBox>("spnButtonHeight")->value(), 40);
    EXPECT_EQ(doc().button(1).Height, 40);
    EXPECT_EQ(preview()->button(1)->height(), 40);
    check("CheckBox2")->click();
    EXPECT_EQ(doc().button(1).DividerAfter, 1);
    EXPECT_TRUE(preview()->divider(1)->isVisible());
    check("CheckBox2")->click();
    EXPECT_FALSE(preview()->divider(1)->isVisible());
    EXPECT_TRUE(document().Modified);
    EXPECT_EQ(snapshots, 0);
    document().Modified = false;

    // Set All Heights and Set as Default take the bar's position.
    control<QScrollBar>("ScrollBar1")->setValue(32);
    document().Modified = false;
    click("Button1");
    EXPECT_EQ(doc().button(2).Height, 32);
    EXPECT_EQ(preview()->button(2)->height(), 32);
    EXPECT_TRUE(document().Modified);
    click("Button2");
    EXPECT_EQ(document().DefaultHeight, 32);
    click("ToolButton35");
    EXPECT_EQ(doc().button(3).Height, 32);
    EXPECT_EQ(control<QScrollBar>("ScrollBar1")->value(), 32);
}

// Filling the controls fires their change signals; Updating keeps it out of
// the document, while the height number and the viewer group still follow.
TEST_F(ButtonPalettesTest, ShowingAButtonNeverChangesTheDocument) {
    showButtons(2, 1);
    model::TMenuButton& b = doc().button(2);
    b.Command = "docs\\guide.pdf";
    b.MinimiseMenu = 5;  // any non-zero value reads as true
    b.NeedsViewer = 1;
    b.ViewerName = "Acme";
    b.ViewerVersion = "6.0";
    b.ViewerOrAbove = 1;
    b.Height = 60;
    b.DividerAfter = 2;  // only 1 draws a divider
    const model::TMenuDoc before = doc();
    preview()->button(2)->setFocus();
    QTest::mousePress(preview()->button(2), Qt::LeftButton);
    QTest::mouseRelease(preview()->button(2), Qt::LeftButton);

    EXPECT_EQ(document().CurrentButton, 2);
    EXPECT_TRUE(check("CheckBox4")->isChecked());
    EXPECT_TRUE(check("CheckBox5")->isChecked());
    EXPECT_TRUE(control<QWidget>("GroupBox1")->isEnabled());
    EXPECT_EQ(box("Edit9")->text(), "Acme");
    EXPECT_EQ(box("Edit11")->text(), "6.0");
    EXPECT_FALSE(check("CheckBox2")->isChecked());
    EXPECT_EQ(control<QSpinBox>("spnButtonHeight")->value(), 60);
    EXPECT_TRUE(rec->executableRequests().empty());  // no Retrieve while filling
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(doc().button(i), before.button(i)) << i;
    EXPECT_FALSE(document().Modified);
    EXPECT_FALSE(document().Updating);

    // With no button selected the boxes empty and the bar shows the default.
    document().CurrentButton = 0;
    document().announce(editor::DocumentPart::Buttons);
    EXPECT_EQ(box("Edit2")->text(), "");
    EXPECT_FALSE(check("CheckBox5")->isChecked());
    EXPECT_EQ(control<QScrollBar>("ScrollBar1")->value(), document().DefaultHeight);
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(doc().button(i), before.button(i)) << i;
}

TEST_F(ButtonPalettesTest, RetrieveNamesTheProgramThatOpensTheFile) {
    showButtons(1, 1);
    // The file as the player finds it on the disc: from the menu's folder,
    // without regard to letter case.
    const std::string disc = dir.file("spring") + "/";
    std::filesystem::create_directories(disc + "docs");
    std::ofstream(disc + "docs/Guide.pdf") << "%PDF-1.4";
    document().MenuFileFolder = disc;
    const std::string guide = disc + "docs/Guide.pdf";
    QTest::keyClicks(box("Edit4"), "\\Docs\\Guide.pdf");

    // Nothing opens the file.
    check("CheckBox5")->click();
    ASSERT_EQ(rec->executableRequests().size(), 1u);
    EXPECT_EQ(rec->executableRequests()[0].file, guide);
    EXPECT_EQ(rec->executableRequests()[0].folder, disc + "docs/");
    EXPECT_TRUE(control<QWidget>("GroupBox1")->isEnabled());
    EXPECT_EQ(box("Edit9")->text(), "No Viewer Found");
    EXPECT_EQ(box("Edit11")->text(), "N/A");
    EXPECT_FALSE(check("CheckBox6")->isChecked());
    EXPECT_EQ(doc().button(1).NeedsViewer, 1);
    EXPECT_EQ(doc().button(1).ViewerName, "No Viewer Found");

    // A program with a known version record.
    rec->setExecutable(guide, "/opt/acme/bin/acmeread");
    platform::VersionRecord record;
    record.productName = "Acme PDF Reader";
    record.fileVersion = "6.2.1.0";
    record.major = 6, record.minor = 2, record.release = 1;
    rec->setVersionRecord("/opt/acme/bin/acmeread", record);
    check("CheckBox6")->click();
    click("Button4");
    EXPECT_EQ(box("Edit9")->text(), "Acme PDF");
    EXPECT_EQ(box("Edit11")->text(), "6.2");
    EXPECT_TRUE(check("CheckBox6")->isChecked());
    EXPECT_EQ(doc().button(1).ViewerName, "Acme PDF");
    EXPECT_EQ(doc().button(1).ViewerVersion, "6.2");

    // A desktop entry no package owns: a name, no version.
    record.fileVersion.clear();
    rec->setVersionRecord("/opt/acme/bin/acmeread", record);
    click("Button4");
    EXPECT_EQ(box("Edit9")->text(), "Acme PDF");
    EXPECT_EQ(box("Edit11")->text(), "");

    // Clearing the box puts "N/A" in both.
    check("CheckBox5")->click();
    EXPECT_FALSE(control<QWidget>("GroupBox1")->isEnabled());
    EXPECT_EQ(box("Edit9")->text(), "N/A");
    EXPECT_EQ(box("Edit11")->text(), "N/A");
    EXPECT_EQ(doc().button(1).NeedsViewer, 0);
    EXPECT_EQ(doc().button(1).ViewerVersion, "N/A");
    EXPECT_TRUE(document().Modified);
}

TEST_F(ButtonPalettesTest, WizardAndQuickInfo) {
    int wizards = 0;
    watched(*window).commandWizard = [&] { ++wizards; };
    click("Button3");
    EXPECT_EQ(wizards, 1);
    QTest::mouseClick(control<QLabel>("Label23"), Qt::LeftButton);
    EXPECT_EQ(lastMessage(),
              "Typical use DOES NOT require any use of Commandline Arguments.\r\r"
              "Use %CD% to indicate the CD drive, such that G:\\dir\\doc.ext would be %CD%:\\dir\\doc.ext\r"
              " Please note the retention of the colon sign (:) in the argument above.\r\r"
              "See Help for full instructions (Press F1 after you click OK below)");
}
