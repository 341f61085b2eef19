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

class Wizard : public ::testing::Test {
protected:
    SetupSandbox box;
    using S = SetupSandbox;

    std::string label(setup::TForm1Cls& w, const char* name) {
        return S::find<QLabel>(w, name)->text().toStdString();
    }
    std::vector<std::string> installedLog() { return lines(readFile(box.installFolder() + "setup.log")); }
    std::vector<std::string> unremoved(setup::TForm1Cls& w) {
        return lines(S::find<QPlainTextEdit>(w, "Memo1")->toPlainText().toStdString());
    }
    // Uninstalls with "/U" from the copy in the installation folder.
    std::unique_ptr<setup::TForm1Cls> uninstall(int answer = platform::ResYes) {
        box.setProgram(box.installFolder() + std::string(setup::kSetupProgram));
        auto w = box.wizard({"/U"});
        box.rec.answerNextMessage(answer);
        S::next(*w);
        return w;
    }
};

TEST_F(Wizard, DefaultsAndPlace) {
    fs::create_directories(box.places[SpecialFolder::Applications] + "/Games");
    auto w = box.wizard();
    EXPECT_EQ(w->geometry(), QRect((1024 - 505) / 3, (768 - 387) / 3, 505, 387));
    EXPECT_EQ(w->windowTitle(), "Lorikeet Software Setup");
    EXPECT_EQ(S::find<QLineEdit>(*w, "Text1")->text().toStdString(),
              box.installFolder().substr(0, box.installFolder().size() - 1));
    EXPECT_EQ(S::find<QLineEdit>(*w, "Text2")->text(), "Lorikeet");
    auto* groups = S::find<QListWidget>(*w, "List1");
    ASSERT_EQ(groups->count(), 1);
    EXPECT_EQ(groups->item(0)->text(), "Games");
    EXPECT_EQ(
        label(*w, "labGen003"),
        "Setup will add shortcuts in the group shown in the Start Menu Group box. You can enter a new group "
        "name or select one from the Existing Groups list.");
    EXPECT_FALSE(S::find<QWidget>(*w, "pnlBanner")->isVisible());
    EXPECT_FALSE(S::find<QPushButton>(*w, "Command2001")->isEnabled());
    EXPECT_EQ(box.rec.traceLines().front(), "State Command: ");
    auto* uninstallBox = S::find<QCheckBox>(*w, "Check1004");
    EXPECT_FALSE(uninstallBox->isEnabled());
    EXPECT_TRUE(S::find<QCheckBox>(*w, "Check1001")->isChecked());
    EXPECT_FALSE(S::find<QCheckBox>(*w, "Check1003")->isChecked());
}

TEST_F(Wizard, StageRulesAndMessages) {
    auto w = box.wizard();
    S::next(*w);
    EXPECT_EQ(w->stage(), 1);
    EXPECT_EQ(label(*w, "Label1"), "Where would you like Lorikeet installed?");
    S::find<QLineEdit>(*w, "Text1")->clear();
    S::click(*w, "Command2001");  // Back checks the path too
    EXPECT_EQ(w->stage(), 1);
    EXPECT_EQ(box.messages(), std::vector<std::string>{"You must enter a path."});
    EXPECT_EQ(box.rec.shownMessages().back().kind, platform::MsgError);
    EXPECT_EQ(box.rec.shownMessages().back().caption, "Lorikeet Software Setup");
    S::find<QLineEdit>(*w, "Text1")->setText("/opt/Lorikeet 6");
    S::next(*w);
    EXPECT_EQ(w->stage(), 2);
    S::find<QLineEdit>(*w, "Text2")->setText("C:Group");
    S::next(*w);
    EXPECT_EQ(w->stage(), 2);
    EXPECT_EQ(box.messages().back(),
              "A program group name cannot contain any of the following characters: \\/:*?\"'<>|.");
    S::find<QLineEdit>(*w, "Text2")->setText("..");
    S::click(*w, "Command2001");
    EXPECT_EQ(box.messages().back(), "A program group name cannot be \".\" or \"..\".");
    S::find<QLineEdit>(*w, "Text2")->setText("Lorikeet");
    S::click(*w, "Command2001");
    EXPECT_EQ(w->stage(), 1);
    S::next(*w, 3);
    EXPECT_EQ(w->stage(), 4);
    EXPECT_EQ(label(*w, "Label1"), "Would you like Setup to associate files with Lorikeet?");
    EXPECT_TRUE(S::find<QPushButton>(*w, "Command2001")->isEnabled());
    EXPECT_EQ(box.messages().size(), 3u);
}

TEST_F(Wizard, InstallsTheFilesShortcutsAndLog) {
    auto w = box.install();
    ASSERT_EQ(w->stage(), 6);
    EXPECT_EQ(box.messages(), std::vector<std::string>{});
    const std::string dir = box.installFolder();
    for (auto item : setup::kInstallItems)
        EXPECT_EQ(readFile(dir + std::string(item)), std::string(item) + " bytes") << item;
    EXPECT_EQ(w->samplePath(), dir + "Tourbook.exe");
    const std::string group = box.places[SpecialFolder::Applications] + "/Lorikeet/";
    const std::string desk = box.places[SpecialFolder::Desktop] + "/";
    std::vector<std::string> log = installedLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.front().rfind("Setup start: ", 0), 0u);
    EXPECT_EQ(log.back().rfind("Setup End: ", 0), 0u);
    for (const auto& l : log) EXPECT_EQ(l.back(), '\r');
    std::vector<std::string> middle(log.begin() + 1, log.end() - 1);
    for (auto& l : middle) l.pop_back();
    const std::string home = box.root + "/home";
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
                          "Created folder (4): " + group,
                          "Created file (6): " + group + "Lorikeet Menu Editor.desktop",
                          "Created file (7): " + desk + "Lorikeet Menu Editor.desktop",
                          "Created file (8): " + group + "Lorikeet Help.desktop",
                          "Created file (9): " + desk + "Lorikeet Help.desktop",
                          "Created file (10): " + group + "Tourbook.desktop",
                          "Created file (11): " + group + "Lorikeet Software Uninstall.desktop",
                          "Created file (12): " + group + "Lorikeet Online.desktop",
                          "Created association: .mnf",
                      }));
    const auto& made = box.recordingDesktop.shortcuts();
    ASSERT_EQ(made.size(), 5u);
    EXPECT_EQ(made[3].target, dir + "Lorikeet Software Setup.exe");
    EXPECT_EQ(made[3].arguments, "/U");
    EXPECT_EQ(made[3].description, "Lorikeet Software Uninstall");
    EXPECT_EQ(made[0].arguments, "");
    ASSERT_EQ(box.recordingDesktop.associations().size(), 1u);
    EXPECT_EQ(box.recordingDesktop.associations()[0].program, dir + "Lorikeet Menu Editor.exe");
    EXPECT_EQ(box.recordingDesktop.associations()[0].description, "Lorikeet Menu");
    EXPECT_EQ(S::find<QProgressBar>(*w, "ProgressBar1")->value(), 100);
    EXPECT_EQ(S::find<QPushButton>(*w, "Command1")->text(), "&Close");
    EXPECT_FALSE(S::find<QPushButton>(*w, "Command2000")->isEnabled());
    EXPECT_FALSE(S::find<QPushButton>(*w, "Command2001")->isEnabled());
    EXPECT_EQ(label(*w, "Label1"), "Setup is complete!");
    // Nothing is left behind in the private scratch folder.
    EXPECT_TRUE(fs::is_empty(box.places[SpecialFolder::Scratch]));

    S::click(*w, "Command3");
    ASSERT_EQ(box.rec.executed().size(), 1u);
    EXPECT_EQ(box.rec.executed()[0].file, dir + "Tourbook.exe");
    EXPECT_EQ(box.rec.executed()[0].parameters, "");
    EXPECT_EQ(box.rec.traceLines().back(), "SamplePath: " + dir + "Tourbook.exe");
}

TEST_F(Wizard, NoAssociationLeavesNoLineAndAnExistingGroupIsStillLogged) {
    fs::create_directories(box.places[SpecialFolder::Applications] + "/Games");
    auto w = box.wizard();
    S::next(*w, 2);
    auto* groups = S::find<QListWidget>(*w, "List1");
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, {},
                      groups->visualItemRect(groups->item(0)).center());
    EXPECT_EQ(S::find<QLineEdit>(*w, "Text2")->text(), "Games");
    S::next(*w, 2);
    S::find<QCheckBox>(*w, "Check2")->setChecked(false);
    S::next(*w);
    ASSERT_EQ(w->stage(), 6);
    const std::string log = readFile(box.installFolder() + "setup.log");
    EXPECT_NE(log.find("Created folder (3): " + box.places[SpecialFolder::Applications] + "/Games/\r\n"),
              std::string::npos);
    EXPECT_EQ(log.find("association"), std::string::npos);
    EXPECT_TRUE(box.recordingDesktop.associations().empty());
}

TEST_F(Wizard, RefusedPathsAndFailedCopiesStopOnStageFive) {
    auto w = box.install("opt/relative");
    EXPECT_EQ(w->stage(), 5);
    EXPECT_EQ(box.messages(), std::vector<std::string>{"Invalid installation path entered."});
    EXPECT_FALSE(S::find<QPushButton>(*w, "Command2000")->isEnabled());
    EXPECT_EQ(S::find<QPushButton>(*w, "Command1")->text(), "&Cancel");

    // A missing file stops the installation; the log of what was made stays.
    fs::remove(box.source + "/Tourbook.exe");
    w = box.install();
    EXPECT_EQ(w->stage(), 5);
    ASSERT_EQ(box.messages().size(), 2u);
    EXPECT_EQ(box.messages()[1].rfind("Setup could not copy \"" + box.source + "/Tourbook.exe\" to \"", 0),
              0u);
    std::vector<std::string> log = installedLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Created file (3): " + box.installFolder() + "Lorikeet Online.url\r");
    EXPECT_FALSE(fs::exists(box.installFolder() + "Tourbook.exe"));

    // A file where a folder on the way should be: nothing is copied.
    writeFile(box.root + "/taken", "a file");
    w = box.install(box.root + "/taken/Lorikeet 6");
    EXPECT_EQ(w->stage(), 5);
    ASSERT_EQ(box.messages().size(), 3u);
    EXPECT_EQ(box.messages()[2],
              "Setup could not create the folder \"" + box.root + "/taken/Lorikeet 6/\": Not a directory");
}

TEST_F(Wizard, ALogThatCannotBeWrittenStopsTheInstallation) {
    std::unique_ptr<setup::TForm1Cls> w;
    {
        // The installed files are small; the log outgrows the limit.
        testsupport::ScopedFileSizeLimit limit(400);
        w = box.install();
    }
    EXPECT_EQ(w->stage(), 5);
    EXPECT_EQ(box.messages(), std::vector<std::string>{"Setup could not write its log: File too large"});
    EXPECT_TRUE(fs::is_empty(box.places[SpecialFolder::Scratch]));
}

TEST_F(Wizard, ReinstallingFromTheInstalledCopyKeepsFilesAndLog) {
    box.install();
    box.setProgram(box.installFolder() + std::string(setup::kSetupProgram));
    auto w = box.install();
    ASSERT_EQ(w->stage(), 6);
    for (auto item : setup::kInstallItems)
        EXPECT_EQ(readFile(box.installFolder() + std::string(item)), std::string(item) + " bytes");
    EXPECT_EQ(installedLog().back().rfind("Setup End: ", 0), 0u);
}

TEST_F(Wizard, UninstallFromTheInstalledCopyLeavesNothing) {
    fs::create_directories(box.places[SpecialFolder::Applications]);
    auto before = snapshot(box.root + "/home");
    box.install();
    auto w = uninstall();
    EXPECT_EQ(box.messages(),
              std::vector<std::string>{"Are you sure you wish to remove Lorikeet from your system?"});
    EXPECT_EQ(box.rec.shownMessages()[0].buttons, platform::BtnYes | platform::BtnNo | platform::BtnCancel);
    EXPECT_EQ(w->stage(), 7);
    EXPECT_EQ(label(*w, "Label1"), "Uninstalling Software");
    for (const char* status : {"lblStat000", "lblStat001", "lblStat002"})
        EXPECT_EQ(label(*w, status), "\u2713");
    EXPECT_FALSE(S::find<QWidget>(*w, "Memo1")->isVisible());
    EXPECT_EQ(snapshot(box.root + "/home"), before);
    EXPECT_FALSE(S::find<QPushButton>(*w, "Command2000")->isEnabled());
    EXPECT_EQ(S::find<QPushButton>(*w, "Command1")->text(), "&Close");
}

TEST_F(Wizard, UninstallAnsweredNoChangesNothing) {
    box.install();
    auto before = snapshot(box.root);
    auto w = uninstall(platform::ResNo);
    EXPECT_EQ(w->stage(), 0);
    EXPECT_EQ(snapshot(box.root), before);
}

TEST_F(Wizard, UninstallEdgeCases) {
    box.install("", false);
    const std::string dir = box.installFolder();
    // Numbers that jump: file 4 is never read. One file already gone, one
    // read-only, and a file of the user's own in the folder.
    std::string log = readFile(dir + "setup.log");
    auto at = log.find("Created file (3):");
    log.replace(at, std::string("Created file (3)").size(), "Created file (9)");
    writeFile(dir + "setup.log", log);
    fs::remove(dir + "Lorikeet Menu Editor.exe");
    chmod((dir + "Lorikeet Help.html").c_str(), 0444);
    writeFile(dir + "notes.txt", "mine");
    writeFile(dir + "Lorikeet Menu Editor.ini", "[settings]");
    auto w = uninstall();
    EXPECT_FALSE(fs::exists(dir + "Lorikeet Help.html"));
    EXPECT_FALSE(fs::exists(dir + "Lorikeet Menu Editor.ini"));
    EXPECT_TRUE(fs::exists(dir + "Lorikeet Online.url"));  // logged as number 9
    EXPECT_TRUE(fs::exists(dir + "Tourbook.exe"));
    EXPECT_EQ(readFile(dir + "notes.txt"), "mine");
    EXPECT_FALSE(fs::exists(dir + "setup.log"));
    // Entries from number 3 on stay, so their folders do too.
    EXPECT_TRUE(fs::exists(box.places[SpecialFolder::Applications] + "/Lorikeet/Tourbook.desktop"));
    EXPECT_EQ(
        unremoved(*w),
        (std::vector<std::string>{
            "Error Removing Folder: \"" + box.places[SpecialFolder::Applications] + "/Lorikeet\"",
            "Error Removing Folder: \"" + dir.substr(0, dir.size() - 1) + "\"",
            "Error Removing Folder: \"" + box.root + "/home/.local/opt\"",
            "Error Removing Folder: \"" + box.root + "/home/.local\"", "Error removing file association"}));
    EXPECT_EQ(label(*w, "lblStat000"), "\u2713");
    EXPECT_EQ(label(*w, "lblStat001"), "\u2717");
    EXPECT_EQ(label(*w, "lblStat002"), "\u2717");
    EXPECT_TRUE(S::find<QWidget>(*w, "Memo1")->isVisible());
    EXPECT_EQ(label(*w, "Label7"), "Some items could not be removed, these items may be removed manually.");
}

// Logs an installation of ours could not have written: nothing outside the
// sandbox's own entries is touched, and what is refused is listed.
TEST_F(Wizard, ForgedLogsTouchNothingOutside) {
    const std::string outside = box.root + "/outside";
    fs::create_directories(outside + "/keep");
    writeFile(outside + "/Tourbook.exe", "not ours");
    writeFile(outside + "/hostname", "not ours");
    const std::string link = box.root + "/home/.local/opt/Lorikeet 6";
    fs::create_directories(box.root + "/home/.local/opt");
    fs::create_directory_symlink(outside, link);
    const std::string program = box.root + "/home/prog/" + std::string(setup::kSetupProgram);
    fs::create_directories(box.root + "/home/prog");
    box.setProgram(program);
    auto before = snapshot(box.root);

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
        writeFile(box.root + "/home/prog/setup.log", c.log);
        chmod((box.root + "/home/prog/setup.log").c_str(), c.mode);
        auto w = box.wizard({"/u"});
        box.rec.answerNextMessage(platform::ResYes);
        S::next(*w);
        if (!c.shown.empty()) {
            EXPECT_EQ(box.messages().back(), c.shown);
            EXPECT_TRUE(fs::exists(box.root + "/home/prog/setup.log"));
            fs::remove(box.root + "/home/prog/setup.log");
        } else {
            EXPECT_EQ(label(*w, "lblStat000"), "\u2717");
            EXPECT_EQ(label(*w, "lblStat001"), "\u2717");
            EXPECT_FALSE(unremoved(*w).empty());
        }
        EXPECT_EQ(snapshot(box.root), before);
    }
}

TEST_F(Wizard, AMissingLogIsReportedAndNothingRemoved) {
    auto w = box.wizard({"anything"});
    EXPECT_EQ(label(*w, "Label3"), "This wizard will uninstall Lorikeet from your system");
    EXPECT_EQ(box.rec.traceLines().front(), "State Command: anything");
    box.rec.answerNextMessage(platform::ResYes);
    S::next(*w);
    EXPECT_EQ(box.messages().back(),
              "Cannot open file \"" + box.source + "/setup.log\". No such file or directory");
    EXPECT_TRUE(box.recordingDesktop.removedTypes().empty());
}

}  // namespace
}  // namespace setuptest
