// The runner without a window, in the sandbox with the recording desktop:
// the log it writes, the progress it reports, how a failed step is undone,
// what a re-installation keeps of the earlier log, and what an
// uninstallation reports part by part.
#include "setup/SetupRunner.h"
#include "tests/setup/SetupFixture.h"

namespace setuptest {
namespace {

using setup::InstallOutcome;
using setup::UninstallPart;
using testsupport::readFile;
using testsupport::writeFile;

// Everything a run reports, one line a call.
class RecordingReport : public setup::RunReport {
public:
    // Each report becomes one line in `lines`, so a test can compare the whole sequence and order
    // of calls at once.
    void progress(int percent) override { lines.push_back("progress " + std::to_string(percent)); }
    void unremoved(const std::string& line) override { lines.push_back("unremoved " + line); }
    // Part names are looked up by the enum's value, so UninstallPart must run 0, 1, 2 in the order
    // files, folders, file type. Each part then ends as a tick, or as a cross when `failed` is
    // set.
    void partDone(UninstallPart part, bool failed) override {
        static const char* kParts[] = {"files", "folders", "file type"};
        lines.push_back(std::string(kParts[static_cast<int>(part)]) + (failed ? " cross" : " tick"));
    }
    // Cleared at the start of each install() and uninstall(), so it holds only the latest run's
    // reports.
    std::vector<std::string> lines;
};

// Each test gets a fresh sandbox. The paths below are read from it once; `home` is the tree that
// afresh() removes whole.
class Runner : public ::testing::Test {
protected:
    SetupSandbox box;
    RecordingReport report;
    const std::string home = box.root + "/home";
    // The installation folder ends in a slash, as the log names it. choices() drops the slash to
    // fill the path the way the wizard's box does.
    const std::string dir = box.installFolder();
    const std::string apps = box.places[SpecialFolder::Applications];
    const std::string desk = box.places[SpecialFolder::Desktop];
    // Appended after a failing step's own message; the two CRs set it apart from that message.
    const std::string kNothing = "\r\rNothing was installed.";

    // The wizard's defaults.
    setup::InstallChoices choices() {
        setup::InstallChoices c;
        // Example: the folder "…/opt/Lorikeet 6/" becomes the path "…/opt/Lorikeet 6", without the
        // trailing slash.
        c.path = dir.substr(0, dir.size() - 1);
        c.group = "Lorikeet";
        // Each shortcut's desktop box starts as kShortcuts says. The log below shows that these
        // are the menu editor and the help, whose desktop copies are files 15 and 17.
        for (std::size_t i = 0; i < setup::kShortcuts.size(); ++i)
            c.onDesktop[i] = setup::kShortcuts[i].desktopByDefault;
        return c;
    }
    InstallOutcome install(const setup::InstallChoices& c) {
        report.lines.clear();
        // The plan is built from the sandbox's source media, with a trailing slash so item names
        // append directly. planInstall can refuse the choices before runInstall does anything, as
        // ARefusedPlanMakesNothing shows.
        const auto plan = setup::planInstall(c, setup::installPlaces(box.source + "/"));
        // The clock is fixed, so the log's start and end lines are known byte for byte.
        return setup::runInstall(plan, report, [] { return std::string("12/13/26 14:00:00"); });
    }
    InstallOutcome install() { return install(choices()); }
    // From the installed copy's log.
    setup::UninstallOutcome uninstall() {
        report.lines.clear();
        // Reads the log that the installation copied into the installation folder.
        return setup::runUninstall(dir + "setup.log", report);
    }
    // The next case starts afresh.
    void afresh() {
        // Sets shortcut number 0 with an empty message. The cases count shortcuts from 1, so the
        // next run's shortcuts are made normally.
        box.recordingDesktop.failShortcut(0, {});
        // Dropping the home tree takes away what the failed run left and what a case arranged
        // there; the desktop folder is made again just after.
        fs::remove_all(home);
        fs::create_directories(desk);
        // Cases delete source items or overwrite them with new bytes, so each item gets back its
        // original content here.
        for (auto item : setup::kInstallItems)
            writeFile(box.source + "/" + std::string(item), std::string(item) + " bytes");
        // The last icon is written at its own source path with its own bytes, so the case that
        // removes it can be restored too.
        writeFile(box.source + "/" + kLastIcon, "last icon bytes");
    }
    const std::string kLastIcon = "icons/hicolor/256x256/mimetypes/application-x-lorikeet-mnf.png";
};

// The log, byte for byte as the uninstaller reads it, and the progress.
TEST_F(Runner, InstallsAndLogsEachStep) {
    const InstallOutcome outcome = install();
    EXPECT_EQ(outcome.result, InstallOutcome::Result::Installed);
    EXPECT_EQ(outcome.message, "");
    // `g` is the program group folder with a slash, as the log writes it.
    const std::string g = apps + "/Lorikeet/";
    const std::string icons = home + "/.local/share/icons/hicolor/";
    const std::vector<std::string> logLines = {
        "Setup start: 12/13/26 14:00:00",
        "Desktop directory detected as: " + desk + "/",
        "Installation Path: " + dir,
        "Created folder (1): " + home + "/.local",
        "Created folder (2): " + home + "/.local/opt",
        "Created folder (3): " + dir.substr(0, dir.size() - 1),
        "Created file (1): " + dir + "Lorikeet Help.html",
        "Created file (2): " + dir + "Lorikeet Menu Editor.exe",
        "Created file (3): " + dir + "Lorikeet Online.url",
        "Created file (4): " + dir + "Tourbook.exe",
        "Created file (5): " + dir + "Lorikeet Software Setup.exe",
        "Created folder (4): " + home + "/.local/share",
        "Created folder (5): " + home + "/.local/share/icons",
        "Created folder (6): " + home + "/.local/share/icons/hicolor",
        "Created folder (7): " + icons + "16x16",
        "Created folder (8): " + icons + "16x16/apps",
        "Created file (6): " + icons + "16x16/apps/lorikeet.png",
        "Created folder (9): " + icons + "16x16/mimetypes",
        "Created file (7): " + icons + "16x16/mimetypes/application-x-lorikeet-mnf.png",
        "Created folder (10): " + icons + "32x32",
        "Created folder (11): " + icons + "32x32/apps",
        "Created file (8): " + icons + "32x32/apps/lorikeet.png",
        "Created folder (12): " + icons + "32x32/mimetypes",
        "Created file (9): " + icons + "32x32/mimetypes/application-x-lorikeet-mnf.png",
        "Created folder (13): " + icons + "48x48",
        "Created folder (14): " + icons + "48x48/apps",
        "Created file (10): " + icons + "48x48/apps/lorikeet.png",
        "Created folder (15): " + icons + "48x48/mimetypes",
        "Created file (11): " + icons + "48x48/mimetypes/application-x-lorikeet-mnf.png",
        "Created folder (16): " + icons + "256x256",
        "Created folder (17): " + icons + "256x256/apps",
        "Created file (12): " + icons + "256x256/apps/lorikeet.png",
        "Created folder (18): " + icons + "256x256/mimetypes",
        "Created file (13): " + icons + "256x256/mimetypes/application-x-lorikeet-mnf.png",
        "Created folder (19): " + g,
        "Created file (14): " + g + "Lorikeet Menu Editor.desktop",
        "Created file (15): " + desk + "/Lorikeet Menu Editor.desktop",
        "Created file (16): " + g + "Lorikeet Help.desktop",
        "Created file (17): " + desk + "/Lorikeet Help.desktop",
        "Created file (18): " + g + "Tourbook.desktop",
        "Created file (19): " + g + "Lorikeet Software Uninstall.desktop",
        "Created file (20): " + g + "Lorikeet Online.desktop",
        "Created association: .mnf",
        "Setup End: 12/13/26 14:00:00",
    };
    // Every line, the last one included, ends in CR LF. The whole file is compared at once, so a
    // missing final terminator or a stray byte also fails.
    std::string expected;
    for (const auto& line : logLines) expected += line + "\r\n";
    EXPECT_EQ(readFile(dir + "setup.log"), expected);
    // Icons are copied with their content: the source holds each item's name followed by " bytes".
    EXPECT_EQ(readFile(icons + "48x48/apps/lorikeet.png"), "hicolor/48x48/apps/lorikeet.png bytes");
    // Ten progress reports rising to 100 and nothing else: an installation reports no parts and
    // nothing unremoved.
    EXPECT_EQ(report.lines, (std::vector<std::string>{
                                "progress 5", "progress 20", "progress 40", "progress 60", "progress 70",
                                "progress 75", "progress 80", "progress 85", "progress 90", "progress 100"}));
    // Exactly the three programs are recorded as starters, in installation order; the help page
    // and the web link are not among them.
    EXPECT_EQ(box.recordingDesktop.starters(),
              (std::vector<std::string>{dir + "Lorikeet Menu Editor.exe", dir + "Tourbook.exe",
                                        dir + "Lorikeet Software Setup.exe"}));
    // The group is reported by its name alone, not as a path.
    EXPECT_EQ(box.recordingDesktop.groups(), std::vector<std::string>{"Lorikeet"});
    // The scratch folder may be used along the way but must be left empty.
    EXPECT_TRUE(fs::is_empty(box.places[SpecialFolder::Scratch]));
}

TEST_F(Runner, ARefusedPlanMakesNothing) {
    // Snapshot of the whole sandbox, taken before anything runs, so any file or folder a refused
    // plan made would show.
    const auto before = snapshot(box.root);
    auto c = choices();
    // A path that is not absolute is refused by the plan itself.
    c.path = "opt/relative";
    const InstallOutcome outcome = install(c);
    EXPECT_EQ(outcome.result, InstallOutcome::Result::Refused);
    EXPECT_EQ(outcome.message, "Invalid installation path entered.");
    // No progress at all is reported, because the refusal comes before the first step.
    EXPECT_EQ(report.lines, std::vector<std::string>{});
    EXPECT_EQ(snapshot(box.root), before);
}

// Each step of the installation fails in turn: what the run made so far is
// undone, whatever was there before stays, and the message says what failed.
TEST_F(Runner, AFailedStepUndoesTheWholeRun) {
    // `step` names the case for the trace and decides whether the file type was reached. `arrange`
    // sets up the failure, and `message` is what the outcome says before kNothing.
    struct Case {
        std::string step;
        std::function<void()> arrange;
        std::string message;
    } cases[] = {
        {"a folder on the way",
         [&] {
             // A plain file where a folder of the path must go makes creating the installation
             // folder fail with "Not a directory", although the message names the full folder.
             fs::create_directories(home + "/.local");
             writeFile(home + "/.local/opt", "a file");
         },
         "Setup could not create the folder \"" + dir + "\": Not a directory"},
        {"the first file", [&] { fs::remove(box.source + "/Lorikeet Help.html"); },
         "Setup could not copy \"" + box.source + "/Lorikeet Help.html\" to \"" + dir +
             "Lorikeet Help.html\": No such file or directory"},
        {"the last file", [&] { fs::remove(box.source + "/Lorikeet Software Setup.exe"); },
         "Setup could not copy \"" + box.source + "/Lorikeet Software Setup.exe\" to \"" + dir +
             "Lorikeet Software Setup.exe\": No such file or directory"},
        {"the last icon, its folders made", [&] { fs::remove(box.source + "/" + kLastIcon); },
         "Setup could not copy \"" + box.source + "/" + kLastIcon + "\" to \"" + home + "/.local/share/" +
             kLastIcon + "\": No such file or directory"},
        {"the first shortcut", [&] { box.recordingDesktop.failShortcut(1, "Unable to save link"); },
         "Unable to save link"},
        {"the last shortcut", [&] { box.recordingDesktop.failShortcut(5, "Unable to save link"); },
         "Unable to save link"},
        {"a desktop copy", [&] { fs::create_directories(desk + "/Lorikeet Help.desktop/x"); },
         "Setup could not copy \"" + apps + "/Lorikeet/Lorikeet Help.desktop\" to \"" + desk +
             "/Lorikeet Help.desktop\": Is a directory"},
        {"the file type", [&] { box.recordingDesktop.failNextAssociation("Permission denied"); },
         "Setup could not associate menu files with the editor: Permission denied"},
        {"the log's copy, in a folder that was there", [&] { fs::create_directories(dir + "setup.log/x"); },
         "Setup could not copy its log to \"" + dir + "setup.log\": Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // A group of the user's own of the same name, which stays.
        fs::create_directories(apps + "/Lorikeet");
        writeFile(apps + "/Lorikeet/mine.desktop", "mine");
        // The failure is arranged before the snapshot. `before` therefore already holds the
        // blocking file or folder, and the check asks only that the run's own items are gone.
        c.arrange();
        auto before = snapshot(box.root);
        // Removed types accumulate across cases, so the count before this run is kept to check
        // this run's removals alone.
        const std::size_t removed = box.recordingDesktop.removedTypes().size();
        const InstallOutcome outcome = install();
        EXPECT_EQ(outcome.result, InstallOutcome::Result::Failed);
        EXPECT_EQ(outcome.message, c.message + kNothing);
        // Equality with the earlier snapshot means every folder and file the run made is gone and
        // nothing that was already there has changed.
        EXPECT_EQ(snapshot(box.root), before);
        EXPECT_TRUE(fs::is_empty(box.places[SpecialFolder::Scratch]));
        // The file type is removed only when its step was reached.
        const bool typeReached = c.step == "the file type" || c.step.starts_with("the log's copy");
        EXPECT_EQ(box.recordingDesktop.removedTypes().size(), removed + (typeReached ? 1 : 0));
        afresh();
    }

    // A log that cannot be written.
    fs::create_directories(apps);
    auto before = snapshot(box.root);
    InstallOutcome outcome;
    {
        // Scoped, so the limit ends before the checks and the snapshot. 400 bytes is far below the
        // full log's length, while each copied item holds only a short text.
        testsupport::ScopedFileSizeLimit limit(400);
        outcome = install();
    }
    EXPECT_EQ(outcome.result, InstallOutcome::Result::Failed);
    // The log is written after every other step, yet its failure still undoes the whole run.
    EXPECT_EQ(outcome.message, "Setup could not write its log: File too large" + kNothing);
    EXPECT_EQ(snapshot(box.root), before);
}

// A re-install over a working installation fails at each step in turn: every
// file it replaced is put back as it was, the earlier log stays, and the
// earlier installation still uninstalls completely.
TEST_F(Runner, AFailedReinstallLeavesTheEarlierInstallationAsItWas) {
    // The `n`-th shortcut of the next run fails.
    auto failShortcut = [&](std::size_t n) {
        // shortcuts() keeps every shortcut made in the test so far, so adding its count makes `n`
        // count from the next run's first shortcut. Example: after one installation of five,
        // failShortcut(1) fails number 6.
        box.recordingDesktop.failShortcut(box.recordingDesktop.shortcuts().size() + n, "Unable to save link");
    };
    // `tidy`, when set, removes what `arrange` left in the way of a complete uninstallation.
    struct Case {
        std::string step;
        std::function<void()> arrange;
        std::string message;
        std::function<void()> tidy;
    } cases[] = {
        {"the first file",
         [&] { fs::remove(box.source + "/Lorikeet Help.html"); },
         "Setup could not copy \"" + box.source + "/Lorikeet Help.html\" to \"" + dir +
             "Lorikeet Help.html\": No such file or directory",
         {}},
        {"the last file",
         [&] { fs::remove(box.source + "/Lorikeet Software Setup.exe"); },
         "Setup could not copy \"" + box.source + "/Lorikeet Software Setup.exe\" to \"" + dir +
             "Lorikeet Software Setup.exe\": No such file or directory",
         {}},
        {"the first shortcut", [&] { failShortcut(1); }, "Unable to save link", {}},
        {"the last shortcut", [&] { failShortcut(5); }, "Unable to save link", {}},
        {"a desktop copy",
         [&] {
             // The first run made this desktop copy. Replacing it with a folder that is not empty
             // makes the new copy fail with "Is a directory".
             fs::remove(desk + "/Lorikeet Help.desktop");
             fs::create_directories(desk + "/Lorikeet Help.desktop/x");
         },
         "Setup could not copy \"" + apps + "/Lorikeet/Lorikeet Help.desktop\" to \"" + desk +
             "/Lorikeet Help.desktop\": Is a directory",
         [&] { fs::remove_all(desk + "/Lorikeet Help.desktop"); }},
        {"the file type",
         [&] { box.recordingDesktop.failNextAssociation("Permission denied"); },
         "Setup could not associate menu files with the editor: Permission denied",
         {}},
        {"the log, at the end", [] {}, "Setup could not write its log: File too large", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // Made again each round because afresh() removes the home tree.
        fs::create_directories(apps);
        // What home holds before any installation; after the failed re-install and one
        // uninstallation it must match again.
        const auto empty = snapshot(home);
        ASSERT_EQ(install().result, InstallOutcome::Result::Installed);
        // The first run's log, kept to check that the failed re-install leaves it byte for byte.
        const std::string earlierLog = readFile(dir + "setup.log");
        // The media now hold other versions, so a file left replaced shows.
        for (auto item : setup::kInstallItems)
            writeFile(box.source + "/" + std::string(item), std::string(item) + " new bytes");
        c.arrange();
        // Taken after `arrange` and after the new bytes were written, so a file the failed run
        // left replaced, or an earlier one not put back, differs from it.
        const auto before = snapshot(box.root);
        InstallOutcome outcome;
        {
            // Only the last case gets the 400-byte limit; 1 << 30 bytes lets everything else
            // through.
            testsupport::ScopedFileSizeLimit limit(c.step == "the log, at the end" ? 400 : 1 << 30);
            outcome = install();
        }
        EXPECT_EQ(outcome.result, InstallOutcome::Result::Failed);
        EXPECT_EQ(outcome.message, c.message + kNothing);
        EXPECT_EQ(snapshot(box.root), before);
        EXPECT_EQ(readFile(dir + "setup.log"), earlierLog);
        EXPECT_TRUE(fs::is_empty(box.places[SpecialFolder::Scratch]));

        // Without this, the folder standing where the desktop copy belongs would fail the
        // uninstallation's file part.
        if (c.tidy) c.tidy();
        // Uninstalls from the earlier log, which must still name everything the first run made.
        const auto u = uninstall();
        EXPECT_EQ(u.error, "");
        EXPECT_FALSE(u.anyFailed);
        EXPECT_EQ(snapshot(home), empty);
        afresh();
    }
}

// A re-installation into the same folder logs the earlier entries that still
// apply, then its own new ones, each once and numbered afresh: one
// uninstallation removes what both made.
TEST_F(Runner, AReinstallKeepsTheEarlierEntries) {
    fs::create_directories(apps);
    const auto empty = snapshot(home);
    ASSERT_EQ(install().result, InstallOutcome::Result::Installed);
    // The first run's log, parsed so its entries can be compared with the second run's.
    const setup::SetupLogText first(readFile(dir + "setup.log"));
    // The person removed one desktop copy; the next run adds the sample's.
    fs::remove(desk + "/Lorikeet Help.desktop");
    auto c = choices();
    // Desktop copies for the first and third shortcuts, the menu editor and Tourbook. The help's
    // copy, removed by hand, is not made again.
    c.onDesktop = {true, false, true, false, false};
    // No association this time; the earlier run's association entry is still kept, as checked
    // below.
    c.associate = false;
    const InstallOutcome outcome = install(c);
    EXPECT_EQ(outcome.result, InstallOutcome::Result::Installed);
    // A usable earlier log brings no notice.
    EXPECT_EQ(outcome.notice, "");

    const std::string text = readFile(dir + "setup.log");
    const setup::SetupLogText second(text);
    EXPECT_TRUE(second.entriesReadWhole());
    // Every folder the first run made is still listed, none of them twice, although this run
    // created none of its own.
    EXPECT_EQ(second.createdFolders(), first.createdFolders());
    std::vector<std::string> files = first.createdFiles();
    // The removed desktop copy's entry is dropped because the file is gone. The new desktop copy
    // comes last, after the kept entries.
    std::erase(files, desk + "/Lorikeet Help.desktop");
    files.push_back(desk + "/Tourbook.desktop");
    EXPECT_EQ(second.createdFiles(), files);
    // The earlier entries follow the installation folder's line; the file
    // type the earlier run made is still there.
    EXPECT_NE(text.find("Installation Path: " + dir + "\r\nCreated folder (1): " + home + "/.local/opt\r\n"),
              std::string::npos);
    EXPECT_EQ(second.ReadLogValue("Created association:"), ".mnf");

    // One uninstallation from the merged log must clear everything both runs made.
    const auto u = uninstall();
    EXPECT_EQ(u.error, "");
    EXPECT_FALSE(u.anyFailed);
    EXPECT_EQ(snapshot(home), empty);
}

// An earlier log that cannot be kept whole does not stop a re-installation:
// it is named, the new log holds only this run's entries, and nothing the
// damaged log names is removed by the next uninstallation.
TEST_F(Runner, ADamagedEarlierLogIsNamedAndANewRecordStarted) {
    const std::string log = dir + "setup.log";
    const std::string outside = box.root + "/outside/keep.txt";
    // `text` with its line beginning `line` replaced.
    auto replaced = [](std::string text, const std::string& line, const std::string& by) {
        const auto at = text.find(line);
        // A line that is not found would make the replace below throw, so this reports which line
        // it was first.
        EXPECT_NE(at, std::string::npos) << line;
        text.replace(at, text.find("\r\n", at) + 2 - at, by);
        return text;
    };
    struct Case {
        std::string damage;
        std::function<void()> arrange;
        std::string reason;
    } cases[] = {
        {"a link",
         [&] {
             // The log becomes a symbolic link to a file with the same text, so only the link
             // itself is at fault.
             fs::rename(log, box.root + "/earlier.log");
             fs::create_symlink(box.root + "/earlier.log", log);
         },
         "It is a symbolic link."},
        {"writable by others", [&] { fs::permissions(log, fs::perms::others_write, fs::perm_options::add); },
         "Other users can change it."},
        {"another installation folder",
         [&] {
             // The log stays whole and well formed but names another folder than the one being
             // installed to.
             writeFile(log, replaced(readFile(log), "Installation Path:", "Installation Path: /opt/M/\r\n"));
         },
         "It names another installation folder."},
        {"unfinished", [&] { writeFile(log, replaced(readFile(log), "Setup End:", "")); },
         "It is incomplete."},
        {"a number missing",
         [&] {
             // File 2 becomes file 22, so the numbers jump from 1 and a number appears out of
             // order.
             writeFile(log, replaced(readFile(log),
                                     "Created file (2):", "Created file (22): " + dir + "Tourbook.exe\r\n"));
         },
         "Some of its entries are damaged."},
        {"an entry outside",
         [&] {
             // Names the outside file as file 1; the uninstallation below must leave it alone.
             writeFile(log,
                       replaced(readFile(log), "Created file (1):", "Created file (1): " + outside + "\r\n"));
         },
         "It names items outside the places Setup installs to."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        fs::create_directories(apps);
        fs::create_directories(box.root + "/outside");
        writeFile(outside, "not ours");
        // The first installation writes a good log, which `arrange` then damages.
        ASSERT_EQ(install().result, InstallOutcome::Result::Installed);
        c.arrange();
        // The damaged log does not stop this installation: it succeeds and carries only a notice.
        const InstallOutcome outcome = install();
        EXPECT_EQ(outcome.result, InstallOutcome::Result::Installed);
        EXPECT_EQ(outcome.notice, "Setup could not use the record of the earlier installation, \"" + log +
                                      "\": " + c.reason +
                                      "\r\rSetup started a new record: uninstalling removes only what this "
                                      "installation made.");
        // Only this run's entries: the folders the first run made are there,
        // so none is logged.
        const setup::SetupLogText fresh(readFile(log));
        EXPECT_EQ(fresh.ReadLogValue("Installation Path:"), dir);
        // Every earlier folder already exists, so none is logged. The program group folder is the
        // one folder named, because a group is logged even when it was there before.
        EXPECT_EQ(fresh.createdFolders(), std::vector<std::string>{apps + "/Lorikeet/"});
        // All 20 files are logged again, the same count as in a first installation's log.
        EXPECT_EQ(fresh.createdFiles().size(), 20u);
        EXPECT_EQ(uninstall().error, "");
        // The outside file survives because the damaged log was replaced, not merged.
        EXPECT_EQ(readFile(outside), "not ours");
        // A folder the first run made, named only in the discarded log, stays after the
        // uninstallation.
        EXPECT_TRUE(fs::is_directory(home + "/.local/opt"));
        afresh();
        // Only the link case makes this file; removing an absent file does not fail.
        fs::remove(box.root + "/earlier.log");
    }
}

// Each part's failures are listed when it ends, then its mark is given; the
// file type's removal comes before the folders, its report after them. A
// folder that holds someone else's files stays without a word; one that is
// no folder now cannot be removed, and is listed.
TEST_F(Runner, AnUninstallationReportsPartByPart) {
    fs::create_directories(apps);
    auto c = choices();
    // No association is made, yet the uninstallation still tries to remove the type and reports
    // that part as failed.
    c.associate = false;
    ASSERT_EQ(install(c).result, InstallOutcome::Result::Installed);
    // A file of the user's in the program group keeps that folder, with no report.
    writeFile(apps + "/Lorikeet/mine.desktop", "mine");
    const std::string bin = home + "/.local/bin";
    // A plain file, logged below as a folder, cannot be removed as a folder and is listed.
    writeFile(bin, "mine");
    const std::string log = readFile(dir + "setup.log");
    // The appended entry takes the next folder number, so the numbering continues without a gap
    // and the entry is read.
    const std::size_t folders = setup::SetupLogText(log).createdFolders().size();
    writeFile(dir + "setup.log",
              log + "Created folder (" + std::to_string(folders + 1) + "): " + bin + "\r\n");
    const auto u = uninstall();
    EXPECT_EQ(u.error, "");
    EXPECT_TRUE(u.anyFailed);
    // The files part finishes with no failures. The folder's failure is listed before the folders'
    // cross. The association error comes after the folders, even though the type was removed
    // before them.
    EXPECT_EQ(report.lines, (std::vector<std::string>{
                                "files tick",
                                "unremoved Error Removing Folder: \"" + bin + "\"",
                                "folders cross",
                                "unremoved Error removing file association",
                                "file type cross",
                            }));
    EXPECT_EQ(readFile(apps + "/Lorikeet/mine.desktop"), "mine");
    EXPECT_EQ(readFile(bin), "mine");
    // The installation folder is gone, and the log with it.
    EXPECT_FALSE(fs::exists(dir));
    // One removal was attempted, for the type the log's plan covers.
    EXPECT_EQ(box.recordingDesktop.removedTypes(), std::vector<std::string>{".mnf"});

    // Done again, the log is gone: nothing is removed and nothing reported.
    const auto again = uninstall();
    // The log was deleted with the installation folder, so the second run stops at opening it.
    EXPECT_EQ(again.error, "Cannot open file \"" + dir + "setup.log\". No such file or directory");
    EXPECT_EQ(report.lines, std::vector<std::string>{});
    // The count is unchanged: no second removal was attempted.
    EXPECT_EQ(box.recordingDesktop.removedTypes().size(), 1u);
}

}  // namespace
}  // namespace setuptest
