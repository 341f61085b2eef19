// The editor's main window built headless on the recording services and
// started, with its button palettes and preview: the ground of the button
// palette and preview tests.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <memory>
#include <string>

#include "editor/Menu.h"
#include "editor/Unit1.h"
#include "editor/core/ButtonCommands.h"
#include "editor/core/EditorDocument.h"
#include "editor/palettes/PaletteColumn.h"
#include "gui/MenuWidgets.h"
#include "platform/testing/RecordingServices.h"
#include "tests/editor/WatchedWindows.h"
#include "tests/editor/core/NumberedButtons.h"
#include "tests/support/ProgramValues.h"
#include "tests/support/TestSupport.h"

// Builds the started editor window over a recording session; each test gets a fresh window,
// session and temporary folder, since gtest makes a new fixture object per test.
class ButtonEditingFixture : public ::testing::Test {
protected:
    // The order matters: the program file and scratch folder must be set on the recording services
    // before the window is built. The snapshot counter is hooked up before the window exists. The
    // window is started and its two button palettes opened before the recording is cleared.
    void SetUp() override {
        rec->setProgramFile(dir.file("Lorikeet Menu Editor.exe"));
        rec->setSpecialFolder(platform::SpecialFolder::Scratch, dir.file("run"));
        // The counter is never reset, so tests compare against absolute totals counted from here
        // on.
        QObject::connect(&session, &editor::EditorSession::snapshotTaken, [this] { ++snapshots; });
        window = std::make_unique<editor::TForm1>(session);
        window->Timer3Timer();
        window->palettes()->openPalette(static_cast<int>(editor::Palette::ButtonProperties));
        window->palettes()->openPalette(static_cast<int>(editor::Palette::AdvancedButtonProperties));
        // Lets queued work from opening the palettes run now, so it is cleared below rather than
        // landing in a test's recording.
        QApplication::processEvents();
        // Drops startup's messages, beeps and requests, so each test sees only what it caused.
        rec->clear();
    }

    editor::EditorDocument& document() { return window->document(); }
    model::TMenuDoc& doc() { return window->document().doc; }
    editor::TfrmMenu* preview() const { return window->findChild<editor::TfrmMenu*>(); }

    template <typename T>
    T* control(const char* name) const {
        // A missing control fails the test with its name but still returns null.
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* box(const char* name) const { return control<QLineEdit>(name); }
    QCheckBox* check(const char* name) const { return control<QCheckBox>(name); }
    // Going through QAbstractButton lets one helper press tool buttons, push buttons and check
    // boxes alike.
    void click(const char* name) { control<QAbstractButton>(name)->click(); }

    // A menu of buttons captioned "1", "2", ... with `current` selected, shown
    // as an open shows it.
    void showButtons(int count, int current) {
        // Updating is raised around the announcement so the palettes' refilling is not written
        // back into the document. Modified is cleared afterwards, so each test starts with no
        // unsaved work.
        testsupport::makeButtons(document(), count, current);
        document().Updating = true;
        document().announce(editor::DocumentPart::Everything);
        document().Updating = false;
        document().Modified = false;
    }

    std::string captions() { return testsupport::captions(document()); }

    std::string lastMessage() {
        // Gives an empty string, not a failure, when no message has been shown.
        return rec->shownMessages().empty() ? std::string() : rec->shownMessages().back().text;
    }

    platform::ScopedRecording rec;
    testsupport::TempDir dir;
    // Relies on dir being declared, and so constructed, above it.
    testsupport::ScopedProgramValues program{dir.file("Lorikeet Menu Editor.exe")};
    editor::EditorSession session;
    // Declared last, so it is destroyed first, before the session and recording it was built on.
    std::unique_ptr<editor::TForm1> window;
    int snapshots = 0;
};
