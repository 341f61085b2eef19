// Every edit of what the menu file holds, made through its palette control,
// is unsaved work: the caption shows "*", closing asks, and a save keeps it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <functional>
#include <memory>

#include "editor/Unit1.h"
#include "editor/core/EditorSession.h"
#include "editor/core/MenuFileIO.h"
#include "editor/palettes/PaletteColumn.h"
#include "model/MenuType.h"
#include "platform/testing/RecordingServices.h"
#include "tests/editor/WatchedWindows.h"
#include "tests/support/ProgramValues.h"
#include "tests/support/TestSupport.h"

namespace {

using editor::TForm1;
using Doc = model::TMenuDoc;

// Before each test a two-button menu, Two.mnf, is written into the temporary folder. The table
// test reruns SetUp so each row reads a fresh file.
class UnsavedEdits : public ::testing::Test {
public:
    void SetUp() override {
        rec->setProgramFile(dir.file("Lorikeet Menu Editor.exe"));
        // The config and scratch folders point into the temporary folder, so editors write their
        // files there.
        rec->setSpecialFolder(platform::SpecialFolder::Config, dir.file("config"));
        rec->setSpecialFolder(platform::SpecialFolder::Scratch, dir.file("run"));
        Doc doc = model::NewMenuDoc(24);
        doc.Title = "Two";
        doc.ButtonCount = 2;
        // Button 2 is built by AddedButton, making the "set all heights" row change two buttons.
        doc.button(2) = model::AddedButton(2, 24);
        // Button 1 starts with a viewer, so its viewer's boxes take edits.
        doc.button(1).ExitMenu = 0;
        doc.button(1).NeedsViewer = 1;
        ASSERT_TRUE(editor::WriteMenuFile(doc, "Two.mnf", dir.path().string() + "/", {}).saved);
    }

    std::string menuPath() const { return dir.file("Two.mnf"); }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT needs a void function. A missing
    // control is reported with its name and null is returned.
    template <class T>
    T* control(TForm1& w, const char* name) {
        T* found = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    platform::ScopedRecording rec;
    testsupport::TempDir dir;
    testsupport::ScopedProgramValues program{dir.file("Lorikeet Menu Editor.exe")};
};

TEST_F(UnsavedEdits, EveryFieldEditedThroughItsControlIsAskedAboutAndSaved) {
    using Edit = std::function<void(UnsavedEdits&, TForm1&)>;
    // Factories turn a control name and value into one row's edit, each acting through the control
    // as a user would.
    auto text = [](const char* name, const char* value) -> Edit {
        return [=](UnsavedEdits& t, TForm1& w) { t.control<QLineEdit>(w, name)->setText(value); };
    };
    auto tick = [](const char* name) -> Edit {
        return [=](UnsavedEdits& t, TForm1& w) { t.control<QCheckBox>(w, name)->click(); };
    };
    auto bar = [](const char* name, int value) -> Edit {
        return [=](UnsavedEdits& t, TForm1& w) { t.control<QScrollBar>(w, name)->setValue(value); };
    };
    // Each row names the field, edits it, and checks the file read back after saving.
    const struct {
        const char* field;
        Edit edit;
        std::function<bool(const Doc&)> saved;
    } cases[] = {
        // The menu.
        {"title", text("Edit1", "Two and more"), [](const Doc& d) { return d.Title == "Two and more"; }},
        {"title animation", tick("CheckBox7"), [](const Doc& d) { return d.AnimateTitle == 1; }},
        {"button gap", bar("ScrollBar3", 9), [](const Doc& d) { return d.ButtonGap == 9; }},
        {"image width", bar("ScrollBar4", 300), [](const Doc& d) { return d.ImageWidth == 300; }},
        {"animation mode",
         [](UnsavedEdits& t, TForm1& w) { t.control<QComboBox>(w, "ComboBox3")->setCurrentIndex(2); },
         [](const Doc& d) { return d.AnimationMode == 2; }},
        {"frame delay", text("Edit10", "250"), [](const Doc& d) { return d.FrameDelay == 250; }},
        {"position", [](UnsavedEdits& t, TForm1& w) { t.control<QRadioButton>(w, "Option1004")->click(); },
         [](const Doc& d) { return d.Position == 4; }},
        {"expiry year", text("Edit6", "2031"), [](const Doc& d) { return d.ExpiryYear == "2031"; }},
        {"expiry month", text("Edit7", "7"), [](const Doc& d) { return d.ExpiryMonth == "7"; }},
        {"expiry day", text("Edit8", "14"), [](const Doc& d) { return d.ExpiryDay == "14"; }},
        {"expiry message",
         [](UnsavedEdits& t, TForm1& w) { t.control<QPlainTextEdit>(w, "Memo1")->setPlainText("Gone"); },
         [](const Doc& d) { return d.ExpiryMessage == "Gone"; }},
        // The current button, button 1.
        {"caption", text("Edit2", "&Start"), [](const Doc& d) { return d.button(1).Caption == "&Start"; }},
        {"command", text("Edit4", "\\docs\\a.pdf"),
         [](const Doc& d) { return d.button(1).Command == "\\docs\\a.pdf"; }},
        {"arguments", text("Edit3", "-x"), [](const Doc& d) { return d.button(1).CommandArgs == "-x"; }},
        {"minimise", tick("CheckBox4"), [](const Doc& d) { return d.button(1).MinimiseMenu == 1; }},
        {"exit", tick("CheckBox3"), [](const Doc& d) { return d.button(1).ExitMenu == 1; }},
        {"maximise", tick("CheckBox8"), [](const Doc& d) { return d.button(1).MaximiseWindow == 1; }},
        {"height", bar("ScrollBar1", 40), [](const Doc& d) { return d.button(1).Height == 40; }},
        {"set all heights",
         [](UnsavedEdits& t, TForm1& w) {
             auto* height = t.control<QScrollBar>(w, "ScrollBar1");
             {
                 // With the bar's signals blocked, only Button1's click can mark the menu modified
                 // or carry 33 to both buttons.
                 const QSignalBlocker quiet(height);  // the bar alone is another row
                 height->setValue(33);
             }
             t.control<QPushButton>(w, "Button1")->click();
         },
         [](const Doc& d) { return d.button(1).Height == 33 && d.button(2).Height == 33; }},
        {"divider", tick("CheckBox2"), [](const Doc& d) { return d.button(1).DividerAfter == 1; }},
        {"needs a viewer", tick("CheckBox5"), [](const Doc& d) { return d.button(1).NeedsViewer == 0; }},
        {"viewer name", text("Edit9", "Acme Viewer"),
         [](const Doc& d) { return d.button(1).ViewerName == "Acme Viewer"; }},
        {"viewer version", text("Edit11", "7.0"),
         [](const Doc& d) { return d.button(1).ViewerVersion == "7.0"; }},
        {"viewer version or above", tick("CheckBox6"),
         [](const Doc& d) { return d.button(1).ViewerOrAbove == 1; }},
    };
    // Every row uses a new session and window that open the unchanged file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        editor::EditorSession session;
        TForm1 w(session);
        w.Timer3Timer();
        ASSERT_TRUE(session.openMenu(menuPath()).done);
        // Pending events run before the unmodified checks, so queued control updates from the open
        // are counted as part of it.
        QApplication::processEvents();
        ASSERT_FALSE(w.document().Modified);
        ASSERT_FALSE(w.windowTitle().startsWith('*'));

        c.edit(*this, w);
        EXPECT_TRUE(w.document().Modified);
        EXPECT_TRUE(w.windowTitle().startsWith('*')) << w.windowTitle().toStdString();

        // Closing asks; Cancel keeps the window and the edit.
        rec->clear();
        rec->answerNextMessage(platform::ResCancel);
        control<QAction>(w, "Exit1")->trigger();
        ASSERT_EQ(rec->shownMessages().size(), 1u);
        // rfind at position 0 tests that the message begins with this prefix.
        EXPECT_EQ(rec->shownMessages()[0].text.rfind("Do you want to save the changes you made to ", 0), 0u);
        EXPECT_TRUE(w.document().Modified);

        // Saved, it is in the file.
        control<QAction>(w, "Save1")->trigger();
        // The menu was opened from menuPath, so Save writes back to that file and clears Modified.
        EXPECT_FALSE(w.document().Modified);
        const editor::MenuFileRead read = editor::ReadMenuFile(menuPath());
        ASSERT_EQ(read.status, editor::MenuFileRead::Status::Read);
        EXPECT_TRUE(c.saved(read.doc));
        // The next row starts from the menu as it was.
        SetUp();
    }
}

// The editor's own filling of its controls, as an open does, is no edit.
TEST_F(UnsavedEdits, OpeningAMenuLeavesItUnmodified) {
    editor::EditorSession session;
    TForm1 w(session);
    w.Timer3Timer();
    // All six palettes are opened first, so every palette's controls are filled by the open that
    // follows.
    for (int n = 1; n <= 6; ++n) w.palettes()->openPalette(n);
    ASSERT_TRUE(session.openMenu(menuPath()).done);
    QApplication::processEvents();
    EXPECT_FALSE(w.document().Modified);
    EXPECT_FALSE(w.windowTitle().startsWith('*'));
}

}  // namespace
