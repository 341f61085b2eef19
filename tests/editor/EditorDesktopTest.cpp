// The editor's main window as a desktop program meets it: ending with all its
// windows, its place and caption, the file dialogs, failed saves, the start
// with a menu named on the command line.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <list>

#include "editor/Menu.h"
#include "editor/Unit1.h"
#include "editor/core/MenuFileIO.h"
#include "model/MenuType.h"
#include "platform/testing/RecordingServices.h"
#include "tests/editor/WatchedWindows.h"
#include "tests/support/ProgramValues.h"
#include "tests/support/TestSupport.h"

using namespace editor;
namespace fs = std::filesystem;

namespace {

class EditorDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        rec->setProgramFile(folder() + "Lorikeet Menu Editor.exe");
        rec->setSpecialFolder(platform::SpecialFolder::Config, folder() + "config");
        rec->setSpecialFolder(platform::SpecialFolder::Documents, documents());
        fs::create_directories(documents());
    }
    std::string folder() const { return dir.path().string() + "/"; }
    std::string documents() const { return folder() + "Documents"; }

    std::unique_ptr<TForm1> start(std::optional<std::string> argument = std::nullopt) {
        auto w = std::make_unique<TForm1>(sessions.emplace_back(), argument);
        WindowJobs& jobs = watched(*w);
        jobs.showSplash = [this](int, std::function<void()> closed) { closeSplash = std::move(closed); };
        jobs.menuWizard = [this] { ++wizards; };
        jobs.showIndicator = [this](const std::string& text) { indicator.push_back(text); };
        jobs.finishIndicator = [this](const std::string& text, int) { indicator.push_back(text); };
        jobs.closeIndicator = [this] { indicator.push_back("closed"); };
        w->Timer3Timer();
        return w;
    }

    std::vector<std::string> messageTexts() {
        std::vector<std::string> out;
        for (const auto& m : rec->shownMessages()) out.push_back(m.text);
        return out;
    }
    void trigger(TForm1& w, const char* name) {
        auto* item = w.findChild<QAction*>(name);
        ASSERT_NE(item, nullptr) << name;
        item->trigger();
    }

    platform::ScopedRecording rec;
    testsupport::TempDir dir;
    testsupport::ScopedProgramValues program{dir.file("Lorikeet Menu Editor.exe")};
    // Each window's session outlives it.
    std::list<EditorSession> sessions;
    std::function<void()> closeSplash;
    int wizards = 0;
    std::vector<std::string> indicator;
};

std::vector<QWidget*> shownWindows(const TForm1& w) {
    std::vector<QWidget*> shown;
    for (QWidget* child : w.findChildren<QWidget*>())
        if (child->isWindow() && child->isVisible()) shown.push_back(child);
    return shown;
}

}  // namespace

// Exit and the window manager's close end the program's event loop, with
// every window of the editor, after the question about unsaved work.
TEST_F(EditorDesktop, ClosingTheMainWindowEndsTheEventLoopWithEveryWindow) {
    const struct {
        const char* how;
        bool modified;
        std::function<void(TForm1&)> close;
    } cases[] = {
        {"File > Exit", false, [this](TForm1& w) { trigger(w, "Exit1"); }},
        {"the close box", false, [](TForm1& w) { w.windowHandle()->close(); }},
        {"the close box, unsaved", true, [](TForm1& w) { w.windowHandle()->close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        rec->clear();
        auto w = start();
        w->show();
        QApplication::processEvents();
        auto* preview = w->findChild<TfrmMenu*>();
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(preview->isVisible());
        w->document().Modified = c.modified;
        if (c.modified) rec->answerNextMessage(platform::ResNo);

        bool stuck = false;
        QTimer::singleShot(0, w.get(), [&] { c.close(*w); });
        // Only a guard against a loop that never ends.
        QTimer::singleShot(10000, qApp, [&stuck] {
            stuck = true;
            QCoreApplication::exit(1);
        });
        EXPECT_EQ(QApplication::exec(), 0);
        EXPECT_FALSE(stuck);
        EXPECT_TRUE(shownWindows(*w).empty());
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(messageTexts().size(), c.modified ? 1u : 0u);
    }
}

TEST_F(EditorDesktop, TheEditorsOtherWindowsCloseWithItEvenThoseThatRefuseAPerson) {
    auto w = start();
    w->show();
    auto* preview = w->findChild<TfrmMenu*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->close());  // the person cannot close it
    auto* extra = new QWidget(w.get(), Qt::Tool);
    extra->show();
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(preview->isVisible());
    EXPECT_FALSE(extra->isVisible());
}

// A new menu is unmodified; a question about a menu without a file name
// names its title (the question's wording is SaveChangesQuestion's table).
TEST_F(EditorDesktop, NewIsUnmodifiedAndQuestionsNameTheMenu) {
    auto w = start();
    w->show();
    w->document().Modified = true;
    rec->answerNextMessage(platform::ResNo);
    trigger(*w, "New1");
    EXPECT_FALSE(w->document().Modified);
    QApplication::processEvents();
    EXPECT_FALSE(w->document().Modified);
    rec->clear();
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(rec->shownMessages().empty());

    const struct {
        std::string title, fileName, question;
    } cases[] = {
        {"Spring Catalogue", "", "Do you want to save the changes you made to Spring Catalogue"},
        {"Spring Catalogue", "Spring.mnf", "Do you want to save the changes you made to Spring.mnf"},
    };
    for (const auto& c : cases) {
        auto again = start();
        again->document().doc.Title = c.title;
        again->document().MenuFileName = c.fileName;
        again->document().Modified = true;
        rec->clear();
        rec->answerNextMessage(platform::ResCancel);
        trigger(*again, "New1");
        EXPECT_EQ(messageTexts(), std::vector<std::string>{c.question});
    }
}

// A save that fails says why, and leaves name, caption, menu folder and
// Modified as they were; its indicator does not speak of a cancel.
TEST_F(EditorDesktop, AFailedSaveSaysWhyAndKeepsTheName) {
    auto w = start();
    rec->chooseNextFile(folder() + "Menu1");
    ASSERT_TRUE(w->SaveAs1Click());
    const std::string saved = testsupport::readFile(folder() + "Menu1.mnf");
    w->document().doc.Title = "Changed";
    w->document().Modified = true;
    const std::string caption = "*Menu1.mnf (Disc Menu) - Lorikeet menu editor";
    ASSERT_EQ(w->windowTitle().toStdString(), caption);

    const struct {
        const char* how;
        std::function<bool()> save;
        std::string path;
        const char* reason;
    } cases[] = {
        {"Save As into a folder that is gone",
         [&] {
             rec->chooseNextFile(folder() + "gone/Menu2.mnf");
             return w->SaveAs1Click();
         },
         folder() + "gone/Menu2.mnf", "No such file or directory"},
        {"Save on a full device",
         [&] {
             testsupport::ScopedFileSizeLimit limit(100);
             return w->ToolButton3Click();
         },
         folder() + "Menu1.mnf", "File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        rec->clear();
        indicator.clear();
        EXPECT_FALSE(c.save());
        EXPECT_EQ(messageTexts(), std::vector<std::string>{"A problem occurred when saving the menu.\r\r" +
                                                           c.path + "\r\r" + c.reason});
        EXPECT_EQ(rec->shownMessages().back().kind, platform::MsgError);
        EXPECT_EQ(indicator, (std::vector<std::string>{"Saving...", "closed"}));
        EXPECT_EQ(w->document().MenuFileName, "Menu1.mnf");
        EXPECT_EQ(w->document().MenuFileFolder, folder());
        EXPECT_EQ(w->settings().MenuFolder, folder());
        EXPECT_TRUE(w->document().Modified);
        EXPECT_EQ(w->windowTitle().toStdString(), caption);
        EXPECT_EQ(testsupport::readFile(folder() + "Menu1.mnf"), saved);
    }
    // The question that follows names the file that is really there.
    rec->clear();
    rec->answerNextMessage(platform::ResCancel);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(messageTexts(),
              std::vector<std::string>{"Do you want to save the changes you made to Menu1.mnf"});
}

// The frame, title bar included, at the top-left of the screen's work area,
// as tall as it; without a window manager's frame that is the client itself.
TEST_F(EditorDesktop, TheWindowFillsTheWorkAreasLeftEdge) {
    auto w = start();
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->frameGeometry(), QRect(0, 0, 221, 768));
    const struct {
        QRect area;
        QMargins frame;
        QRect client;
    } cases[] = {
        {{0, 0, 1024, 768}, {}, {0, 0, 221, 768}},
        {{0, 32, 1024, 736}, {4, 28, 4, 6}, {4, 60, 221, 702}},
        {{48, 0, 976, 740}, {1, 20, 1, 1}, {49, 20, 221, 719}},
        {{0, 0, 1024, 20}, {4, 28, 4, 6}, {4, 28, 221, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(MainWindowClient(c.area, c.frame, 221), c.client) << c.area.y();
}

TEST_F(EditorDesktop, TheCaptionMarksUnsavedChanges) {
    auto w = start();
    EXPECT_EQ(w->windowTitle(), "Lorikeet Menu Editor");
    w->UndoMake();
    EXPECT_EQ(w->windowTitle(), "*Lorikeet Menu Editor");
    rec->chooseNextFile(folder() + "Menu1");
    ASSERT_TRUE(w->ToolButton3Click());
    EXPECT_EQ(w->windowTitle(), "Menu1.mnf (Disc Menu) - Lorikeet menu editor");
    w->document().Modified = true;
    EXPECT_EQ(w->windowTitle(), "*Menu1.mnf (Disc Menu) - Lorikeet menu editor");
    rec->answerNextMessage(platform::ResNo);
    trigger(*w, "New1");
    EXPECT_EQ(w->windowTitle(), "Lorikeet Menu Editor");
}

// Open and Save start in the last menu folder, else in the documents folder;
// Save As proposes a name made from the title (MenuNameFromTitle's table).
TEST_F(EditorDesktop, DialogsStartInTheMenuFolderAndSaveAsProposesTheTitle) {
    auto w = start();
    EXPECT_EQ(w->settings().MenuFolder, documents() + "/");
    w->ToolButton2Click();
    w->document().doc.Title = "Spring/Summer: \"Tour\"";
    w->SaveAs1Click();
    ASSERT_EQ(rec->fileRequests().size(), 2u);
    EXPECT_EQ(rec->fileRequests()[0].request.folder, documents() + "/");
    EXPECT_EQ(rec->fileRequests()[0].request.fileName, "");
    EXPECT_EQ(rec->fileRequests()[1].request.folder, documents() + "/");
    EXPECT_EQ(rec->fileRequests()[1].request.fileName, "Spring Summer Tour.mnf");

    fs::create_directories(folder() + "discs");
    rec->chooseNextFile(folder() + "discs/Spring");
    ASSERT_TRUE(w->SaveAs1Click());
    w->ToolButton2Click();
    EXPECT_EQ(rec->fileRequests().back().request.folder, folder() + "discs/");
    // A menu folder that has gone: the documents folder again.
    fs::remove_all(folder() + "discs");
    w->ToolButton2Click();
    EXPECT_EQ(rec->fileRequests().back().request.folder, documents() + "/");
}

TEST_F(EditorDesktop, NewSettingsChooseAreaAveragingAndAStoredChoiceStays) {
    {
        auto w = start();
        EXPECT_FALSE(w->settings().FastPhotoScaling);
        EXPECT_TRUE(w->findChild<QAction*>("HighQualityPhotoScaling1")->isChecked());
        trigger(*w, "HighQualityPhotoScaling1");
        EXPECT_TRUE(w->close());
    }
    auto again = start();
    EXPECT_TRUE(again->settings().FastPhotoScaling);
    EXPECT_FALSE(again->findChild<QAction*>("HighQualityPhotoScaling1")->isChecked());
}

// A menu opened from the file manager shows the splash but not the start-up
// wizard; a start without one still gets it.
TEST_F(EditorDesktop, AMenuNamedAtStartUpOpensWithoutTheWizard) {
    ASSERT_TRUE(WriteMenuFile(model::NewMenuDoc(24), "Disc.mnf", folder(), {}).saved);
    auto w = start(folder() + "Disc.mnf");
    w->show();
    ASSERT_TRUE(closeSplash);
    closeSplash();
    EXPECT_EQ(wizards, 0);
    EXPECT_EQ(w->document().MenuFileName, "Disc.mnf");

    auto plain = start();
    plain->show();
    closeSplash();
    EXPECT_EQ(wizards, 1);
}
