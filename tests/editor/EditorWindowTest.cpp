// The editor's main window run headless through the recording double: its
// place, menus and toolbar, the settings file, start-up and the document
// commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <list>

#include "editor/Unit1.h"
#include "editor/core/EditorCommands.h"
#include "editor/core/MenuFileIO.h"
#include "editor/palettes/PaletteColumn.h"
#include "model/MenuFormat.h"
#include "model/mdlfilebin.h"
#include "platform/testing/RecordingServices.h"
#include "tests/editor/WatchedWindows.h"
#include "tests/support/ProgramValues.h"
#include "tests/support/TestSupport.h"

using namespace editor;
namespace fs = std::filesystem;

namespace {

// Button mask a save-changes question is expected to carry; a shown message's buttons field is
// compared against this OR of the three flags.
constexpr int kYesNoCancel = platform::BtnYes | platform::BtnNo | platform::BtnCancel;

// One visible menu row as the tests compare it: object name, caption with its & mnemonic marks,
// and shortcut text. The defaulted == lets EXPECT_EQ compare whole vectors of rows.
struct Item {
    std::string name, caption, shortcut;
    bool operator==(const Item&) const = default;
};

// Lets gtest print a mismatched row readably, e.g. {"New1", "New", "Ctrl+N"} prints as New1 "New"
// Ctrl+N.
std::ostream& operator<<(std::ostream& out, const Item& i) {
    return out << i.name << " \"" << i.caption << "\" " << i.shortcut;
}

// Walks a menu's actions in order. Separators become {"-", "", ""} whether or not they are
// visible, and hidden non-separator actions are skipped, so expected lists hold what a person
// sees. Only shortcut() is read, the primary key sequence; Redo's second key is checked through
// shortcuts() instead.
std::vector<Item> items(QMenu* menu) {
    std::vector<Item> out;
    for (QAction* a : menu->actions())
        if (a->isSeparator())
            out.push_back({"-", "", ""});
        else if (a->isVisible())
            out.push_back({a->objectName().toStdString(), a->text().toStdString(),
                           a->shortcut().toString().toStdString()});
    return out;
}

// Builds a menu document from NewMenuDoc with the given title and button count. Buttons 2 to
// buttons are filled by AddedButton; for a count of 1 the loop does not run, so the new document's
// own first button stays.
model::TMenuDoc menuOf(int buttons, const std::string& title) {
    model::TMenuDoc doc = model::NewMenuDoc(24);
    doc.Title = title;
    doc.ButtonCount = buttons;
    for (int n = 2; n <= buttons; ++n) doc.button(n) = model::AddedButton(n, 24);
    return doc;
}

// Each test gets fresh recording services and a fresh temporary folder. SetUp points the program
// file, the config folder and the documents folder into that folder, so settings, dialogs and
// recent lists never reach outside it. The documents folder is not created here; tests that need
// it create it themselves.
class EditorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        rec->setProgramFile(folder() + "Lorikeet Menu Editor.exe");
        rec->setSpecialFolder(platform::SpecialFolder::Config, folder() + "config");
        rec->setSpecialFolder(platform::SpecialFolder::Documents, folder() + "documents");
    }
    // Ends in "/", so every path below is built by plain concatenation.
    std::string folder() const { return dir.path().string() + "/"; }
    // Beside the program file, with the program's name and an .ini extension;
    // FirstStartWithoutSettings checks that the window reports this same path.
    std::string settingsFile() const { return folder() + "Lorikeet Menu Editor.ini"; }

    // The window as start-up leaves it; the splash is closed by the test.
    std::unique_ptr<TForm1> start(std::optional<std::string> argument = std::nullopt) {
        // std::list keeps the addresses of earlier sessions when a later test step starts another
        // window, so a window's reference to its session stays valid.
        auto w = std::make_unique<TForm1>(sessions.emplace_back(), argument);
        // The hooks the window calls instead of showing its other windows; each one here only
        // records into the fixture, so nothing appears on screen.
        WindowJobs& jobs = watched(*w);
        // Stores the close callback rather than calling it: the splash ends only when a test calls
        // closeSplash, and the start-up wizard waits for that, as FirstStartWithoutSettings shows.
        jobs.showSplash = [this](int ms, std::function<void()> closed) {
            splashMs = ms;
            closeSplash = std::move(closed);
        };
        jobs.menuWizard = [this] { ++wizards; };
        jobs.showIndicator = [this](const std::string& text) { indicator.push_back(text); };
        // Records the finish text with its duration appended, e.g. "Saved! 600", so tests can
        // check both.
        jobs.finishIndicator = [this](const std::string& text, int ms) {
            indicator.push_back(text + " " + std::to_string(ms));
        };
        // A close without a finishing text is recorded as "closed", which is how failed loads and
        // saves show up.
        jobs.closeIndicator = [this] { indicator.push_back("closed"); };
        // Runs the start-up step at once instead of waiting for the timer; every check after
        // start() relies on start-up having finished synchronously.
        w->Timer3Timer();
        return w;
    }

    // Writes a menu into the temporary folder through the editor's own writer, so the files tests
    // open are in the format the editor produces.
    void saveMenu(const model::TMenuDoc& doc, const std::string& name) {
        ASSERT_TRUE(WriteMenuFile(doc, name, folder(), {}).saved);
    }

    // Texts of every message shown since the last rec->clear(), in the order they appeared.
    std::vector<std::string> messageTexts() {
        std::vector<std::string> out;
        for (const auto& m : rec->shownMessages()) out.push_back(m.text);
        return out;
    }

    // Searches all descendants by object name and type. The EXPECT reports a missing child by its
    // name.
    template <class T>
    T* child(TForm1& w, const char* name) {
        T* found = w.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Fires the action synchronously, as a menu click or shortcut would.
    void trigger(TForm1& w, const char* name) { child<QAction>(w, name)->trigger(); }

    platform::ScopedRecording rec;
    testsupport::TempDir dir;
    testsupport::ScopedProgramValues program{dir.file("Lorikeet Menu Editor.exe")};
    // Each window's session outlives it.
    std::list<EditorSession> sessions;
    // Duration asked for by the last splash: 1400 on a plain start, 400 when a menu was named on
    // the command line.
    int splashMs = 0;
    std::function<void()> closeSplash;
    // Counts wizard runs; only closing the splash or a command can raise it.
    int wizards = 0;
    // Every text the progress indicator would show, in order, including the "closed" marker.
    std::vector<std::string> indicator;
};

}  // namespace

// The frame sits at the top-left, 221 wide and as tall as the test screen's work area.
TEST_F(EditorWindow, NarrowFullHeightWindowAtTheLeftEdge) {
    auto w = start();
    w->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->frameGeometry(), QRect(0, 0, 221, 768));
    EXPECT_EQ(w->windowTitle(), "Lorikeet Menu Editor");
    EXPECT_EQ(w->palettes()->objectName(), "ScrollBox2");
    EXPECT_EQ(w->palettes()->width(), 221);
    // right() is the last pixel column, so width() - 1 means the palette column reaches the
    // window's right edge.
    EXPECT_EQ(w->palettes()->geometry().right(), w->width() - 1);
}

// & marks the mnemonic letter in each title.
TEST_F(EditorWindow, MainMenuAsDesigned) {
    auto w = start();
    std::vector<std::string> titles;
    for (QAction* a : w->menuBar()->actions()) titles.push_back(a->text().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Edit", "&View", "&Tools", "&Help"}));

    // The recent-menus slot mnuMenuName000 sits between two separators and holds a placeholder
    // while no menus are listed.
    EXPECT_EQ(items(child<QMenu>(*w, "File1")), (std::vector<Item>{
                                                    {"New1", "New", "Ctrl+N"},
                                                    {"Open1", "&Open", "Ctrl+O"},
                                                    {"MenuWizard1", "Menu &Wizard", "Ctrl+W"},
                                                    {"Save1", "&Save", "Ctrl+S"},
                                                    {"SaveAs1", "Save &As...", "Ctrl+A"},
                                                    {"CreateAutorunEXE1", "Create Autorun EXE", "Ctrl+E"},
                                                    {"-", "", ""},
                                                    {"mnuMenuName000", "No Menus Found", ""},
                                                    {"-", "", ""},
                                                    {"Exit1", "E&xit", ""},
                                                }));
    EXPECT_EQ(items(child<QMenu>(*w, "Edit1")), (std::vector<Item>{
                                                    {"Undo1", "&Undo", "Ctrl+Z"},
                                                    {"Redo1", "&Redo", "Ctrl+Y"},
                                                    {"CutButton1", "Cu&t Button", ""},
                                                    {"CopyButton1", "&Copy Button", ""},
                                                    {"PasteButton1", "&Paste Button", ""},
                                                    {"AddButton1", "&Add Button", "Ctrl+B"},
                                                    {"DeleteButton1", "&Delete Button", ""},
                                                }));
    // View00n toggles palette n: triggering View004 opens palette 4 and View001 collapses palette
    // 1 in SettingsWrittenOnCloseAndReadBack.
    EXPECT_EQ(items(child<QMenu>(*w, "View1")), (std::vector<Item>{
                                                    {"View001", "&Menu Settings", ""},
                                                    {"View002", "Menu &Images", ""},
                                                    {"View003", "Menu &Position", ""},
                                                    {"View004", "&Expiry Settings", ""},
                                                    {"View005", "&Button Properties", ""},
                                                    {"View006", "Advanced Button Properties", ""},
                                                }));
    EXPECT_EQ(items(child<QMenu>(*w, "Tools1")),
              (std::vector<Item>{
                  {"HighQualityPhotoScaling1", "High Quality Photo Scaling", ""},
                  {"ResetFirstUseTips1", "Reset First Use Tips", ""},
                  {"OnePaletteVisibleataTime1", "One Palette Visible at a Time", ""},
              }));
    EXPECT_EQ(items(child<QMenu>(*w, "Help1")), (std::vector<Item>{
                                                    {"ContentsandIndex1", "&Contents and Index", "F1"},
                                                    {"LorikeetontheWeb1", "Lorikeet on the &Web", ""},
                                                    {"SubmitOnlineFeedback1", "Submit Online &Feedback", ""},
                                                    {"AboutLorikeet1", "&About Lorikeet", ""},
                                                }));
    // The placeholder is shown but cannot be chosen.
    EXPECT_FALSE(child<QAction>(*w, "mnuMenuName000")->isEnabled());
}

// Each non-separator toolbar action is recorded as its button's objectName:toolTip, separators as
// "|".
TEST_F(EditorWindow, ToolbarAndHelpDropDownAsDesigned) {
    auto w = start();
    w->show();
    std::vector<std::string> bar;
    for (QAction* a : child<QToolBar>(*w, "ToolBar1")->actions()) {
        if (a->isSeparator()) {
            bar.push_back("|");
            continue;
        }
        // The toolbar makes the button for each action; widgetForAction returns that button.
        auto* b = qobject_cast<QToolButton*>(child<QToolBar>(*w, "ToolBar1")->widgetForAction(a));
        bar.push_back(b->objectName().toStdString() + ":" + b->toolTip().toStdString());
    }
    EXPECT_EQ(bar, (std::vector<std::string>{"ToolButton1:New", "ToolButton2:Open", "ToolButton3:Save", "|",
                                             "ToolButton23:Create Autorun EXE", "|", "ToolButton4:Undo", "|",
                                             "ToolButton7:Help"}));

    auto* help = child<QToolButton>(*w, "ToolButton7");
    // Clicking Help pops up the drop-down rather than opening help directly.
    QTest::mouseClick(help, Qt::LeftButton, {}, QPoint(4, 4));
    auto* dropDown = child<QMenu>(*w, "PopupMenu1");
    EXPECT_TRUE(dropDown->isVisible());
    // The drop-down opens one pixel below the button's bottom edge, at the button's left.
    EXPECT_EQ(dropDown->pos(), help->mapToGlobal(QPoint(0, help->height() + 1)));
    std::vector<std::string> captions;
    for (QAction* a : dropDown->actions())
        captions.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    EXPECT_EQ(captions, (std::vector<std::string>{"Contents", "-", "Introduction", "Getting Started",
                                                  "Working with Buttons", "Creating your Autorun Application",
                                                  "Menu Enhancement Options", "Setting Up Custom Sounds", "-",
                                                  "Online Troubleshooter..."}));
    // Hidden so the popup does not stay open into teardown.
    dropDown->hide();
}

// First start: no settings file, so the defaults, no recent list even with
// menus beside the program, and the Menu Wizard once the splash has gone.
TEST_F(EditorWindow, FirstStartWithoutSettings) {
    // This menu is beside the program, not in the documents folder where a first start looks, so
    // the recent list still shows the placeholder.
    saveMenu(menuOf(1, "A"), "A.mnf");
    auto w = start();
    // A start with no menu argument asks for the longer splash.
    EXPECT_EQ(splashMs, 1400);
    // Defaults open palettes 1 and 2 only.
    EXPECT_EQ(w->palettes()->PalOpen(1), 1);
    EXPECT_EQ(w->palettes()->PalOpen(2), 1);
    for (int n = 3; n <= 6; ++n) EXPECT_EQ(w->palettes()->PalOpen(n), 0) << n;
    EXPECT_TRUE(child<QAction>(*w, "View001")->isChecked());
    EXPECT_FALSE(child<QAction>(*w, "View003")->isChecked());
    EXPECT_EQ(child<QAction>(*w, "mnuMenuName000")->text(), "No Menus Found");
    EXPECT_FALSE(child<QAction>(*w, "mnuMenuName000")->isEnabled());
    // The menu folder defaults to the documents folder with a trailing slash; the image folder
    // defaults to the program's folder.
    EXPECT_EQ(w->settings().MenuFolder, folder() + "documents/");
    EXPECT_EQ(w->settings().ImageFolder, folder());
    EXPECT_FALSE(w->settings().FastPhotoScaling);
    EXPECT_TRUE(child<QAction>(*w, "HighQualityPhotoScaling1")->isChecked());
    EXPECT_EQ(w->document().doc.ButtonCount, 1);
    EXPECT_EQ(w->document().CurrentButton, 1);
    EXPECT_FALSE(w->document().Updating);
    EXPECT_TRUE(rec->shownMessages().empty());

    // The wizard waits for the splash; closing it runs the wizard exactly once.
    EXPECT_EQ(wizards, 0);
    closeSplash();
    EXPECT_EQ(wizards, 1);
    EXPECT_EQ(w->settingsPath(), settingsFile());
}

// Changes are made in one window, which is then closed, so that window writes the settings file
// that the second window reads.
TEST_F(EditorWindow, SettingsWrittenOnCloseAndReadBack) {
    {
        auto w = start();
        trigger(*w, "View004");  // open Expiry Settings
        trigger(*w, "View001");  // collapse Menu Settings
        trigger(*w, "HighQualityPhotoScaling1");
        w->settings().FirstUseTips[kMenuWizardTip] = 1;
        EXPECT_FALSE(child<QAction>(*w, "HighQualityPhotoScaling1")->isChecked());
        EXPECT_TRUE(w->close());
    }
    // The file is CRLF lines. The expected text is the menu folder, the image folder and 21 tip
    // flags, then palette flags 0, 1, 0, 1, 0, 0 for palettes 1 to 6: palette 1 collapsed, palette
    // 2 open by default, palette 4 opened. After them come the remaining lines.
    const std::string text = testsupport::readFile(settingsFile());
    std::string expected = folder() + "documents/\r\n" + folder() + "\r\n";
    // Only the wizard tip was set, so only its line reads 1.
    for (int i = 0; i < 21; ++i) expected += (i == kMenuWizardTip ? "1\r\n" : "0\r\n");
    expected += "0\r\n1\r\n0\r\n1\r\n0\r\n0\r\n-1\r\n0\r\n\r\n";
    EXPECT_EQ(text, expected);

    // A menu in the stored menu folder gives the second start one recent entry.
    fs::create_directories(folder() + "documents");
    ASSERT_TRUE(WriteMenuFile(menuOf(1, "A"), "A.mnf", folder() + "documents/", {}).saved);
    auto again = start();
    EXPECT_EQ(again->palettes()->PalOpen(1), 0);
    EXPECT_EQ(again->palettes()->PalOpen(2), 1);
    EXPECT_EQ(again->palettes()->PalOpen(4), 1);
    EXPECT_TRUE(again->settings().FastPhotoScaling);
    EXPECT_FALSE(child<QAction>(*again, "HighQualityPhotoScaling1")->isChecked());
    // The recent list is filled during start-up, before the splash is closed.
    EXPECT_EQ(child<QAction>(*again, "mnuMenuName000")->text(), "A.mnf");  // the list is filled at once
    EXPECT_TRUE(child<QAction>(*again, "mnuMenuName000")->isEnabled());
    closeSplash();
    // With a settings file present, closing the splash runs no wizard.
    EXPECT_EQ(wizards, 0);
}

TEST_F(EditorWindow, OnePaletteModeIsStoredAndRestored) {
    // All six palettes are stored open with one-palette mode on, to show which palette start-up
    // leaves open.
    EditorSettings s = DefaultSettings(folder());
    s.PalOpen = {1, 1, 1, 1, 1, 1};
    s.OnePalette = true;
    testsupport::writeFile(settingsFile(), FormatSettings(s));
    auto w = start();
    EXPECT_TRUE(child<QAction>(*w, "OnePaletteVisibleataTime1")->isChecked());
    EXPECT_TRUE(w->palettes()->OnePalette());
    // Start-up opens Menu Images, which in this mode closes the rest.
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(w->palettes()->PalOpen(n), n == 2 ? 1 : 0) << n;
    // Turning the mode off clears both the palette column's mode and the check mark.
    trigger(*w, "OnePaletteVisibleataTime1");
    EXPECT_FALSE(w->palettes()->OnePalette());
    EXPECT_FALSE(child<QAction>(*w, "OnePaletteVisibleataTime1")->isChecked());
}

// Damage: one message, defaults for what could not be read, and the start-up
// completes. The kinds of damage are the session's table.
TEST_F(EditorWindow, DamagedSettingsFilesStartWithDefaults) {
    // Well-formed settings text that each damaged case starts from.
    const std::string good = FormatSettings(DefaultSettings(folder() + "menus/"));
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"palette flag 2",
         [&] {
             std::string t = good;
             // rfind edits the last place this run of lines occurs; its leading 1 becomes 2, a
             // value the reader does not accept.
             return t.replace(t.rfind("1\r\n0\r\n0\r\n0\r\n0\r\n"), 1, "2");
         }()},
        {"binary", std::string("\0\xff\r\n\x01", 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rec->clear();
        testsupport::writeFile(settingsFile(), c.text);
        auto w = start();
        // However much is damaged, exactly one message is shown, and start-up still completes.
        ASSERT_EQ(rec->shownMessages().size(), 1u);
        EXPECT_EQ(rec->shownMessages()[0].text,
                  "Some settings in \"" + settingsFile() +
                      "\" could not be read; they have been given their usual values.");
        EXPECT_EQ(rec->shownMessages()[0].caption, "Lorikeet menu editor");
        EXPECT_EQ(w->document().doc.ButtonCount, 1);
        EXPECT_EQ(w->document().CurrentButton, 1);
        // Palette 2 open shows the default took the damaged value's place.
        EXPECT_EQ(w->palettes()->PalOpen(2), 1);
    }
}

// A directory at the settings path makes every write fail.
TEST_F(EditorWindow, AFailedSettingsWriteIsReportedOnce) {
    auto w = start();
    fs::create_directories(settingsFile());  // a folder where the file goes
    EXPECT_FALSE(w->INISave());
    // The second failure adds no message, so the report appears once per window.
    EXPECT_FALSE(w->INISave());
    ASSERT_EQ(messageTexts().size(), 1u);
    // rfind(..., 0) == 0 is a starts-with test; the reason after the two \r characters depends on
    // the system and is not pinned.
    EXPECT_EQ(messageTexts()[0].rfind(
                  "The editor's settings could not be saved to \"" + settingsFile() + "\".\r\r", 0),
              0u);
}

TEST_F(EditorWindow, RecentMenusAreTheFirstTwentyInNameOrder) {
    // 25 files numbered 24 down to 0, alternating case in both name and extension: i = 0 gives
    // Menu24.mnf, i = 1 gives menu23.MNF. Their content is a placeholder; only the names matter.
    for (int i = 0; i < 25; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, i % 2 ? "menu%02d.MNF" : "Menu%02d.mnf", 24 - i);
        testsupport::writeFile(folder() + name, "x");
    }
    // A settings file is written so this is not a first start, which would list no menus.
    testsupport::writeFile(settingsFile(), FormatSettings(DefaultSettings(folder())));
    auto w = start();
    auto* file = child<QMenu>(*w, "File1");
    std::vector<std::string> shown;
    for (const Item& i : items(file))
        if (i.name.starts_with("mnuMenuName")) shown.push_back(i.caption);
    ASSERT_EQ(shown.size(), 20u);
    // Captions keep the case on disk, so they are lowercased before comparing. In case-insensitive
    // name order they are menu00 to menu19; menu20 to menu24 fall beyond the first twenty.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(QString::fromStdString(shown[static_cast<std::size_t>(i)]).toLower().toStdString(),
                  "menu" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".mnf");
        // RecentPaths runs in step with the captions and holds the full path of each.
        EXPECT_EQ(w->RecentPaths()[static_cast<std::size_t>(i)],
                  folder() + shown[static_cast<std::size_t>(i)]);
    }
}

TEST_F(EditorWindow, ARecentMenuOpensAndAGoneOneIsReported) {
    // In name order Gone.mnf is entry 000 and Recent.mnf is entry 001.
    saveMenu(menuOf(3, "Recent"), "Recent.mnf");
    saveMenu(menuOf(1, "Gone"), "Gone.mnf");
    testsupport::writeFile(settingsFile(), FormatSettings(DefaultSettings(folder())));
    auto w = start();
    trigger(*w, "mnuMenuName001");
    EXPECT_EQ(w->document().doc.Title, "Recent");
    EXPECT_EQ(w->windowTitle(), "Recent.mnf (Recent) - Lorikeet menu editor");
    // Removed after start-up, so the list still offers it; choosing it reports the loss and leaves
    // Recent open.
    fs::remove(folder() + "Gone.mnf");
    trigger(*w, "mnuMenuName000");
    EXPECT_EQ(messageTexts(),
              std::vector<std::string>{"The following menu could not be found:\r\r" + folder() + "Gone.mnf"});
    EXPECT_EQ(w->document().doc.Title, "Recent");
}

// Right after start the menu has no file name, so Save acts as Save As.
TEST_F(EditorWindow, SaveRightAfterStartAsksWhereAndSaveAfterThatDoesNot) {
    auto w = start();
    // The chosen name has no extension; the file lands as Menu1.mnf.
    rec->chooseNextFile(folder() + "Menu1");
    QTest::mouseClick(child<QToolButton>(*w, "ToolButton3"), Qt::LeftButton);
    ASSERT_EQ(rec->fileRequests().size(), 1u);
    const auto& asked = rec->fileRequests()[0];
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.request.title, "Save Menu As...");
    EXPECT_EQ(asked.request.filter, "Lorikeet Menus (*.mnf)|*.MNF");
    EXPECT_EQ(asked.request.folder, folder() + "documents/");
    // The proposed name comes from the new menu's title.
    EXPECT_EQ(asked.request.fileName, "Disc Menu.mnf");
    EXPECT_TRUE(fs::exists(folder() + "Menu1.mnf"));
    EXPECT_EQ(w->windowTitle(), "Menu1.mnf (Disc Menu) - Lorikeet menu editor");
    // A successful save finishes the indicator with its text and duration.
    EXPECT_EQ(indicator, (std::vector<std::string>{"Saving...", "Saved! 600"}));
    EXPECT_TRUE(rec->shownMessages().empty());  // the new menu's button is an exit button
    // The newly saved file becomes recent entry 000.
    EXPECT_EQ(child<QAction>(*w, "mnuMenuName000")->text(), "Menu1.mnf");

    // Once the menu has a name, Save writes without a dialog: the request count stays 1.
    w->document().Modified = true;
    trigger(*w, "Save1");
    EXPECT_EQ(rec->fileRequests().size(), 1u);
    EXPECT_FALSE(w->document().Modified);
}

// The naming rules are MenuSaveName's table; these show the file written
// where the name says.
TEST_F(EditorWindow, SaveAsNameRules) {
    // A folder with a dot in its name shows the extension rule looks only at the file's own name;
    // no my.mnf appears.
    fs::create_directories(folder() + "my.menus");
    const struct {
        std::string chosen, saved;
    } cases[] = {
        {folder() + "Menu2.txt", folder() + "Menu2.mnf"},
        {folder() + "my.menus/Menu4", folder() + "my.menus/Menu4.mnf"},
    };
    auto w = start();
    for (const auto& c : cases) {
        rec->chooseNextFile(c.chosen);
        EXPECT_TRUE(w->SaveAs1Click());
        EXPECT_TRUE(fs::exists(c.saved)) << c.saved;
        EXPECT_EQ(w->document().MenuFileFolder + w->document().MenuFileName, c.saved);
        // The menu folder follows each saved file's folder.
        EXPECT_EQ(w->settings().MenuFolder, SplitPath(c.saved).folder);
    }
    EXPECT_FALSE(fs::exists(folder() + "my.mnf"));
    EXPECT_TRUE(rec->shownMessages().empty());
}

// The dialog asked about "Menu1.txt"; "Menu1.mnf" is asked about before it
// is replaced.
TEST_F(EditorWindow, SaveAsAsksBeforeReplacingTheFileItArrivesAt) {
    // An existing file whose content the test can recognise.
    testsupport::writeFile(folder() + "Menu1.mnf", "old");
    auto w = start();
    // Menu1.txt maps onto Menu1.mnf, which the dialog never confirmed, so the editor asks itself.
    // No makes the save fail with the general save message and a cancelled indicator.
    rec->chooseNextFile(folder() + "Menu1.txt");
    rec->answerNextMessage(platform::ResNo);
    EXPECT_FALSE(w->SaveAs1Click());
    EXPECT_EQ(testsupport::readFile(folder() + "Menu1.mnf"), "old");
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"File exists, do you wish to overwrite it?",
                                                        "A problem occurred when saving the menu."}));
    EXPECT_EQ(indicator.back(), "Save cancelled... 600");

    rec->clear();
    rec->chooseNextFile(folder() + "Menu1.txt");
    rec->answerNextMessage(platform::ResYes);
    EXPECT_TRUE(w->SaveAs1Click());
    EXPECT_NE(testsupport::readFile(folder() + "Menu1.mnf"), "old");
    // A name the dialog confirmed itself is not asked about again.
    rec->clear();
    // Choosing the .mnf name directly counts as confirmed by the dialog, so no question follows.
    rec->chooseNextFile(folder() + "Menu1.mnf");
    EXPECT_TRUE(w->SaveAs1Click());
    EXPECT_TRUE(rec->shownMessages().empty());
}

TEST_F(EditorWindow, OpenAsksToSaveChangesOnlyWhenModified) {
    saveMenu(menuOf(2, "Two"), "Two.mnf");
    auto w = start();
    rec->chooseNextFile(folder() + "Two.mnf");
    // Unmodified, so Open goes straight to the dialog with no question.
    QTest::mouseClick(child<QToolButton>(*w, "ToolButton2"), Qt::LeftButton);
    EXPECT_TRUE(rec->shownMessages().empty());
    ASSERT_EQ(rec->fileRequests().size(), 1u);
    EXPECT_FALSE(rec->fileRequests()[0].save);
    EXPECT_EQ(rec->fileRequests()[0].request.title, "Open Menu...");
    EXPECT_EQ(rec->fileRequests()[0].request.filter, "Lorikeet Menu (*.mnf)|*.MNF");
    EXPECT_EQ(w->document().doc.Title, "Two");
    EXPECT_EQ(w->windowTitle(), "Two.mnf (Two) - Lorikeet menu editor");
    EXPECT_EQ(indicator, (std::vector<std::string>{"Loading Menu...", "Menu Loaded. 600"}));
    // Opening through the dialog leaves button 1 current even with two buttons.
    EXPECT_EQ(w->document().CurrentButton, 1);

    // Modified: Cancel stops before the dialog.
    w->document().Modified = true;
    // Cancel shows one warning with Yes, No and Cancel and stops before any file dialog.
    rec->answerNextMessage(platform::ResCancel);
    w->ToolButton2Click();
    ASSERT_EQ(rec->shownMessages().size(), 1u);
    EXPECT_EQ(rec->shownMessages()[0].text, "Do you want to save the changes you made to Two.mnf");
    EXPECT_EQ(rec->shownMessages()[0].kind, platform::MsgWarning);
    EXPECT_EQ(rec->shownMessages()[0].buttons, kYesNoCancel);
    EXPECT_EQ(rec->fileRequests().size(), 1u);

    // Yes goes through Save As; cancelling it still goes on to the Open dialog.
    rec->answerNextMessage(platform::ResYes);
    // Answers are consumed in order: nullopt cancels the Save As dialog Yes led to, and the second
    // answer serves the Open dialog that still follows.
    rec->chooseNextFile(std::nullopt);
    rec->chooseNextFile(folder() + "Two.mnf");
    w->ToolButton2Click();
    ASSERT_EQ(rec->fileRequests().size(), 3u);
    EXPECT_TRUE(rec->fileRequests()[1].save);
    EXPECT_FALSE(rec->fileRequests()[2].save);
    // The freshly opened file leaves the document unmodified.
    EXPECT_FALSE(w->document().Modified);
}

// Every kind of file that cannot be opened is the session's table; these
// show its message and the window left as it was.
TEST_F(EditorWindow, AFailedOpenLeavesTheMenuAsItWas) {
    // The fixture is copied into the temporary folder so the dialog can choose it there.
    testsupport::writeFile(folder() + "version5.mnf",
                           testsupport::readFile(testsupport::fixture("menus/version5.mnf")));
    auto w = start();
    // A title to check that failed opens leave the current menu untouched.
    w->document().doc.Title = "Mine";
    const struct {
        const char* file;
        std::vector<std::string> messages;
    } cases[] = {
        // A refused file is told by its reason alone.
        {"version5.mnf", {model::kNotVersion6Message}},
        {"missing.mnf", {"The menu \"" + folder() + "missing.mnf\" could not be found."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        rec->clear();
        indicator.clear();
        rec->chooseNextFile(folder() + c.file);
        w->ToolButton2Click();
        EXPECT_EQ(messageTexts(), c.messages);
        // A failed load closes the indicator without a finishing text.
        EXPECT_EQ(indicator, (std::vector<std::string>{"Loading Menu...", "closed"}));
        EXPECT_EQ(w->document().doc.Title, "Mine");
        EXPECT_EQ(w->windowTitle(), "Lorikeet Menu Editor");
        // The Loading flag is reset after a failure too.
        EXPECT_FALSE(w->document().Loading);
    }
}

TEST_F(EditorWindow, OpeningAMenuWrittenByTheFormatsRules) {
    testsupport::writeFile(folder() + "small.mnf",
                           testsupport::readFile(testsupport::fixture("menus/small.mnf")));
    auto w = start();
    // Undo history and unsaved changes, to see both cleared by a successful open; No lets the open
    // go on without saving.
    w->document().UndoCount = 3;
    w->document().Modified = true;
    rec->answerNextMessage(platform::ResNo);
    rec->chooseNextFile(folder() + "small.mnf");
    w->ToolButton2Click();
    const auto& d = w->document();
    EXPECT_EQ(d.doc.Title, "Small");
    EXPECT_EQ(d.doc.ButtonCount, 2);
    EXPECT_EQ(d.doc.FrameCount, 2);
    EXPECT_EQ(d.MenuFileName, "small.mnf");
    EXPECT_EQ(d.MenuFileFolder, folder());
    EXPECT_FALSE(d.Modified);
    // Opening a file starts a fresh undo history.
    EXPECT_EQ(d.UndoCount, 0);
    // The question names the start-up menu's title because it has no file name; the second message
    // lists the picture path stored in the fixture that is missing here.
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{"Do you want to save the changes you made to Disc Menu",
                                        model::MissingSourcesMessage({"C:\\pics\\one.bmp"})}));
}

TEST_F(EditorWindow, StartupArgumentOpensTheMenuAndSelectsTheNextButton) {
    saveMenu(menuOf(3, "Three"), "Three.mnf");
    saveMenu(menuOf(1, "One"), "One.mnf");
    const struct {
        std::string argument;
        int button;
    } cases[] = {{folder() + "Three.mnf", 2}, {folder() + "One.mnf", 1}};
    for (const auto& c : cases) {
        // The splash is shorter with a menu argument. A three-button menu opens with button 2
        // current, a one-button menu with button 1.
        auto w = start(c.argument);
        EXPECT_EQ(splashMs, 400);
        EXPECT_EQ(w->document().CurrentButton, c.button);
        EXPECT_EQ(w->document().MenuFileFolder + w->document().MenuFileName, c.argument);
        EXPECT_FALSE(w->document().Updating);
    }
    // A relative argument is found from the current folder.
    const QString before = QDir::currentPath();
    // The current folder is changed only around start(), which finishes synchronously, and is
    // restored at once for later tests.
    QDir::setCurrent(QString::fromStdString(folder()));
    auto relative = start("Three.mnf");
    QDir::setCurrent(before);
    EXPECT_EQ(relative->document().doc.Title, "Three");
}

TEST_F(EditorWindow, AMissingStartupMenuIsReportedAndANewMenuStarts) {
    // A missing menu is reported and a new one-button, one-frame menu takes its place.
    auto w = start(folder() + "nowhere.mnf");
    EXPECT_EQ(messageTexts(),
              std::vector<std::string>{"The menu \"" + folder() + "nowhere.mnf\" could not be found."});
    EXPECT_EQ(w->document().doc.ButtonCount, 1);
    EXPECT_EQ(w->document().doc.FrameCount, 1);
    EXPECT_EQ(w->document().CurrentButton, 1);
    // An argument of two quote marks counts as no argument: the plain start's splash length
    // follows.
    auto empty = start("\"\"");
    EXPECT_EQ(splashMs, 1400);
}

TEST_F(EditorWindow, NewForgetsTheFileSoSaveAsksWhere) {
    saveMenu(menuOf(2, "Two"), "Two.mnf");
    const std::string before = testsupport::readFile(folder() + "Two.mnf");
    // Opened from a file, so Save would otherwise write Two.mnf.
    auto w = start(folder() + "Two.mnf");
    trigger(*w, "New1");
    EXPECT_EQ(w->document().doc.ButtonCount, 1);
    EXPECT_EQ(w->windowTitle(), "Lorikeet Menu Editor");
    // The cancelled dialog leaves Two.mnf byte for byte as it was.
    rec->chooseNextFile(std::nullopt);
    trigger(*w, "Save1");
    ASSERT_EQ(rec->fileRequests().size(), 1u);
    EXPECT_TRUE(rec->fileRequests()[0].save);
    EXPECT_EQ(testsupport::readFile(folder() + "Two.mnf"), before);
}

// Every command that would drop unsaved work asks first; Cancel keeps it.
TEST_F(EditorWindow, UnsavedWorkIsNeverDroppedWithoutAQuestion) {
    saveMenu(menuOf(2, "Two"), "Two.mnf");
    // Settings are written so recent entry 000 is Two.mnf.
    testsupport::writeFile(settingsFile(), FormatSettings(DefaultSettings(folder())));
    const struct {
        const char* command;
        std::function<bool(TForm1&)> wentOn;
    } cases[] = {
        {"New1", [](TForm1& w) { return w.document().doc.Title == "Disc Menu"; }},
        {"mnuMenuName000", [](TForm1& w) { return w.document().doc.Title == "Two"; }},
        {"Exit1", [](TForm1& w) { return !w.isVisible(); }},
    };
    // Each command is tried three times: Cancel keeps the work, Yes with the save dialog cancelled
    // keeps it, and No goes on.
    for (const auto& [command, wentOn] : cases) {
        SCOPED_TRACE(command);
        auto w = start();
        w->show();
        // Reset so a wizard run caused by the command would show.
        wizards = 0;
        w->document().Modified = true;
        w->document().doc.Title = "Work";
        rec->clear();
        rec->answerNextMessage(platform::ResCancel);
        trigger(*w, command);
        EXPECT_EQ(messageTexts(),
                  std::vector<std::string>{"Do you want to save the changes you made to Work"});
        EXPECT_EQ(w->document().doc.Title, "Work");
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(wizards, 0);

        // Yes with the save dialog cancelled: still nothing lost.
        rec->answerNextMessage(platform::ResYes);
        rec->chooseNextFile(std::nullopt);
        trigger(*w, command);
        EXPECT_EQ(w->document().doc.Title, "Work");
        EXPECT_TRUE(w->isVisible());

        // No goes on.
        rec->answerNextMessage(platform::ResNo);
        trigger(*w, command);
        // Each case knows its own sign of going on: a new menu, the recent menu opened, or the
        // window gone.
        EXPECT_TRUE(wentOn(*w));
    }
}

// Redo answers both keys people know; Ctrl+A is Save As except in a text
// box, where it selects the text.
TEST_F(EditorWindow, RedoKeysAndSaveAsLeavesSelectAllToTextBoxes) {
    auto w = start();
    EXPECT_EQ(child<QAction>(*w, "Redo1")->shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
    w->show();
    // Key clicks reach shortcuts only in an active window.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // Opening palette 1 shows the title box. Its name, Edit1, is also the Edit menu's; the
    // QLineEdit type tells them apart.
    w->palettes()->openPalette(1);
    auto* title = child<QLineEdit>(*w, "Edit1");
    title->setFocus();
    rec->clear();
    // Inside the text box Ctrl+A selects all and asks for no file.
    QTest::keyClick(title, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(rec->fileRequests().empty());
    EXPECT_EQ(title->selectedText(), title->text());

    // Focus back on the window: the same keys run Save As, whose dialog the nullopt cancels.
    w->setFocus();
    rec->chooseNextFile(std::nullopt);
    QTest::keyClick(w.get(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(rec->fileRequests().size(), 1u);
    EXPECT_TRUE(rec->fileRequests()[0].save);
}

TEST_F(EditorWindow, CreateAutorunAsksToSaveFirst) {
    auto w = start();
    bool ran = false;
    // The hook stands in for the autorun wizard and records that it ran.
    watched(*w).autorunWizard = [&] {
        ran = true;
        return false;
    };
    w->document().Modified = true;
    rec->answerNextMessage(platform::ResCancel);
    // Cancel on the question stops before the wizard.
    QTest::mouseClick(child<QToolButton>(*w, "ToolButton23"), Qt::LeftButton);
    EXPECT_FALSE(ran);
    // No goes on to the wizard; that run also ends with the request to open a menu first.
    rec->answerNextMessage(platform::ResNo);
    trigger(*w, "CreateAutorunEXE1");
    EXPECT_TRUE(ran);
    EXPECT_EQ(
        messageTexts(),
        (std::vector<std::string>{
            "Your autorun application will be created using the last saved\rcopy of your menu, do you want "
            "to save your menu now?",
            "Your autorun application will be created using the last saved\rcopy of your menu, do you want "
            "to save your menu now?",
            "Please open a menu you wish to create an application from first."}));
    EXPECT_EQ(rec->shownMessages()[0].kind, platform::MsgConfirmation);
}

TEST_F(EditorWindow, HelpAndTheWebOpenThroughTheShell) {
    // A help file beside the program, so help links resolve to it.
    testsupport::writeFile(folder() + "Lorikeet Help.html", "<html></html>");
    auto w = start();
    trigger(*w, "ContentsandIndex1");
    trigger(*w, "LorikeetontheWeb1");
    trigger(*w, "SubmitOnlineFeedback1");
    trigger(*w, "Topic002");
    std::vector<std::string> opened;
    // Every shell request opens its target in a normal window.
    for (const auto& r : rec->executed()) {
        EXPECT_EQ(r.verb, "open");
        EXPECT_EQ(r.show, platform::ShowMode::Normal);
        opened.push_back(r.file);
    }
    // The file URL carries the space as %20 and each topic as a fragment, e.g. Topic002 as
    // #getting-started.
    const std::string help = "file://" + folder() + "Lorikeet%20Help.html";
    EXPECT_EQ(opened, (std::vector<std::string>{help + "#contents", kProductWebAddress, kFeedbackWebAddress,
                                                help + "#getting-started"}));

    // With the help file removed, Contents1 sends nothing to the shell and reports the missing
    // file.
    fs::remove(folder() + "Lorikeet Help.html");
    trigger(*w, "Contents1");
    EXPECT_EQ(rec->executed().size(), 4u);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"The help file \"" + folder() +
                                                       "Lorikeet Help.html\" could not be found."});
}

TEST_F(EditorWindow, ToolsItems) {
    auto w = start();
    // The check mark is the opposite of FastPhotoScaling; triggering twice returns both to the
    // start.
    trigger(*w, "HighQualityPhotoScaling1");
    EXPECT_TRUE(w->settings().FastPhotoScaling);
    EXPECT_FALSE(child<QAction>(*w, "HighQualityPhotoScaling1")->isChecked());
    trigger(*w, "HighQualityPhotoScaling1");
    EXPECT_FALSE(w->settings().FastPhotoScaling);
    EXPECT_TRUE(child<QAction>(*w, "HighQualityPhotoScaling1")->isChecked());

    // Every tip is set so the reset can be seen to clear all of them.
    w->settings().FirstUseTips.fill(1);
    trigger(*w, "ResetFirstUseTips1");
    for (int tip : w->settings().FirstUseTips) EXPECT_EQ(tip, 0);
    ASSERT_EQ(rec->shownMessages().size(), 1u);
    EXPECT_EQ(rec->shownMessages()[0].text, "Tips have now been reset.");
    // The confirmation is an information message with an empty caption.
    EXPECT_EQ(rec->shownMessages()[0].caption, "");
    EXPECT_EQ(rec->shownMessages()[0].kind, platform::MsgInformation);
}

TEST_F(EditorWindow, SavingWarnsAboutAMissingExitButton) {
    auto w = start();
    // The only button no longer leaves the menu. The save still writes the file and clears
    // Modified, but warns.
    w->document().doc.button(1).ExitMenu = 0;
    w->document().Modified = true;
    rec->chooseNextFile(folder() + "NoExit");
    EXPECT_TRUE(w->ToolButton3Click());
    EXPECT_EQ(messageTexts(), std::vector<std::string>{model::kNoExitButtonMessage});
    EXPECT_FALSE(w->document().Modified);
    EXPECT_TRUE(fs::exists(folder() + "NoExit.mnf"));
}

TEST_F(EditorWindow, SnapshotsSaveAndRestoreWithoutTouchingFramesOrName) {
    saveMenu(menuOf(2, "Two"), "Two.mnf");
    auto w = start(folder() + "Two.mnf");
    w->document().UndoCount = 1;
    // A snapshot save leaves the indicator without "Saved!".
    EXPECT_TRUE(w->BinMenuSave(true, false, "UD001.und", folder(), true, false));
    EXPECT_TRUE(indicator.empty() || indicator.back() != "Saved! 600");
    w->document().doc.Title = "Changed";
    w->document().doc.ButtonCount = 1;
    // Frame 0's first pixel byte is changed to 0x77 so restoring can be seen to keep the frames.
    model::Picture changed = model::DecodeWhole(w->document().doc.Frames[0]).picture;
    changed.pixels.edit()[0] = 0x77;
    w->document().doc.Frames[0] = changed;
    w->document().Modified = true;
    // Restoring brings back the title and button count but keeps frames, file name and undo count;
    // Modified is cleared and the caption follows the restored title.
    EXPECT_TRUE(w->BinMenuOpen("UD001.und", folder(), true));
    EXPECT_EQ(w->document().doc.Title, "Two");
    EXPECT_EQ(w->document().doc.ButtonCount, 2);
    EXPECT_EQ(w->document().doc.Frames[0].pixels[0], 0x77u);
    EXPECT_EQ(w->document().MenuFileName, "Two.mnf");
    EXPECT_EQ(w->document().UndoCount, 1);
    EXPECT_FALSE(w->document().Modified);
    EXPECT_EQ(w->windowTitle(), "Two.mnf (Two) - Lorikeet menu editor");
}

// The other windows are asked for where the editor needs them; the Edit
// menu's commands and the Undo button reach the session.
TEST_F(EditorWindow, WindowsAreAskedForWhereTheyBelong) {
    // The scratch folder is placed in the temporary folder, where the undo snapshots go.
    rec->setSpecialFolder(platform::SpecialFolder::Scratch, folder() + "run");
    // Built without start(), so only the hooks set below record.
    auto w = std::make_unique<TForm1>(sessions.emplace_back());
    std::vector<std::string> asked;
    // Returns a hook that appends its own name.
    auto record = [&](const char* name) { return [&asked, name] { asked.push_back(name); }; };
    WindowJobs& jobs = watched(*w);
    jobs.createPreview = record("createPreview");
    jobs.drawPreview = record("drawPreview");
    jobs.showAbout = record("showAbout");
    w->Timer3Timer();
    // Start-up creates the preview once and draws it twice.
    EXPECT_EQ(asked, (std::vector<std::string>{"createPreview", "drawPreview", "drawPreview"}));
    asked.clear();
    trigger(*w, "AboutLorikeet1");
    EXPECT_EQ(asked, std::vector<std::string>{"showAbout"});

    // A reference, so each check reads the live button count.
    const model::TMenuDoc& doc = w->document().doc;
    struct Step {
        const char* item;
        int buttons;
    };
    // Button counts step from 1: Add 2, Copy 2, Paste 3, Cut 2, Delete 1, Undo 2, Redo 1.
    for (const Step& step :
         {Step{"AddButton1", 2}, Step{"CopyButton1", 2}, Step{"PasteButton1", 3}, Step{"CutButton1", 2},
          Step{"DeleteButton1", 1}, Step{"Undo1", 2}, Step{"Redo1", 1}}) {
        trigger(*w, step.item);
        EXPECT_EQ(doc.ButtonCount, step.buttons) << step.item;
    }
    // The toolbar's Undo takes the count from 1 back to 2.
    QTest::mouseClick(child<QToolButton>(*w, "ToolButton4"), Qt::LeftButton);
    EXPECT_EQ(doc.ButtonCount, 2);
    const std::string snapshots = w->session().undoStack().folder();
    EXPECT_TRUE(fs::is_directory(snapshots));
    // New fills every view from the new menu, the preview among them.
    std::vector<DocumentPart> announced;
    // Connected only now, so just New's announcements are recorded.
    QObject::connect(&w->document(), &EditorDocument::changed,
                     [&announced](DocumentPart part) { announced.push_back(part); });
    // The edits left the menu modified, so New asks; No lets it go on.
    rec->answerNextMessage(platform::ResNo);
    QTest::mouseClick(child<QToolButton>(*w, "ToolButton1"), Qt::LeftButton);
    EXPECT_EQ(announced, std::vector<DocumentPart>{DocumentPart::Everything});
    trigger(*w, "Exit1");
    // Exit removes the snapshot folder and writes the settings file.
    EXPECT_FALSE(fs::exists(snapshots));
    EXPECT_TRUE(fs::exists(settingsFile()));
}
