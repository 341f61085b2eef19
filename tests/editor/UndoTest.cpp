#include <sys/stat.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "editor/ImageEditing.h"
#include "tests/editor/ImageEditingFixture.h"

using editor::SnapshotFileName;

namespace {

class UndoTest : public ImageEditingFixture {
protected:
    // A snapshot-taking change: the title it leaves is the state's name.
    void change(const std::string& title) {
        window->UndoMake();
        doc().Title = title;
    }
    void undo() { session.undo(); }
    void redo() { session.redo(); }
};

}  // namespace

TEST(UndoNames, ThreeDigitNumbersBehindTheStackLetter) {
    EXPECT_EQ(SnapshotFileName('U', 1), "UD001.und");
    EXPECT_EQ(SnapshotFileName('R', 30), "RD030.und");
}

TEST_F(UndoTest, ThirtyOneChangesKeepThirtyStepsAndWalkBackToBeforeChangeTwo) {
    for (int i = 1; i <= 31; ++i) change("change " + std::to_string(i));
    EXPECT_EQ(document().UndoCount, 30);
    std::vector<std::string> expected;
    for (int i = 1; i <= 30; ++i) expected.push_back(SnapshotFileName('U', i));
    EXPECT_EQ(snapshotFiles(), expected);

    for (int i = 30; i >= 1; --i) {
        undo();
        EXPECT_EQ(doc().Title, "change " + std::to_string(i));
    }
    EXPECT_EQ(document().UndoCount, 0);
    EXPECT_EQ(document().RedoCount, 30);
    undo();  // nothing left: nothing happens
    EXPECT_EQ(doc().Title, "change 1");
}

TEST_F(UndoTest, UndoThenRedoAndANewChangeEmptiesTheRedoStack) {
    change("one");
    change("two");
    document().CurrentButton = 1;
    document().Modified = false;
    undo();
    EXPECT_EQ(doc().Title, "one");
    // The button stays selected, and the menu differs from its file.
    EXPECT_EQ(document().CurrentButton, 1);
    EXPECT_TRUE(document().Modified);
    redo();
    EXPECT_EQ(doc().Title, "two");
    EXPECT_EQ(document().UndoCount, 2);
    EXPECT_EQ(document().RedoCount, 0);

    undo();
    change("three");
    EXPECT_EQ(document().RedoCount, 0);
    redo();
    EXPECT_EQ(doc().Title, "three");
    undo();
    EXPECT_EQ(doc().Title, "one");
}

// A picture kept only for a redo step is let go once a new change empties
// the redo stack.
TEST_F(UndoTest, ANewChangeLetsGoOfThePicturesKeptForRedo) {
    showFrames({{10, 10}, {20, 20}});
    session.UndoMake(true);
    doc().Frames[0] = testsupport::solidPicture(30, 30, 9);
    const model::Picture replaced = doc().Frames[0];
    undo();
    EXPECT_EQ(doc().Frames[0].width, 10);
    EXPECT_TRUE(replaced.pixels.shared());  // kept for the redo
    change("new");
    EXPECT_FALSE(replaced.pixels.shared());
}

TEST_F(UndoTest, CutOfAButtonIsUndoneInOneStep) {
    doc().ButtonCount = 3;
    for (int i = 1; i <= 3; ++i) doc().button(i).Caption = "b" + std::to_string(i);
    document().CurrentButton = 2;
    document().announce(editor::DocumentPart::Everything);
    window->findChild<QAction*>("CutButton1")->trigger();
    ASSERT_EQ(doc().ButtonCount, 2);
    undo();
    EXPECT_EQ(doc().ButtonCount, 3);
    EXPECT_EQ(doc().button(2).Caption, "b2");
    // The cut's own snapshot and its delete's hold the same state.
    undo();
    EXPECT_EQ(doc().ButtonCount, 3);
    EXPECT_EQ(doc().button(2).Caption, "b2");
}

// After New, Undo and Redo the button palettes show a button, and what is
// typed reaches it: the button current before while the menu still has it,
// else button 1. With no button to edit, the boxes are disabled.
TEST_F(UndoTest, TheButtonPalettesShowTheCurrentButtonAfterNewUndoAndRedo) {
    auto* caption = control<QLineEdit>("Edit2");
    const auto type = [&](const char* text) {
        caption->end(false);
        QTest::keyClicks(caption, QString::fromLatin1(text));
    };
    window->NewMenu();
    EXPECT_EQ(caption->text(), "&Close Menu");
    type("!");
    EXPECT_EQ(doc().button(1).Caption, "&Close Menu!");

    window->AddButton1Click();
    window->AddButton1Click();  // three buttons, the third current
    undo();                     // two: the third is gone, so button 1
    EXPECT_EQ(document().CurrentButton, 1);
    EXPECT_EQ(caption->text(), "&Close Menu!");
    type("1");
    EXPECT_EQ(doc().button(1).Caption, "&Close Menu!1");
    redo();  // three again; button 1 is still there
    EXPECT_EQ(document().CurrentButton, 1);
    click("ToolButton30");  // Next: button 2
    undo();                 // button 2 is still there
    EXPECT_EQ(document().CurrentButton, 2);
    EXPECT_EQ(caption->text(), "Button 2");
    type("b");
    EXPECT_EQ(doc().button(2).Caption, "Button 2b");
    EXPECT_TRUE(caption->isEnabled());

    document().CurrentButton = -1;
    document().announce(editor::DocumentPart::Buttons);
    for (const char* name : {"Edit2", "Edit4", "Edit3", "CheckBox3", "CheckBox2", "CheckBox5", "ScrollBar1"})
        EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name;
}

TEST_F(UndoTest, APositionChoiceIsUndoneWithItsName) {
    window->palettes()->openPalette(static_cast<int>(editor::Palette::MenuPosition));
    auto* name = control<QLabel>("lblPosition");
    const QString before = name->text();
    control<QRadioButton>("Option1002")->click();
    ASSERT_EQ(doc().Position, 2);
    ASSERT_NE(name->text(), before);
    undo();
    EXPECT_EQ(doc().Position, 0);
    EXPECT_EQ(name->text(), before);
}

// The frames kept beside a snapshot share their pixels with the menu's: an
// undo step of a 100-frame menu costs no copy of its pictures.
TEST_F(UndoTest, AFrameDeleteIsUndoneWithItsPicture) {
    showFrames({{10, 10}, {20, 20}, {30, 30}}, 2);
    const model::Picture second = doc().Frames[1];
    const std::uint32_t* const third = doc().Frames[2].pixels.data();
    click("ToolButton21");
    ASSERT_EQ(frames(), "1:f1.bmp 3:f3.bmp");
    EXPECT_EQ(doc().Frames[1].pixels.data(), third);
    undo();
    EXPECT_EQ(frames(), "1:f1.bmp 2:f2.bmp 3:f3.bmp");
    EXPECT_EQ(doc().Frames[1].width, 20);
    EXPECT_TRUE(doc().Frames[1].pixels.sharesWith(second.pixels));
    EXPECT_EQ(doc().Frames[2].pixels.data(), third);
    redo();
    EXPECT_EQ(frames(), "1:f1.bmp 3:f3.bmp");
    undo();
    EXPECT_EQ(frames(), "1:f1.bmp 2:f2.bmp 3:f3.bmp");
}

// The change goes ahead; the publisher is told once that it cannot be
// undone, and again only after snapshots have worked in between.
TEST_F(UndoTest, ASnapshotThatCannotBeWrittenCountsNoStepAndIsToldOnce) {
    const std::string told =
        "This change cannot be undone: its undo snapshot could not be written (No such file or directory).";
    change("one");
    EXPECT_TRUE(rec->shownMessages().empty());
    // The private folder goes away under the editor: the next write fails.
    std::filesystem::remove_all(dir.file("run"));
    document().Modified = false;
    change("two");
    EXPECT_EQ(document().UndoCount, 1);
    EXPECT_TRUE(document().Modified);
    EXPECT_EQ(doc().Title, "two");
    change("three");
    ASSERT_EQ(rec->shownMessages().size(), 1u);
    EXPECT_EQ(rec->shownMessages()[0].text, told);
    EXPECT_EQ(rec->shownMessages()[0].kind, platform::MsgWarning);
    EXPECT_EQ(doc().Title, "three");
}

// A scratch folder that cannot be made (a file stands in its place).
TEST_F(UndoTest, NoScratchFolderMeansNoUndoAndOneMessage) {
    editor::EditorSession freshSession;
    auto fresh = std::make_unique<editor::TForm1>(freshSession);
    fresh->Timer3Timer();
    testsupport::writeFile(dir.file("blocked"), "");
    rec->setSpecialFolder(platform::SpecialFolder::Scratch, dir.file("blocked") + "/run");
    rec->clear();
    for (int i = 0; i < 3; ++i) fresh->UndoMake();
    EXPECT_EQ(fresh->document().UndoCount, 0);
    EXPECT_TRUE(fresh->document().Modified);
    ASSERT_EQ(rec->shownMessages().size(), 1u);
    EXPECT_EQ(rec->shownMessages()[0].text,
              "This change cannot be undone: its undo snapshot could not be written (Not a directory).");
    fresh->document().Modified = false;
}

TEST_F(UndoTest, TwoEditorsWithTheSameHomeKeepTheirOwnSnapshots) {
    editor::EditorSession otherSession;
    auto other = std::make_unique<editor::TForm1>(otherSession);
    other->Timer3Timer();
    const std::string first = doc().Title;
    change("mine");
    other->UndoMake();
    other->document().doc.Title = "theirs";
    other->UndoMake();
    other->document().doc.Title = "theirs 2";

    undo();
    EXPECT_EQ(doc().Title, first);
    otherSession.undo();
    EXPECT_EQ(other->document().doc.Title, "theirs");
    // Closing one editor leaves the other's snapshots.
    other->document().Modified = false;
    other->close();
    other->document().Modified = false;
    redo();
    EXPECT_EQ(doc().Title, "mine");
}

TEST_F(UndoTest, ThePrivateFolderIsTheOwnersAloneAndGoneAfterClose) {
    change("one");
    undo();
    ASSERT_EQ(snapshotFiles(), (std::vector<std::string>{"RD001.und", "UD001.und"}));
    std::filesystem::path folder;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("run"))) folder = entry.path();
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    document().Modified = false;
    window->close();
    EXPECT_TRUE(snapshotFiles().empty());
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(document().UndoCount, 0);
}
