/*
 * Tests the setup's plain logic with tables of cases: the checks on typed paths and group names,
 * folder normalising and validation, version text, gradient rows, writing and reading the setup
 * log, and the uninstall and re-install plans built from a log. Logs come from logOf, which
 * numbers created folders and files the way an installation writes them. Plans are judged against
 * userPlaces, a user whose home is /home/u. Each case feeds one input to one function and compares
 * the whole result, so a changed message, order or count fails here.
 */
#include <gtest/gtest.h>

#include "setup/SetupLogic.h"
#include "tests/setup/SetupLogs.h"

namespace setup {
namespace {

using testlogs::logOf;
using testlogs::userPlaces;

using platform::MsgError;
using platform::MsgWarning;

// A check's answer against a row of a table: no message, or this one.
void expectProblem(const std::optional<CheckMessage>& problem, const std::string& message, int kind,
                   const std::string& input) {
    // An empty message means the input must pass, so kind is not compared then; passing rows carry
    // 0 only to fill the field.
    if (message.empty()) {
        EXPECT_FALSE(problem) << input;
    } else {
        // ASSERT rather than EXPECT, so a missing problem ends this call before problem-> is read.
        ASSERT_TRUE(problem) << input;
        EXPECT_EQ(problem->text, message);
        EXPECT_EQ(problem->kind, kind);
    }
}

// Both texts are prefixes: a listed character ends the message with ".", a control character with
// " or control characters.", as the rows spell out.
const std::string kPathList = "The path cannot contain any of the following characters: *?\"'<>|";
const std::string kGroupList =
    "A program group name cannot contain any of the following characters: \\/:*?\"'<>|";

// Edges of the path check: empty is an error, 255 characters pass and 256 fail, shell characters
// such as $, ` and a backslash pass, as does %, while a quote or | fails. Newline and DEL count as
// control characters, and a blank at either end fails.
TEST(SetupChecksTest, Paths) {
    struct Case {
        std::string path;
        std::string message;  // empty: valid
        int kind;
    } cases[] = {
        {"", "You must enter a path.", MsgError},
        {std::string(255, 'a'), "", 0},
        {std::string(256, 'a'), "The path must be less than 255 characters long.", MsgError},
        {"/opt/Lorikeet 6", "", 0},
        {"/t/a $b`c\\d", "", 0},
        {"/opt/a|b", kPathList + ".", MsgError},
        {"/opt/it's", kPathList + ".", MsgError},
        {"/opt/100%", "", 0},
        {"/opt/%f %u", "", 0},
        {"/opt/a\nb", kPathList + " or control characters.", MsgError},
        {"/opt/a\x7f", kPathList + " or control characters.", MsgError},
        {"/opt/x ", "The path cannot begin or end with a blank.", MsgError},
        {" /opt/x", "The path cannot begin or end with a blank.", MsgError},
    };
    for (const auto& c : cases) expectProblem(pathProblem(c.path), c.message, c.kind, c.path);
}

// Same shape as paths, with the differences the rows show: an empty name is only a warning, the
// limit is 250, a colon and both slashes are refused, and exactly "." or ".." fail while "..."
// passes.
TEST(SetupChecksTest, GroupNames) {
    struct Case {
        std::string name;
        std::string message;
        int kind;
    } cases[] = {
        {"", "You must enter a group name.", MsgWarning},
        {"Lorikeet", "", 0},
        {std::string(250, 'g'), "", 0},
        {std::string(251, 'g'), "A program group name must be less than 250 characters long.", MsgError},
        {"C:stuff", kGroupList + ".", MsgError},
        {"a/b", kGroupList + ".", MsgError},
        {"a\\b", kGroupList + ".", MsgError},
        {"50%", "", 0},
        {"%c", "", 0},
        {"a\tb", kGroupList + " or control characters.", MsgError},
        {" Lorikeet", "A program group name cannot begin or end with a blank.", MsgError},
        {".", "A program group name cannot be \".\" or \"..\".", MsgError},
        {"..", "A program group name cannot be \".\" or \"..\".", MsgError},
        {"...", "", 0},
    };
    for (const auto& c : cases) expectProblem(groupNameProblem(c.name), c.message, c.kind, c.name);
    // The two-argument check takes its limit from groupNameLimit, so 245 characters fail against
    // 244 here though 250 pass the one-argument check.
    EXPECT_EQ(groupNameLimit(10), 244);  // C:\WINDOWS
    EXPECT_EQ(groupNameProblem(std::string(245, 'g'), 10)->text,
              "A program group name must be less than 244 characters long.");
}

// NormaliseFolder leaves exactly one trailing '/': one is added, a doubled one collapses, "/" and
// the empty string stay as they are, and a backslash is an ordinary character that gets a '/'
// after it.
TEST(SetupFoldersTest, NormaliseFolder) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"/opt/Lorikeet 6", "/opt/Lorikeet 6/"},
                 {"/opt/Lorikeet 6/", "/opt/Lorikeet 6/"},
                 {"/opt/x//", "/opt/x/"},
                 {"/", "/"},
                 {"", ""},
                 {"/opt/a\\", "/opt/a\\/"}};
    for (const auto& c : cases) EXPECT_EQ(NormaliseFolder(c.in), c.out) << c.in;
}

// An installation folder must be absolute, end in '/', lie below root and have no ".", ".." or
// empty part. A drive path, a path without its trailing '/' and the empty string are refused,
// while blanks, $, ` and a backslash are allowed.
TEST(SetupFoldersTest, InstallationFolders) {
    EXPECT_TRUE(isInstallationFolder("/opt/Lorikeet 6/"));
    EXPECT_TRUE(isInstallationFolder("/t/a $b`c\\d/"));
    for (const char* bad :
         {"/", "opt/x/", "C:\\Program Files\\", "/opt/../etc/", "/opt/./x/", "/opt//x/", "/opt/x", ""})
        EXPECT_FALSE(isInstallationFolder(bad)) << bad;
}

// With true only the major number is given, with false the whole fileVersion; no record at all
// gives empty text.
TEST(SetupFoldersTest, FileVersionText) {
    platform::VersionRecord record;
    record.fileVersion = "6.0.0.1";
    record.major = 6;
    record.build = 1;
    EXPECT_EQ(FileVersionText(record, true), "6");
    EXPECT_EQ(FileVersionText(record, false), "6.0.0.1");
    EXPECT_EQ(FileVersionText(std::nullopt, true), "");
    // A desktop entry no package owns: a name, no version.
    record.fileVersion.clear();
    // An empty fileVersion empties both forms even though major still holds 6.
    EXPECT_EQ(FileVersionText(record, true), "");
    EXPECT_EQ(FileVersionText(record, false), "");
}

// Each case is one line of a vertical gradient, top at y 0, moving towards bottom as y/h: y 99 of
// 100 gives 102 minus 51 times 0.99, 51.51, stored as 51. The expected values fix, channel by
// channel, which way each half goes, so any change in the arithmetic shows here.
TEST(SetupPicturesTest, GradientRows) {
    struct Case {
        Rgb top, bottom;
        int y, h;
        Rgb row;
    } cases[] = {
        {kSideBarTop, kSideBarBottom, 0, 100, {0, 102, 204}},
        {kSideBarTop, kSideBarBottom, 50, 100, {0, 76, 178}},  // 76.5 and 178.5 truncated
        {kSideBarTop, kSideBarBottom, 99, 100, {0, 51, 153}},  // 51.51, 153.51
        {kPaleTop, kPaleBottom, 50, 100, {248, 247, 246}},     // green 247.5 truncated
        {kPaleTop, kPaleBottom, 1, 16, {252, 251, 253}},       // red 251.5 to even
        {kPaleTop, kPaleBottom, 3, 16, {250, 250, 251}},       // red 250.5 to even
        {kPaleTop, kPaleBottom, 15, 16, {244, 243, 239}},
    };
    for (const auto& c : cases) EXPECT_EQ(gradientRow(c.top, c.bottom, c.y, c.h), c.row) << c.y << "/" << c.h;
}

// Folders and files are counted separately, each from 1, and every line ends in CR LF; a path is
// written as given, trailing '/' included.
TEST(SetupLogTest, LinesAndSeparateCounters) {
    SetupLogLines log;
    std::string text = SetupLogLines::line("Installation Path: /opt/L/");
    text += log.createdFolder("/opt/L");
    text += log.createdFile("/opt/L/Tourbook.exe");
    text += log.createdFolder("/a/Group/");
    text += log.createdFile("/a/Group/Tourbook.desktop");
    EXPECT_EQ(text,
              "Installation Path: /opt/L/\r\nCreated folder (1): /opt/L\r\nCreated file (1): "
              "/opt/L/Tourbook.exe\r\nCreated folder (2): /a/Group/\r\nCreated file (2): "
              "/a/Group/Tourbook.desktop\r\n");
}

// Reading is forgiving: the key matches in any case, the first matching line wins over "/second/",
// blanks and a tab after the value are trimmed, a lone LF also ends a line, and a key with no line
// gives empty text.
TEST(SetupLogTest, ReadLogValue) {
    SetupLogText log(
        "Setup start: 12/13/26 14:00:00\r\n"
        "INSTALLATION PATH:   /opt/L/ \t\r\n"
        "Installation Path: /second/\r\n"
        "Created file (1):x/no-blank\n"
        "Created file (10): /ten\r\n"
        "Created file (2): /two\r\n"
        "Created file (01): /zero-one\r\n"
        "Created file (4): /four\r\n"
        "Created file (2): /two-again\r\n");
    EXPECT_EQ(log.ReadLogValue("Installation Path:"), "/opt/L/");
    // The one character after the colon is skipped whatever it is, so "x/no-blank" reads as
    // "/no-blank".
    EXPECT_EQ(log.ReadLogValue("created file (1):"), "/no-blank");
    EXPECT_EQ(log.ReadLogValue("Setup End:"), "");
    // Read by number, the first line of a number counts, and a gap ends it.
    EXPECT_EQ(log.createdFiles(), (std::vector<std::string>{"/no-blank", "/two"}));
    // With no folder lines the folder list is simply empty.
    EXPECT_EQ(log.createdFolders(), std::vector<std::string>{});
    // The numbered list agrees with reading each numbered key on its own.
    for (int n = 1; n <= 2; ++n)
        EXPECT_EQ(log.createdFiles()[static_cast<std::size_t>(n - 1)],
                  log.ReadLogValue("created file (" + std::to_string(n) + "):"));
}

// Text past kMaxBytes is not read, so a created-file line lying beyond it is lost.
TEST(SetupLogTest, ReadsNoMoreThanTheLimit) {
    std::string bytes = "Installation Path: /x/\r\n";
    // resize pads with 'a' up to the limit, so the next line begins just beyond it.
    bytes.resize(SetupLogText::kMaxBytes, 'a');
    bytes += "\r\nCreated file (1): /x/Tourbook.exe\r\n";
    EXPECT_EQ(SetupLogText(bytes).createdFiles(), std::vector<std::string>{});
}

// The places of a user whose home is /home/u.
TEST(UninstallPlanTest, AnInstallationOfOursIsRemovedDeepestFirst) {
    const std::string apps = "/home/u/.local/share/applications";
    SetupLogText log(logOf(
        "/home/u/.local/opt/Lorikeet 6/",
        {"/home/u/.local/opt", "/home/u/.local/opt/Lorikeet 6", apps + "/Lorikeet/", apps,
         "/home/u/.local/share/desktop-directories", "/home/u/.config/menus",
         "/home/u/.config/menus/applications-merged", "/home/u/.local/bin", "/home/u/.local/share/icons",
         "/home/u/.local/share/icons/hicolor/48x48", "/home/u/.local/share/icons/hicolor/48x48/mimetypes"},
        {"/home/u/.local/opt/Lorikeet 6/Lorikeet Help.html", "/home/u/.local/opt/Lorikeet 6/Tourbook.exe",
         "/home/u/.local/bin/lorikeet-menu-editor", "/home/u/.local/bin/lorikeet-software-setup",
         apps + "/Lorikeet/Lorikeet Software Uninstall.desktop",
         "/home/u/Desktop/Lorikeet Menu Editor.desktop",
         "/home/u/.local/share/desktop-directories/lorikeet-Lorikeet.directory",
         "/home/u/.config/menus/applications-merged/lorikeet-Lorikeet.menu",
         "/home/u/.local/share/icons/hicolor/16x16/apps/lorikeet.png",
         "/home/u/.local/share/icons/hicolor/48x48/mimetypes/application-x-lorikeet-mnf.png"}));
    UninstallPlan plan = planUninstall(log, userPlaces());
    EXPECT_EQ(plan.installFolder, "/home/u/.local/opt/Lorikeet 6/");
    // Every logged file lies in the user's places and carries an installed name, so all ten are
    // kept and none refused.
    EXPECT_EQ(plan.files.size(), 10u);
    EXPECT_EQ(plan.refusedFiles, std::vector<std::string>{});
    // The programs' own files are added from the installation folder although the log names
    // neither.
    EXPECT_EQ(plan.ownFiles,
              (std::vector<std::string>{"/home/u/.local/opt/Lorikeet 6/Lorikeet Menu Editor.ini",
                                        "/home/u/.local/opt/Lorikeet 6/setup.log"}));
    // Folders go by depth, most path parts first, equal depths in log order: the three with four
    // parts, .local/opt, .config/menus and .local/bin, come last as they were logged, and apps +
    // "/Lorikeet/" loses its trailing '/'.
    EXPECT_EQ(plan.folders,
              (std::vector<std::string>{
                  "/home/u/.local/share/icons/hicolor/48x48/mimetypes",
                  "/home/u/.local/share/icons/hicolor/48x48", apps + "/Lorikeet",
                  "/home/u/.local/opt/Lorikeet 6", apps, "/home/u/.local/share/desktop-directories",
                  "/home/u/.config/menus/applications-merged", "/home/u/.local/share/icons",
                  "/home/u/.local/opt", "/home/u/.config/menus", "/home/u/.local/bin"}));
    EXPECT_EQ(plan.refusedFolders, std::vector<std::string>{});
}

// Every row is logged under installation folder /home/u/.local/opt/L/ and must be refused: outside
// paths, relative paths, ".." climbs, names or depths not installed, and icons in another theme,
// size or context.
TEST(UninstallPlanTest, ForgedEntriesAreRefused) {
    const std::string apps = "/home/u/.local/share/applications";
    struct Case {
        const char* why;
        std::string file;
    } files[] = {
        {"outside everything", "/etc/hostname"},
        {"relative", "../x"},
        {"climbs out", "/home/u/.local/opt/L/../../../.bashrc"},
        {"not a name we install", "/home/u/.local/opt/L/notes.txt"},
        {"deeper in the folder", "/home/u/.local/opt/L/sub/Tourbook.exe"},
        {"not our desktop entry", "/home/u/Desktop/mine.desktop"},
        {"uninstall never on the desktop", "/home/u/Desktop/Lorikeet Software Uninstall.desktop"},
        {"entry two levels down", apps + "/a/b/Tourbook.desktop"},
        {"entry in the applications folder itself", apps + "/Tourbook.desktop"},
        {"not our directory entry", "/home/u/.local/share/desktop-directories/other.directory"},
        {"not our merge file", "/home/u/.config/menus/applications-merged/other.menu"},
        {"not a starter of ours", "/home/u/.local/bin/other"},
        {"a starter of a document", "/home/u/.local/bin/lorikeet-help.html"},
        {"not our icon", "/home/u/.local/share/icons/hicolor/48x48/apps/other.png"},
        {"our icon in a size we do not install",
         "/home/u/.local/share/icons/hicolor/64x64/apps/lorikeet.png"},
        {"our icon in another theme", "/home/u/.local/share/icons/Other/48x48/apps/lorikeet.png"},
        {"our icon in the wrong context", "/home/u/.local/share/icons/hicolor/48x48/mimetypes/lorikeet.png"},
    };
    struct FolderCase {
        const char* why;
        std::string folder;
    } folders[] = {
        {"root", "/"},
        {"home", "/home/u"},
        {"above home", "/home"},
        {"unrelated", "/etc"},
        {"relative", "../x"},
        {"climbs out", apps + "/../../../../.."},
        {"beside the installation", "/home/u/.local/opt/other"},
        {"below the installation", "/home/u/.local/opt/L/sub"},
        {"two levels in applications", apps + "/a/b"},
        {"another theme's folder", "/home/u/.local/share/icons/Other"},
        {"a size we do not install", "/home/u/.local/share/icons/hicolor/64x64"},
    };
    std::vector<std::string> fileList, folderList;
    for (const auto& c : files) fileList.push_back(c.file);
    for (const auto& c : folders) folderList.push_back(c.folder);
    UninstallPlan plan =
        planUninstall(SetupLogText(logOf("/home/u/.local/opt/L/", folderList, fileList)), userPlaces());
    EXPECT_EQ(plan.files, std::vector<std::string>{});
    // The installation folder no line names was there before: it stays.
    EXPECT_EQ(plan.folders, std::vector<std::string>{});
    // Refused entries keep their log order.
    EXPECT_EQ(plan.refusedFiles, fileList);
    EXPECT_EQ(plan.refusedFolders, folderList);
}

// A log whose installation path fails the folder check plans nothing: installFolder is empty and
// even a file directly under that path is not taken.
TEST(UninstallPlanTest, AnInstallationFolderThatIsNoneRefusesItsFiles) {
    for (const char* path : {"/", "relative/", "/a/../etc/", "", "C:\\Program Files\\Lorikeet 6\\"}) {
        std::string folder = path;
        UninstallPlan plan =
            planUninstall(SetupLogText(logOf(path, {"/etc"}, {folder + "Tourbook.exe"})), userPlaces());
        EXPECT_EQ(plan.installFolder, "") << path;
        EXPECT_EQ(plan.files, std::vector<std::string>{}) << path;
        EXPECT_EQ(plan.ownFiles, std::vector<std::string>{}) << path;
        EXPECT_EQ(plan.folders, std::vector<std::string>{}) << path;
    }
}

// With no folder lines, a home given as the installation folder adds no folder of its own to
// remove.
TEST(UninstallPlanTest, TheHomeIsNeverAnInstallationFolderToRemove) {
    for (const char* path : {"/home/u/", "/home/"}) {
        UninstallPlan plan = planUninstall(SetupLogText(logOf(path, {}, {})), userPlaces());
        EXPECT_EQ(plan.folders, std::vector<std::string>{}) << path;
    }
}

// A folder named as existing was there before the installation: the group
// folder, logged whether it was there or not.
TEST(UninstallPlanTest, AFolderThatWasThereStays) {
    // The group folder is logged both as created and, after the numbered lines, as existing; the
    // existing line keeps it, so only /opt/L is removed and the group folder is neither removed
    // nor refused.
    const std::string games = "/home/u/.local/share/applications/Games/";
    const std::string log = logOf("/opt/L/", {"/opt/L", games}, {games + "Tourbook.desktop"}) +
                            SetupLogLines::existingFolder(games);
    EXPECT_EQ(SetupLogLines::existingFolder(games), "Existing folder: " + games + "\r\n");
    const UninstallPlan plan = planUninstall(SetupLogText(log), userPlaces());
    EXPECT_EQ(plan.files, std::vector<std::string>{games + "Tourbook.desktop"});
    EXPECT_EQ(plan.folders, std::vector<std::string>{"/opt/L"});
    EXPECT_EQ(plan.refusedFolders, std::vector<std::string>{});
}

// What a re-installation into /opt/L/ keeps of the log found there: one log
// that is kept, and a table of damages for which nothing is.
TEST(EarlierRecordTest, KeptWholeOrNotAtAll) {
    // The good log repeats a file and names .local/bin with and without '/': each is kept once,
    // the group folder marked existing is left out of the folders, and the association line sets
    // associated.
    const std::string apps = "/home/u/.local/share/applications";
    const std::string end = SetupLogLines::line("Setup End: 12/13/26 14:00:00");
    const std::string good =
        logOf("/opt/L/", {"/opt/L", apps + "/Games/", "/home/u/.local/bin", "/home/u/.local/bin/"},
              {"/opt/L/Tourbook.exe", apps + "/Games/Tourbook.desktop", "/opt/L/Tourbook.exe"}) +
        SetupLogLines::existingFolder(apps + "/Games/") + SetupLogLines::line("Created association: .mnf") +
        end;
    // A record is kept only when its installation path equals the folder being installed into,
    // here "/opt/L/".
    const EarlierRecord kept = earlierRecord(SetupLogText(good), "/opt/L/", userPlaces());
    EXPECT_EQ(kept.problem, "");
    EXPECT_EQ(kept.files,
              (std::vector<std::string>{"/opt/L/Tourbook.exe", apps + "/Games/Tourbook.desktop"}));
    EXPECT_EQ(kept.folders, (std::vector<std::string>{"/opt/L", "/home/u/.local/bin"}));
    EXPECT_TRUE(kept.associated);

    // Any damage discards the record whole: problem is set and files, folders and associated all
    // come back empty. Bytes with no path line report the same text as another folder, a missing
    // end line means incomplete, and a gap or a repeat in the numbers means damaged.
    struct Case {
        const char* damage;
        std::string log;
        std::string problem;
    } cases[] = {
        {"another installation folder", logOf("/opt/M/", {}, {"/opt/M/Tourbook.exe"}) + end,
         "It names another installation folder."},
        {"no installation folder", "binary \x01\x02 bytes\r\n" + end,
         "It names another installation folder."},
        {"unfinished", logOf("/opt/L/", {"/opt/L"}, {"/opt/L/Tourbook.exe"}), "It is incomplete."},
        {"a number missing",
         logOf("/opt/L/", {}, {"/opt/L/Tourbook.exe"}) + "Created file (3): /opt/L/Lorikeet Help.html\r\n" +
             end,
         "Some of its entries are damaged."},
        {"a number twice",
         logOf("/opt/L/", {"/opt/L"}, {}) + "Created folder (1): /home/u/.local/bin\r\n" + end,
         "Some of its entries are damaged."},
        {"an entry without a path", logOf("/opt/L/", {}, {}) + "Created file (1):\r\n" + end,
         "Some of its entries are damaged."},
        {"a file outside our places", logOf("/opt/L/", {}, {"/opt/L/Tourbook.exe", "/etc/hostname"}) + end,
         "It names items outside the places Setup installs to."},
        {"a folder outside our places", logOf("/opt/L/", {"/home/u"}, {}) + end,
         "It names items outside the places Setup installs to."},
    };
    for (const auto& c : cases) {
        const EarlierRecord record = earlierRecord(SetupLogText(c.log), "/opt/L/", userPlaces());
        EXPECT_EQ(record.problem, c.problem) << c.damage;
        EXPECT_EQ(record.files, std::vector<std::string>{}) << c.damage;
        EXPECT_EQ(record.folders, std::vector<std::string>{}) << c.damage;
        EXPECT_FALSE(record.associated) << c.damage;
    }
}

// Empty places are no prefix of anything, so even entries directly under "/" match none of them.
TEST(UninstallPlanTest, UnknownPlacesMatchNothing) {
    SetupLogText log(logOf("/opt/L/", {"/Lorikeet"}, {"/Lorikeet/Tourbook.desktop", "/Tourbook.desktop"}));
    UninstallPlan plan = planUninstall(log, UninstallPlaces{});
    EXPECT_EQ(plan.files, std::vector<std::string>{});
    EXPECT_EQ(plan.folders, std::vector<std::string>{});
}

}  // namespace
}  // namespace setup
