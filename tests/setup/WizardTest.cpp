// The wizard run headless with the recording desktop: stage rules, messages,
// what an installation copies and logs, and the uninstaller's cases.
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>

#include "tests/setup/SetupFixture.h"

namespace setuptest {
namespace {

using testsupport::readFile;
using testsupport::writeFile;

// Each test builds its own sandbox. S shortens calls to the sandbox's static helpers for finding
// widgets and pressing buttons.
class Wizard : public ::testing::Test {
protected:
    SetupSandbox box;
    using S = SetupSandbox;

    // Finds the label by its object name and returns its text as a standard string.
    std::string label(setup::TForm1Cls& w, const char* name) {
        return S::find<QLabel>(w, name)->text().toStdString();
    }
    // The log split into lines; each line keeps the CR of its CR LF, as
    // InstallsTheFilesShortcutsAndLog checks.
    std::vector<std::string> installedLog() { return lines(readFile(box.installFolder() + "setup.log")); }
    // The items that could not be removed, one per line, taken from the finished uninstallation's
    // memo.
    std::vector<std::string> unremoved(setup::TForm1Cls& w) {
        return lines(S::find<QPlainTextEdit>(w, "Memo1")->toPlainText().toStdString());
    }
    // Uninstalls with "/U" from the copy in the installation folder.
    std::unique_ptr<setup::TForm1Cls> uninstall(int answer = platform::ResYes) {
        // Points the program at the installed copy, so the wizard reads the log beside it in the
        // installation folder.
        box.setProgram(box.installFolder() + std::string(setup::kSetupProgram));
        auto w = box.wizard({"/U"});
        // The answer is queued before Next shows the confirmation; `answer` is the button that
        // message box returns.
        box.rec.answerNextMessage(answer);
        S::next(*w);
        return w;
    }
};

TEST_F(Wizard, DefaultsAndPlace) {
    // An existing group in the applications folder, which should appear in the Existing Folders
    // list.
    fs::create_directories(box.places[SpecialFolder::Applications] + "/Games");
    auto w = box.wizard();
    // The 505 by 387 window sits a third of the spare space in from the top left of a 1024 by 768
    // screen: (1024 - 505) / 3 = 173 and (768 - 387) / 3 = 127.
    EXPECT_EQ(w->geometry(), QRect((1024 - 505) / 3, (768 - 387) / 3, 505, 387));
    EXPECT_EQ(w->windowTitle(), "Lorikeet Software Setup");
    // The path box shows the installation folder without its trailing slash.
    EXPECT_EQ(S::find<QLineEdit>(*w, "Text1")->text().toStdString(),
              box.installFolder().substr(0, box.installFolder().size() - 1));
    EXPECT_EQ(S::find<QLineEdit>(*w, "Text2")->text(), "Lorikeet");
    auto* groups = S::find<QListWidget>(*w, "List1");
    // Only the group made above is listed.
    ASSERT_EQ(groups->count(), 1);
    EXPECT_EQ(groups->item(0)->text(), "Games");
    EXPECT_EQ(label(*w, "labGen003"),
              "Setup will add shortcuts to the folder named below. You can enter a new folder name or select "
              "one from the Existing Folders list.");
    // The whole text fits its place above the folder's box.
    auto* groupNote = S::find<QLabel>(*w, "labGen003");
    // heightForWidth at the label's width is the height the wrapped text needs, and it must not
    // exceed the label's height.
    EXPECT_LE(groupNote->heightForWidth(groupNote->width()), groupNote->height());
    EXPECT_FALSE(S::find<QWidget>(*w, "pnlBanner")->isVisible());
    // Back is disabled on the first stage.
    EXPECT_FALSE(S::find<QPushButton>(*w, "Command2001")->isEnabled());
    // The first trace line records the command line, which is empty here.
    EXPECT_EQ(box.rec.traceLines().front(), "State Command: ");
    auto* uninstallBox = S::find<QCheckBox>(*w, "Check1004");
    EXPECT_FALSE(uninstallBox->isEnabled());
    EXPECT_TRUE(S::find<QCheckBox>(*w, "Check1001")->isChecked());
    EXPECT_FALSE(S::find<QCheckBox>(*w, "Check1003")->isChecked());
    EXPECT_TRUE(S::find<QCheckBox>(*w, "Check1001")->isEnabled());
    // The note about a missing desktop folder stays hidden while that folder exists.
    EXPECT_TRUE(S::find<QLabel>(*w, "labGen006")->isHidden());
}

// A new account or a lightweight desktop may have no desktop folder: the
// desktop boxes are off, a note says why, and the rest installs. Nor need
// there be a cache folder for the log on its way.
TEST_F(Wizard, WithoutADesktopFolderTheDesktopBoxesAreOff) {
    const std::string desk = box.places[SpecialFolder::Desktop];
    // Both the desktop folder and the scratch folder are removed before the wizard starts, so it
    // sees neither.
    fs::remove_all(desk);
    fs::remove_all(box.places[SpecialFolder::Scratch]);
    auto w = box.wizard();
    // Three presses of Next reach stage 3, the shortcut choices.
    S::next(*w, 3);
    ASSERT_EQ(w->stage(), 3);
    // All four desktop boxes are cleared and disabled, including the one checked by default.
    for (const char* name : {"Check1001", "Check1002", "Check1003", "Check1005"}) {
        auto* check = S::find<QCheckBox>(*w, name);
        EXPECT_FALSE(check->isChecked()) << name;
        EXPECT_FALSE(check->isEnabled()) << name;
    }
    auto* note = S::find<QLabel>(*w, "labGen006");
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text().toStdString(),
              "There is no desktop folder (" + desk + "), so Setup cannot place shortcuts on your desktop.");
    // Two more presses install and land on stage 6 with no message shown.
    S::next(*w, 2);
    EXPECT_EQ(w->stage(), 6);
    EXPECT_EQ(box.messages(), std::vector<std::string>{});
    // The installation creates neither of the missing folders.
    EXPECT_FALSE(fs::exists(desk));
    EXPECT_FALSE(fs::exists(box.places[SpecialFolder::Scratch]));
    const std::string log = readFile(box.installFolder() + "setup.log");
    // "): " precedes the path in each created entry, so no entry names anything inside the desktop
    // folder.
    EXPECT_EQ(log.find("): " + desk), std::string::npos);
    EXPECT_NE(log.find("Created association: .mnf\r\n"), std::string::npos);
}

TEST_F(Wizard, StageRulesAndMessages) {
    auto w = box.wizard();
    S::next(*w);
    EXPECT_EQ(w->stage(), 1);
    EXPECT_EQ(label(*w, "Label1"), "Where would you like Lorikeet installed?");
    // An empty path is refused whichever way the person leaves the stage.
    S::find<QLineEdit>(*w, "Text1")->clear();
    S::click(*w, "Command2001");  // Back checks the path too
    EXPECT_EQ(w->stage(), 1);
    EXPECT_EQ(box.messages(), std::vector<std::string>{"You must enter a path."});
    EXPECT_EQ(box.rec.shownMessages().back().kind, platform::MsgError);
    EXPECT_EQ(box.rec.shownMessages().back().caption, "Lorikeet Software Setup");
    // A valid path lets Next go on to the group stage.
    S::find<QLineEdit>(*w, "Text1")->setText("/opt/Lorikeet 6");
    S::next(*w);
    EXPECT_EQ(w->stage(), 2);
    // ':' is among the characters refused in a group name.
    S::find<QLineEdit>(*w, "Text2")->setText("C:Group");
    S::next(*w);
    EXPECT_EQ(w->stage(), 2);
    EXPECT_EQ(box.messages().back(),
              "A program group name cannot contain any of the following characters: \\/:*?\"'<>|.");
    // Back refuses ".." on the group stage just as Next would.
    S::find<QLineEdit>(*w, "Text2")->setText("..");
    S::click(*w, "Command2001");
    EXPECT_EQ(box.messages().back(), "A program group name cannot be \".\" or \"..\".");
    // A valid name lets Back return to stage 1.
    S::find<QLineEdit>(*w, "Text2")->setText("Lorikeet");
    S::click(*w, "Command2001");
    EXPECT_EQ(w->stage(), 1);
    // Three presses of Next from stage 1 reach stage 4, the association question.
    S::next(*w, 3);
    EXPECT_EQ(w->stage(), 4);
    EXPECT_EQ(label(*w, "Label1"), "Would you like Setup to associate files with Lorikeet?");
    EXPECT_TRUE(S::find<QPushButton>(*w, "Command2001")->isEnabled());
    // Three messages in all: the empty path and the two refused group names.
    EXPECT_EQ(box.messages().size(), 3u);
}

TEST_F(Wizard, InstallsTheFilesShortcutsAndLog) {
    // box.install() drives the wizard through every stage with the default choices.
    auto w = box.install();
    ASSERT_EQ(w->stage(), 6);
    EXPECT_EQ(box.messages(), std::vector<std::string>{});
    const std::string dir = box.installFolder();
    // Each item is copied with the content written to the source: its name followed by " bytes".
    for (auto item : setup::kInstallItems)
        EXPECT_EQ(readFile(dir + std::string(item)), std::string(item) + " bytes") << item;
    // samplePath is the installed Tourbook program, which Command3 runs below.
    EXPECT_EQ(w->samplePath(), dir + "Tourbook.exe");
    const std::string group = box.places[SpecialFolder::Applications] + "/Lorikeet/";
    const std::string desk = box.places[SpecialFolder::Desktop] + "/";
    std::vector<std::string> log = installedLog();
    ASSERT_GE(log.size(), 2u);
    // rfind from position 0 can match only at the start, so this checks that the line begins with
    // the text.
    EXPECT_EQ(log.front().rfind("Setup start: ", 0), 0u);
    EXPECT_EQ(log.back().rfind("Setup End: ", 0), 0u);
    for (const auto& l : log) EXPECT_EQ(l.back(), '\r');
    // The start and end lines carry a time, so only the lines between them are compared exactly,
    // with their CR removed.
    std::vector<std::string> middle(log.begin() + 1, log.end() - 1);
    for (auto& l : middle) l.pop_back();
    const std::string home = box.root + "/home";
    const std::string icons = home + "/.local/share/icons/hicolor";
    // The same entries and numbering as the runner's log test, with the installation folder at the
    // default path.
    EXPECT_EQ(middle, (std::vector<std::string>{
                          "Desktop directory detected as: " + desk,
                          "Installation Path: " + dir,
                          "Created folder (1): " + home + "/.local",
                          "Created folder (2): " + home + "/.local/opt",
                          "Created folder (3): " + home + "/.local/opt/Lorikeet 6",
                          "Created file (1): " + dir + "Lorikeet Help.html",
                          "Created file (2): " + dir + "Lorikeet Menu Editor.exe",
                          "Created file (3): " + dir + "Lorikeet Online.url",
                          "Created file (4): " + dir + "Tourbook.exe",
                          "Created file (5): " + dir + "Lorikeet Software Setup.exe",
                          "Created folder (4): " + home + "/.local/share",
                          "Created folder (5): " + home + "/.local/share/icons",
                          "Created folder (6): " + icons,
                          "Created folder (7): " + icons + "/16x16",
                          "Created folder (8): " + icons + "/16x16/apps",
                          "Created file (6): " + icons + "/16x16/apps/lorikeet.png",
                          "Created folder (9): " + icons + "/16x16/mimetypes",
                          "Created file (7): " + icons + "/16x16/mimetypes/application-x-lorikeet-mnf.png",
                          "Created folder (10): " + icons + "/32x32",
                          "Created folder (11): " + icons + "/32x32/apps",
                          "Created file (8): " + icons + "/32x32/apps/lorikeet.png",
                          "Created folder (12): " + icons + "/32x32/mimetypes",
                          "Created file (9): " + icons + "/32x32/mimetypes/application-x-lorikeet-mnf.png",
                          "Created folder (13): " + icons + "/48x48",
                          "Created folder (14): " + icons + "/48x48/apps",
                          "Created file (10): " + icons + "/48x48/apps/lorikeet.png",
                          "Created folder (15): " + icons + "/48x48/mimetypes",
                          "Created file (11): " + icons + "/48x48/mimetypes/application-x-lorikeet-mnf.png",
                          "Created folder (16): " + icons + "/256x256",
                          "Created folder (17): " + icons + "/256x256/apps",
                          "Created file (12): " + icons + "/256x256/apps/lorikeet.png",
                          "Created folder (18): " + icons + "/256x256/mimetypes",
                          "Created file (13): " + icons + "/256x256/mimetypes/application-x-lorikeet-mnf.png",
                          "Created folder (19): " + group,
                          "Created file (14): " + group + "Lorikeet Menu Editor.desktop",
                          "Created file (15): " + desk + "Lorikeet Menu Editor.desktop",
                          "Created file (16): " + group + "Lorikeet Help.desktop",
                          "Created file (17): " + desk + "Lorikeet Help.desktop",
                          "Created file (18): " + group + "Tourbook.desktop",
                          "Created file (19): " + group + "Lorikeet Software Uninstall.desktop",
                          "Created file (20): " + group + "Lorikeet Online.desktop",
                          "Created association: .mnf",
                      }));
    const auto& made = box.recordingDesktop.shortcuts();
    // Five shortcuts are made in the group. The two desktop copies are logged as files but are not
    // made as shortcuts.
    ASSERT_EQ(made.size(), 5u);
    // The fourth shortcut starts the installed setup program with "/U", which runs the
    // uninstallation.
    EXPECT_EQ(made[3].target, dir + "Lorikeet Software Setup.exe");
    EXPECT_EQ(made[3].arguments, "/U");
    EXPECT_EQ(made[3].description, "Lorikeet Software Uninstall");
    // The first shortcut, the menu editor, has no arguments.
    EXPECT_EQ(made[0].arguments, "");
    ASSERT_EQ(box.recordingDesktop.associations().size(), 1u);
    // Menu files are associated with the installed menu editor.
    EXPECT_EQ(box.recordingDesktop.associations()[0].program, dir + "Lorikeet Menu Editor.exe");
    EXPECT_EQ(box.recordingDesktop.associations()[0].description, "Lorikeet Menu");
    EXPECT_EQ(S::find<QProgressBar>(*w, "ProgressBar1")->value(), 100);
    // On the last stage the cancel button becomes Close, and both navigation buttons are disabled.
    EXPECT_EQ(S::find<QPushButton>(*w, "Command1")->text(), "&Close");
    EXPECT_FALSE(S::find<QPushButton>(*w, "Command2000")->isEnabled());
    EXPECT_FALSE(S::find<QPushButton>(*w, "Command2001")->isEnabled());
    EXPECT_EQ(label(*w, "Label1"), "Setup is complete!");
    EXPECT_EQ(label(*w, "labGen012"), "The applications menu may take a moment to show the new entries.");
    // Nothing is left behind in the private scratch folder.
    EXPECT_TRUE(fs::is_empty(box.places[SpecialFolder::Scratch]));

    // Command3 runs the sample through the recording platform, which records the call.
    S::click(*w, "Command3");
    ASSERT_EQ(box.rec.executed().size(), 1u);
    EXPECT_EQ(box.rec.executed()[0].file, dir + "Tourbook.exe");
    EXPECT_EQ(box.rec.executed()[0].parameters, "");
    // The run of the sample is also traced, with its path.
    EXPECT_EQ(box.rec.traceLines().back(), "SamplePath: " + dir + "Tourbook.exe");
}

TEST_F(Wizard, NoAssociationLeavesNoLineAndAnExistingGroupIsStillLogged) {
    fs::create_directories(box.places[SpecialFolder::Applications] + "/Games");
    auto w = box.wizard();
    S::next(*w, 2);
    auto* groups = S::find<QListWidget>(*w, "List1");
    // Clicking the centre of the item selects it and copies its name into the group box.
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, {},
                      groups->visualItemRect(groups->item(0)).center());
    EXPECT_EQ(S::find<QLineEdit>(*w, "Text2")->text(), "Games");
    S::next(*w, 2);
    // Check2 is the association box; cleared, no association is made and none is logged.
    S::find<QCheckBox>(*w, "Check2")->setChecked(false);
    S::next(*w);
    ASSERT_EQ(w->stage(), 6);
    const std::string log = readFile(box.installFolder() + "setup.log");
    const std::string games = box.places[SpecialFolder::Applications] + "/Games/";
    // The existing group is logged as a created folder and, on the very next line, as an existing
    // folder; the uninstallation below empties it but keeps it.
    EXPECT_NE(log.find("Created folder (17): " + games + "\r\nExisting folder: " + games + "\r\n"),
              std::string::npos);
    // No line of the log mentions an association.
    EXPECT_EQ(log.find("association"), std::string::npos);
    EXPECT_TRUE(box.recordingDesktop.associations().empty());

    // The group was there before: emptied, it stays.
    auto u = uninstall();
    // The only item reported is the association, which was never made; the group is not listed.
    EXPECT_EQ(unremoved(*u), std::vector<std::string>{"Error removing file association"});
    EXPECT_TRUE(fs::is_directory(games));
    EXPECT_TRUE(fs::is_empty(games));
}

TEST_F(Wizard, TheLogCopyReplacesALinkAndAnInterruptedCopy) {
    // An earlier installation's log copy killed before its rename, and a link
    // where the log goes: the copy removes the one and replaces the other.
    fs::create_directories(box.installFolder());
    // A leftover file beside the log, of the kind an interrupted copy leaves.
    writeFile(box.installFolder() + ".setup.log.lorikeet-Dead0123", "half");
    // The link points at a file that does not exist.
    fs::create_symlink(box.root + "/elsewhere.log", box.installFolder() + "setup.log");
    auto w = box.install();
    ASSERT_EQ(w->stage(), 6);
    // The log is now a regular file holding this run's entries.
    EXPECT_FALSE(fs::is_symlink(box.installFolder() + "setup.log"));
    EXPECT_NE(readFile(box.installFolder() + "setup.log").find("Created file"), std::string::npos);
    // Nothing was written through the link to its target.
    EXPECT_FALSE(fs::exists(box.root + "/elsewhere.log"));
    EXPECT_FALSE(fs::exists(box.installFolder() + ".setup.log.lorikeet-Dead0123"));
}

TEST_F(Wizard, ARefusedPathStopsOnStageFive) {
    // Runs every stage with a relative path; the plan is refused on stage 5.
    auto w = box.install("opt/relative");
    EXPECT_EQ(w->stage(), 5);
    EXPECT_EQ(box.messages(), std::vector<std::string>{"Invalid installation path entered."});
    // Next is disabled and the cancel button keeps its label, so leaving is the only way on.
    EXPECT_FALSE(S::find<QPushButton>(*w, "Command2000")->isEnabled());
    EXPECT_EQ(S::find<QPushButton>(*w, "Command1")->text(), "&Cancel");
}

// A failed step, end to end (every step's failure is the runner's table):
// the run is undone, the message says what failed, and the wizard stays on
// stage 5 with only Cancel left.
TEST_F(Wizard, AFailedStepUndoesTheWholeRun) {
    fs::create_directories(box.places[SpecialFolder::Applications]);
    // The first shortcut is set to fail.
    box.recordingDesktop.failShortcut(1, "Unable to save link");
    // Taken before the run, so matching it afterwards requires every item the run made to be gone.
    const auto before = snapshot(box.root);
    auto w = box.install();
    EXPECT_EQ(w->stage(), 5);
    // The shortcut's own error text, followed by the same tail the runner adds.
    EXPECT_EQ(box.messages(), std::vector<std::string>{"Unable to save link\r\rNothing was installed."});
    EXPECT_EQ(box.rec.shownMessages().back().kind, platform::MsgError);
    EXPECT_FALSE(S::find<QPushButton>(*w, "Command2000")->isEnabled());
    EXPECT_EQ(S::find<QPushButton>(*w, "Command1")->text(), "&Cancel");
    EXPECT_EQ(snapshot(box.root), before);
}

// A failed re-install, end to end (every step's is the runner's table): the
// earlier installation is as it was and still uninstalls completely.
TEST_F(Wizard, AFailedReinstallLeavesTheEarlierInstallationAsItWas) {
    const std::string home = box.root + "/home";
    fs::create_directories(box.places[SpecialFolder::Applications]);
    // Home before anything is installed.
    const auto empty = snapshot(home);
    ASSERT_EQ(box.install()->stage(), 6);
    // New bytes on the media, so a file the failed run left replaced would show.
    for (auto item : setup::kInstallItems)
        writeFile(box.source + "/" + std::string(item), std::string(item) + " new bytes");
    // The association comes after every file and shortcut in the log's order, so all of them were
    // replaced before the failure.
    box.recordingDesktop.failNextAssociation("Permission denied");
    const auto before = snapshot(box.root);
    // Clears the recorded messages, so only the second run's messages are compared.
    box.rec.clear();
    EXPECT_EQ(box.install()->stage(), 5);
    EXPECT_EQ(box.messages(),
              std::vector<std::string>{"Setup could not associate menu files with the editor: "
                                       "Permission denied\r\rNothing was installed."});
    EXPECT_EQ(snapshot(box.root), before);
    auto u = uninstall();
    // The earlier log still names everything, so nothing is listed as unremoved.
    EXPECT_EQ(unremoved(*u), std::vector<std::string>{});
    EXPECT_EQ(snapshot(home), empty);
}

// What cannot be put back is named, and the run is not called harmless.
TEST_F(Wizard, AFailedReinstallNamesWhatItCouldNotPutBack) {
    const std::string tourbook = box.installFolder() + "Tourbook.exe";
    ASSERT_EQ(box.install()->stage(), 6);
    // Along with the association failure, the installed Tourbook program is replaced by a
    // non-empty folder, so the earlier file cannot be put back under its own name.
    box.recordingDesktop.failNextAssociation("Permission denied", [&] {
        fs::remove(tourbook);
        fs::create_directories(tourbook + "/x");
    });
    box.rec.clear();
    auto w = box.install();
    EXPECT_EQ(w->stage(), 5);
    ASSERT_EQ(box.messages().size(), 1u);
    const std::string text = box.messages()[0];
    // The usual tail is absent, because part of this run could not be undone.
    EXPECT_EQ(text.find("Nothing was installed."), std::string::npos) << text;
    const std::string start =
        "Setup could not associate menu files with the editor: Permission denied\r\r"
        "Setup could not put back these items as they were before this run; each "
        "earlier one is kept under the name given:\r" +
        tourbook + " (kept as ";
    // The message starts with the step's error, then lists each item not put back with the name
    // its earlier version was kept under.
    EXPECT_EQ(text.rfind(start, 0), 0u) << text;
    // The earlier file is there, under the name given.
    const std::string kept = text.substr(start.size(), text.size() - start.size() - 1);
    // The kept file holds the first installation's bytes.
    EXPECT_EQ(readFile(kept), "Tourbook.exe bytes");
}

// Re-installing from the installed copy copies each file onto itself.
TEST_F(Wizard, ReinstallingFromTheInstalledCopyKeepsFilesAndLog) {
    box.install();
    // The program now runs from the installation folder, so each source item is also its own
    // destination.
    box.setProgram(box.installFolder() + std::string(setup::kSetupProgram));
    auto w = box.install();
    ASSERT_EQ(w->stage(), 6);
    for (auto item : setup::kInstallItems)
        EXPECT_EQ(readFile(box.installFolder() + std::string(item)), std::string(item) + " bytes");
    EXPECT_EQ(installedLog().back().rfind("Setup End: ", 0), 0u);

    // Failing, it leaves the files it ran from in place.
    const auto before = snapshot(box.root);
    // The failure comes at the association; undoing must not remove or alter the files the program
    // runs from.
    box.recordingDesktop.failNextAssociation("Permission denied");
    EXPECT_EQ(box.install()->stage(), 5);
    EXPECT_EQ(snapshot(box.root), before);
}

// A log that a re-installation cannot keep is named once it is done.
TEST_F(Wizard, ADamagedEarlierLogIsNamedOnceInstalled) {
    ASSERT_EQ(box.install()->stage(), 6);
    const std::string log = box.installFolder() + "setup.log";
    // Write permission for others makes the earlier log unusable.
    fs::permissions(log, fs::perms::others_write, fs::perm_options::add);
    box.rec.clear();
    auto w = box.install();
    // The installation still completes.
    EXPECT_EQ(w->stage(), 6);
    EXPECT_EQ(
        box.messages(),
        std::vector<std::string>{"Setup could not use the record of the earlier installation, \"" + log +
                                 "\": Other users can change it.\r\rSetup started a new record: uninstalling "
                                 "removes only what this installation made."});
    ASSERT_EQ(box.rec.shownMessages().size(), 1u);
    // One warning with only OK, shown once the installation is done.
    EXPECT_EQ(box.rec.shownMessages()[0].kind, platform::MsgWarning);
    EXPECT_EQ(box.rec.shownMessages()[0].buttons, platform::BtnOK);
}

TEST_F(Wizard, UninstallFromTheInstalledCopyLeavesNothing) {
    fs::create_directories(box.places[SpecialFolder::Applications]);
    // Home before the installation; after uninstalling it must match.
    auto before = snapshot(box.root + "/home");
    box.install();
    auto w = uninstall();
    EXPECT_EQ(box.messages(),
              std::vector<std::string>{"Are you sure you wish to remove Lorikeet from your system?"});
    // The confirmation offers Yes, No and Cancel; uninstall() has queued Yes.
    EXPECT_EQ(box.rec.shownMessages()[0].buttons, platform::BtnYes | platform::BtnNo | platform::BtnCancel);
    // Stage 7 is the uninstallation's result page.
    EXPECT_EQ(w->stage(), 7);
    EXPECT_EQ(label(*w, "Label1"), "Uninstalling Software");
    // A tick for each of the three parts: files, folders and file type.
    for (const char* status : {"lblStat000", "lblStat001", "lblStat002"})
        EXPECT_EQ(label(*w, status), "\u2713");
    // The list of unremoved items stays hidden when there are none.
    EXPECT_FALSE(S::find<QWidget>(*w, "Memo1")->isVisible());
    EXPECT_EQ(label(*w, "labGen014"), "Setup has completed the requested tasks.");
    EXPECT_EQ(snapshot(box.root + "/home"), before);
    EXPECT_FALSE(S::find<QPushButton>(*w, "Command2000")->isEnabled());
    EXPECT_EQ(S::find<QPushButton>(*w, "Command1")->text(), "&Close");
}

// Entries the user removed by hand are passed over without a word; the
// installation folder, which no line names when it was there before, stays.
TEST_F(Wizard, UninstallPassesOverWhatIsGoneAndKeepsAFolderThatWasThere) {
    // The desktop's data folder is there, as on any desktop; the recording
    // desktop would make it unlogged.
    fs::create_directories(box.places[SpecialFolder::Applications]);
    const std::string dir = box.installFolder();
    // The installation folder exists before installing, with a settings file of the user's in it,
    // so the log records no creation of it.
    fs::create_directories(dir);
    writeFile(dir + "Lorikeet Menu Editor.ini", "[settings]");
    box.install();
    // No created entry ends with the folder's path.
    EXPECT_EQ(readFile(dir + "setup.log").find("): " + dir.substr(0, dir.size() - 1) + "\r"),
              std::string::npos);
    // Removed by hand: the whole program group and one desktop copy.
    fs::remove_all(box.places[SpecialFolder::Applications] + "/Lorikeet");
    fs::remove(box.places[SpecialFolder::Desktop] + "/Lorikeet Help.desktop");
    auto w = uninstall();
    // Missing entries are passed over: nothing is listed and all three parts are ticked.
    EXPECT_EQ(unremoved(*w), std::vector<std::string>{});
    for (const char* status : {"lblStat000", "lblStat001", "lblStat002"})
        EXPECT_EQ(label(*w, status), "\u2713") << status;
    // The folder that was there before is kept, and is now empty, so the settings file inside is
    // gone as well.
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(fs::is_empty(dir));

    // A folder setup made that now holds something of the user's stays, unreported.
    fs::remove(dir);
    // The installed copy went with the folder, so the program runs from the source media again.
    box.setProgram(box.source + "/" + std::string(setup::kSetupProgram));
    box.install();
    // A file of the user's inside a folder the installation made.
    writeFile(dir + "notes.txt", "mine");
    w = uninstall();
    EXPECT_EQ(unremoved(*w), std::vector<std::string>{});
    // The folders part still ticks although that folder stays.
    EXPECT_EQ(label(*w, "lblStat001"), "\u2713");
    EXPECT_EQ(readFile(dir + "notes.txt"), "mine");
}

TEST_F(Wizard, UninstallAnsweredNoChangesNothing) {
    box.install();
    auto before = snapshot(box.root);
    // No is the answer to the confirmation.
    auto w = uninstall(platform::ResNo);
    // The wizard returns to stage 0, and nothing in the sandbox changes.
    EXPECT_EQ(w->stage(), 0);
    EXPECT_EQ(snapshot(box.root), before);
}

TEST_F(Wizard, UninstallEdgeCases) {
    box.install("", false);
    const std::string dir = box.installFolder();
    // Numbers that jump: file 4 is never read. One file already gone, one
    // read-only, and a file of the user's own in the folder.
    std::string log = readFile(dir + "setup.log");
    // Only the number is rewritten: the line naming "Lorikeet Online.url" as file 3 now calls it
    // file 9, so the numbers jump from 2 to 9.
    auto at = log.find("Created file (3):");
    log.replace(at, std::string("Created file (3)").size(), "Created file (9)");
    writeFile(dir + "setup.log", log);
    // File 2 is deleted beforehand; its absence is not reported.
    fs::remove(dir + "Lorikeet Menu Editor.exe");
    // File 1 becomes read-only, yet it is still removed.
    chmod((dir + "Lorikeet Help.html").c_str(), 0444);
    writeFile(dir + "notes.txt", "mine");
    // An unlogged settings file beside the menu editor; the uninstallation removes it as well.
    writeFile(dir + "Lorikeet Menu Editor.ini", "[settings]");
    auto w = uninstall();
    EXPECT_FALSE(fs::exists(dir + "Lorikeet Help.html"));
    EXPECT_FALSE(fs::exists(dir + "Lorikeet Menu Editor.ini"));
    EXPECT_TRUE(fs::exists(dir + "Lorikeet Online.url"));  // logged as number 9
    EXPECT_TRUE(fs::exists(dir + "Tourbook.exe"));
    EXPECT_EQ(readFile(dir + "notes.txt"), "mine");
    // The log itself is removed even though some of its entries remained.
    EXPECT_FALSE(fs::exists(dir + "setup.log"));
    // Entries from number 3 on stay, so their folders do too, without a word:
    // nothing says they are ours.
    EXPECT_TRUE(fs::exists(box.places[SpecialFolder::Applications] + "/Lorikeet/Tourbook.desktop"));
    // Only the file type's removal is listed as failed; the files left behind are not listed.
    EXPECT_EQ(unremoved(*w), std::vector<std::string>{"Error removing file association"});
    EXPECT_EQ(label(*w, "lblStat000"), "\u2713");
    EXPECT_EQ(label(*w, "lblStat001"), "\u2713");
    // U+2713 is the tick and U+2717 the cross; only the file type part is crossed.
    EXPECT_EQ(label(*w, "lblStat002"), "\u2717");
    // The unremoved list and its heading are shown when any item fails.
    EXPECT_TRUE(S::find<QWidget>(*w, "Memo1")->isVisible());
    EXPECT_EQ(label(*w, "Label7"), "Some items could not be removed, these items may be removed manually.");
}

// Logs an installation of ours could not have written: nothing outside the
// sandbox's own entries is touched, and what is refused is listed.
TEST_F(Wizard, ForgedLogsTouchNothingOutside) {
    // A folder outside the places Setup installs to, holding files that the forged logs name.
    const std::string outside = box.root + "/outside";
    fs::create_directories(outside + "/keep");
    writeFile(outside + "/Tourbook.exe", "not ours");
    writeFile(outside + "/hostname", "not ours");
    // The default installation folder is made a symbolic link to the outside folder.
    const std::string link = box.root + "/home/.local/opt/Lorikeet 6";
    fs::create_directories(box.root + "/home/.local/opt");
    fs::create_directory_symlink(outside, link);
    // The running program sits in its own folder, so its setup.log is the one each case writes.
    const std::string program = box.root + "/home/prog/" + std::string(setup::kSetupProgram);
    fs::create_directories(box.root + "/home/prog");
    writeFile(program, "the running setup program");
    box.setProgram(program);
    // The snapshot covers the whole sandbox, including the outside folder and the link.
    auto before = snapshot(box.root);

    // An empty `shown` means the log is read and its entries are refused one by one; otherwise the
    // whole log is refused with that message.
    struct Case {
        const char* why;
        std::string log;
        mode_t mode;
        std::string shown;  // message box; empty: none
    } cases[] = {
        {"files outside",
         "Installation Path: " + box.root +
             "/home/prog/\r\nCreated file (1): /etc/hostname\r\n"
             "Created file (2): ../x\r\nCreated folder (1): " +
             outside + "/keep\r\n",
         0600, ""},
        {"a link as the installation folder",
         "Installation Path: " + link + "/\r\nCreated file (1): " + link +
             "/Tourbook.exe\r\nCreated folder (1): " + link + "\r\n",
         0600, ""},
        {"writable by others",
         "Installation Path: " + outside + "/\r\nCreated file (1): " + outside + "/Tourbook.exe\r\n", 0666,
         "Cannot open file \"" + box.root + "/home/prog/setup.log\". Other users can change it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        box.rec.clear();
        // Each case writes its own log beside the running program and gives it the case's mode.
        writeFile(box.root + "/home/prog/setup.log", c.log);
        chmod((box.root + "/home/prog/setup.log").c_str(), c.mode);
        // Lower-case "/u" also starts the uninstallation.
        auto w = box.wizard({"/u"});
        box.rec.answerNextMessage(platform::ResYes);
        S::next(*w);
        if (!c.shown.empty()) {
            EXPECT_EQ(box.messages().back(), c.shown);
            // A log refused whole is left in place; it is removed here so the sandbox matches the
            // snapshot.
            EXPECT_TRUE(fs::exists(box.root + "/home/prog/setup.log"));
            fs::remove(box.root + "/home/prog/setup.log");
        } else {
            // The files and folders parts are both crossed, and the refused items are listed.
            EXPECT_EQ(label(*w, "lblStat000"), "\u2717");
            EXPECT_EQ(label(*w, "lblStat001"), "\u2717");
            EXPECT_FALSE(unremoved(*w).empty());
        }
        // `before` was taken without the log, so in the cases with no message the uninstallation
        // itself must have deleted it.
        EXPECT_EQ(snapshot(box.root), before);
    }
}

TEST_F(Wizard, AMissingLogIsReportedAndNothingRemoved) {
    // With an argument other than "/U", the wizard still opens as the uninstaller, and the trace
    // records the argument.
    auto w = box.wizard({"anything"});
    EXPECT_EQ(label(*w, "Label3"), "This wizard will uninstall Lorikeet from your system");
    EXPECT_EQ(box.rec.traceLines().front(), "State Command: anything");
    box.rec.answerNextMessage(platform::ResYes);
    S::next(*w);
    // The log is looked for beside the program, which runs from the source media.
    EXPECT_EQ(box.messages().back(),
              "Cannot open file \"" + box.source + "/setup.log\". No such file or directory");
    // Without a log, no removal of the file type is attempted.
    EXPECT_TRUE(box.recordingDesktop.removedTypes().empty());
}

}  // namespace
}  // namespace setuptest
