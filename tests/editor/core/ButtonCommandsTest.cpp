// The button commands as plain functions of the document: selection that
// wraps, the limits of 1 and 20 buttons checked before and after the undo
// snapshot, and what Cut, Copy and Paste carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/core/ButtonCommands.h"
#include "editor/core/EditorDocument.h"
#include "tests/editor/core/NumberedButtons.h"

using editor::ButtonRefusal;

namespace {

using testsupport::captions;
using testsupport::makeButtons;

}  // namespace

// Both commands wrap within 1..count. From no selection, Previous lands on the last button and
// Next on the first, and with one button both stay on it.
TEST(ButtonSelection, PreviousAndNextWrap) {
    struct Case {
        int count, current;
        int previous, next;
    };
    const Case cases[] = {
        {3, 1, 3, 2},  {3, 3, 2, 1}, {3, 2, 1, 3}, {1, 1, 1, 1}, {3, 0, 3, 1},  // none yet
        {3, -1, 3, 1},                                                          // none after an undo
        {3, 7, 3, 1},  // past the end: treated as none
    };
    for (const Case& c : cases) {
        editor::EditorDocument d;
        makeButtons(d, c.count, c.current);
        editor::PreviousButton(d);
        EXPECT_EQ(d.CurrentButton, c.previous) << c.count << "/" << c.current;
        // PreviousButton changed the selection, so it is set back before Next is tried from the
        // same start.
        d.CurrentButton = c.current;
        editor::NextButton(d);
        EXPECT_EQ(d.CurrentButton, c.next) << c.count << "/" << c.current;
    }
}

// The captureless generic lambdas convert to this single function-pointer type, so commands with
// different parameters can share one table. CopyButton takes no snapshot, so its wrapper ignores
// that argument.
TEST(ButtonCommands, RefusalsLeaveTheMenuUnchangedAndTakeNoSnapshot) {
    using Command =
        ButtonRefusal (*)(editor::EditorDocument&, editor::ButtonClipboard&, const editor::Snapshot&);
    const Command moveUp = [](auto& d, auto&, auto& s) { return editor::MoveButtonUp(d, s); };
    const Command moveDown = [](auto& d, auto&, auto& s) { return editor::MoveButtonDown(d, s); };
    const Command add = [](auto& d, auto&, auto& s) { return editor::AddButton(d, s); };
    const Command remove = [](auto& d, auto&, auto& s) { return editor::DeleteButton(d, s); };
    const Command cut = [](auto& d, auto& c, auto& s) { return editor::CutButton(d, c, s); };
    const Command copy = [](auto& d, auto& c, auto&) { return editor::CopyButton(d, c); };
    const Command paste = [](auto& d, auto& c, auto& s) { return editor::PasteButton(d, c, s); };
    struct Case {
        const char* name;
        Command command;
        int count, current;
        ButtonRefusal refusal;
    };
    // No selection (0 or -1) gets a text naming the action. A selection at the edge or past the
    // last button, or a menu already holding 20, only beeps. Deleting or cutting the only button
    // is refused with LastButton.
    const Case cases[] = {
        {"move up, none", moveUp, 3, 0, ButtonRefusal::NoButtonToMove},
        {"move up, first", moveUp, 3, 1, ButtonRefusal::Beep},
        {"move down, none", moveDown, 3, -1, ButtonRefusal::NoButtonToMove},
        {"move down, last", moveDown, 3, 3, ButtonRefusal::Beep},
        {"move down, past the last", moveDown, 3, 5, ButtonRefusal::Beep},
        {"add, 20", add, 20, 1, ButtonRefusal::Beep},
        {"delete, none", remove, 3, -1, ButtonRefusal::NoButtonToDelete},
        {"delete, only", remove, 1, 1, ButtonRefusal::LastButton},
        {"cut, none", cut, 3, 0, ButtonRefusal::NoButton},
        {"cut, only", cut, 1, 1, ButtonRefusal::LastButton},
        {"copy, none", copy, 3, -1, ButtonRefusal::NoButton},
        {"paste, 20", paste, 20, 4, ButtonRefusal::Beep},
    };
    for (const Case& c : cases) {
        editor::EditorDocument d;
        makeButtons(d, c.count, c.current);
        const std::string before = captions(d);
        editor::ButtonClipboard clipboard;
        int snapshots = 0;
        // The snapshot callable only counts its calls, so a snapshot taken before a refusal would
        // show as a non-zero count.
        EXPECT_EQ(c.command(d, clipboard, [&] { ++snapshots; }), c.refusal) << c.name;
        EXPECT_EQ(captions(d), before) << c.name;
        EXPECT_EQ(d.CurrentButton, c.current) << c.name;
        EXPECT_EQ(snapshots, 0) << c.name;
        // The clipboard still holds its empty button, so a refused command copied nothing into it.
        EXPECT_EQ(clipboard.button, editor::ButtonClipboard::emptyButton()) << c.name;
    }
    EXPECT_STREQ(editor::RefusalText(ButtonRefusal::NoButtonToMove),
                 "You must first select a button to move.");
    EXPECT_STREQ(editor::RefusalText(ButtonRefusal::NoButtonToDelete),
                 "You must first select a button to delete.");
    EXPECT_STREQ(editor::RefusalText(ButtonRefusal::NoButton), "You must first select a button.");
    EXPECT_STREQ(editor::RefusalText(ButtonRefusal::LastButton),
                 "You must have at least one button on your menu.");
    EXPECT_STREQ(editor::RefusalText(ButtonRefusal::NoButtonForWizard),
                 "You must first select a button to add the command for.");
}

// One counter is shared by five changes (up, down, add and two deletes), and each must take
// exactly one snapshot.
TEST(ButtonCommands, MovesAddsAndDeletesWithOneSnapshotEach) {
    editor::EditorDocument d;
    makeButtons(d, 3, 2);
    d.doc.button(2).Height = 40;
    // DefaultHeight is what the added button gets, checked against AddedButton(4, 30) below.
    d.DefaultHeight = 30;
    int snapshots = 0;
    const editor::Snapshot count = [&] { ++snapshots; };

    EXPECT_EQ(editor::MoveButtonUp(d, count), ButtonRefusal::None);
    // Moving button 2 up swaps it with button 1, and the selection follows it to place 1.
    EXPECT_EQ(captions(d), "2 1 3");
    EXPECT_EQ(d.CurrentButton, 1);          // the moved button stays current
    EXPECT_EQ(d.doc.button(1).Height, 40);  // every field moves with it
    EXPECT_EQ(editor::MoveButtonDown(d, count), ButtonRefusal::None);
    EXPECT_EQ(captions(d), "1 2 3");
    EXPECT_EQ(d.CurrentButton, 2);

    EXPECT_EQ(editor::AddButton(d, count), ButtonRefusal::None);
    EXPECT_EQ(captions(d), "1 2 3 Button 4");
    EXPECT_EQ(d.CurrentButton, 4);
    // The added button is exactly what model::AddedButton builds for place 4 and the default
    // height 30, caption Button 4 included.
    EXPECT_EQ(d.doc.button(4), model::AddedButton(4, 30));

    // Deleting button 1 of four selects the new last one, the former 4.
    d.CurrentButton = 1;
    EXPECT_EQ(editor::DeleteButton(d, count), ButtonRefusal::None);
    EXPECT_EQ(captions(d), "2 3 Button 4");
    EXPECT_EQ(d.CurrentButton, 3);
    // Deleting a middle button selects the one before it.
    d.CurrentButton = 2;
    EXPECT_EQ(editor::DeleteButton(d, count), ButtonRefusal::None);
    EXPECT_EQ(captions(d), "2 Button 4");
    EXPECT_EQ(d.CurrentButton, 1);
    EXPECT_EQ(snapshots, 5);
}

// 19 buttons leave room for one: the 20th is added as Button 20, then Add and Paste beep and the
// count stays 20. Passing {} gives an empty Snapshot, which the commands accept.
TEST(ButtonCommands, TwentyButtonsAtMost) {
    editor::EditorDocument d;
    makeButtons(d, 19, 1);
    EXPECT_EQ(editor::AddButton(d, {}), ButtonRefusal::None);
    EXPECT_EQ(d.doc.ButtonCount, 20);
    EXPECT_EQ(d.doc.button(20).Caption, "Button 20");
    EXPECT_EQ(editor::AddButton(d, {}), ButtonRefusal::Beep);
    editor::ButtonClipboard clipboard;
    ASSERT_EQ(editor::CopyButton(d, clipboard), ButtonRefusal::None);
    EXPECT_EQ(editor::PasteButton(d, clipboard, {}), ButtonRefusal::Beep);
    EXPECT_EQ(d.doc.ButtonCount, 20);
}

// A snapshot lets pending events run: a second Add, Paste or Delete arriving
// then finds the limit already reached and the first one changes nothing.
TEST(ButtonCommands, TheLimitIsCheckedAgainAfterTheSnapshot) {
    editor::EditorDocument d;
    makeButtons(d, 19, 1);
    editor::ButtonClipboard clipboard;
    // The snapshot callback adds the 20th button itself, so the outer Add, checking again after
    // its snapshot, beeps and the count ends at 20, not 21.
    EXPECT_EQ(editor::AddButton(d, [&] { editor::AddButton(d, {}); }), ButtonRefusal::Beep);
    EXPECT_EQ(d.doc.ButtonCount, 20);
    // makeButtons rebuilds 19 buttons, so the Paste case starts from the same place.
    makeButtons(d, 19, 1);
    EXPECT_EQ(editor::PasteButton(d, clipboard, [&] { editor::AddButton(d, {}); }), ButtonRefusal::Beep);
    EXPECT_EQ(d.doc.ButtonCount, 20);

    makeButtons(d, 2, 2);
    // With two buttons, the inner Delete removes the selected button 2; the outer one then finds a
    // single button and refuses with LastButton.
    EXPECT_EQ(editor::DeleteButton(d, [&] { editor::DeleteButton(d, {}); }), ButtonRefusal::LastButton);
    EXPECT_EQ(d.doc.ButtonCount, 1);
    EXPECT_EQ(captions(d), "1");
}

TEST(ButtonCommands, CutCopyAndPaste) {
    editor::EditorDocument d;
    makeButtons(d, 3, 2);
    editor::ButtonClipboard clipboard;

    // Paste before any copy: a button with every field empty or zero.
    EXPECT_EQ(editor::PasteButton(d, clipboard, {}), ButtonRefusal::None);
    // A default ButtonClipboard holds an empty button, and pasting it still appends a button,
    // which becomes current.
    EXPECT_EQ(d.doc.ButtonCount, 4);
    EXPECT_EQ(d.doc.button(4).Caption, "");
    EXPECT_EQ(d.doc.button(4).Height, 0);
    EXPECT_EQ(d.CurrentButton, 4);

    // Cut then Paste moves a button to the end; the cut takes two snapshots.
    makeButtons(d, 3, 1);
    d.doc.button(1).Command = "setup.exe";
    int snapshots = 0;
    // Cut snapshots twice, and button 1 leaves with its command, which the Paste at the end brings
    // back on button 3.
    EXPECT_EQ(editor::CutButton(d, clipboard, [&] { ++snapshots; }), ButtonRefusal::None);
    EXPECT_EQ(snapshots, 2);
    EXPECT_EQ(captions(d), "2 3");
    EXPECT_EQ(editor::PasteButton(d, clipboard, {}), ButtonRefusal::None);
    EXPECT_EQ(captions(d), "2 3 1");
    EXPECT_EQ(d.doc.button(3).Command, "setup.exe");
    EXPECT_EQ(d.CurrentButton, 3);

    // Copy changes nothing but the clipboard.
    d.CurrentButton = 1;
    // After the cut and paste, the button at place 1 is captioned 2, and that is what Copy puts on
    // the clipboard.
    EXPECT_EQ(editor::CopyButton(d, clipboard), ButtonRefusal::None);
    EXPECT_EQ(clipboard.button.Caption, "2");
    EXPECT_EQ(captions(d), "2 3 1");
}

// SelectedButton gives the button only for a current index in 1..ButtonCount and null otherwise,
// and WizardRefusal refuses in exactly those cases.
TEST(ButtonCommands, EditsReachOnlyASelectedButton) {
    editor::EditorDocument d;
    makeButtons(d, 2, 2);
    EXPECT_EQ(editor::SelectedButton(d), &d.doc.button(2));
    for (int none : {-1, 0, 3}) {
        d.CurrentButton = none;
        EXPECT_EQ(editor::SelectedButton(d), nullptr) << none;
        EXPECT_EQ(editor::WizardRefusal(d), ButtonRefusal::NoButtonForWizard) << none;
    }
    // SetAllHeights reaches buttons 1..ButtonCount only; storage past the count keeps
    // kDefaultButtonHeight.
    editor::SetAllHeights(d, 52);
    EXPECT_EQ(d.doc.button(1).Height, 52);
    EXPECT_EQ(d.doc.button(2).Height, 52);
    EXPECT_EQ(d.doc.button(3).Height, model::kDefaultButtonHeight);  // past the count
}
