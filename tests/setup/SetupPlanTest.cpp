// The plans as tables: what an installation does for the wizard's choices,
// and what an uninstallation does for a log.
#include <gtest/gtest.h>

#include <algorithm>

#include "setup/SetupPlan.h"
#include "tests/setup/SetupLogs.h"

namespace setup {
namespace {

using testlogs::logOf;
using testlogs::userPlaces;

using Rows = std::vector<std::string>;

// Turns each step into its describe() text, so whole plans compare as lists of rows and a failure
// prints the row that differs.
Rows rows(const std::vector<InstallStep>& steps) {
    Rows out;
    for (const auto& s : steps) out.push_back(describe(s));
    return out;
}

// The same for uninstall steps.
Rows rows(const std::vector<UninstallStep>& steps) {
    Rows out;
    for (const auto& s : steps) out.push_back(describe(s));
    return out;
}

// The applications folder of the user /home/u, used for group and shortcut paths.
const std::string kApps = "/home/u/.local/share/applications";

// Source folder, desktop, applications and data home; the source ends in '/', and copies join
// names straight onto it, as in "/media/Tourbook.exe".
InstallPlaces places() {
    return {"/media/", "/home/u/Desktop", kApps, "/home/u/.local/share"};
}

// The icons, after the five files, each behind the folders that take it.
const Rows kIconRows = [] {
    // Sources lie under the source folder's icons/hicolor, destinations under the data home's.
    const std::string from = "/media/icons/hicolor/", to = "/home/u/.local/share/icons/hicolor/";
    Rows out;
    // Four sizes times two icons give eight pairs and sixteen rows, each copy preceded by a
    // folders row for its parent, such as ".../hicolor/16x16/apps" before the 16x16 app icon.
    for (const char* size : {"16x16", "32x32", "48x48", "256x256"})
        for (const char* icon : {"apps/lorikeet.png", "mimetypes/application-x-lorikeet-mnf.png"}) {
            const std::string item = std::string(size) + "/" + icon;
            out.push_back("folders " + to + item.substr(0, item.rfind('/')));
            out.push_back("copy " + from + item + " > " + to + item);
        }
    return out;
}();

// `rows` with the icon rows after its row `after`.
Rows withIcons(Rows rows, const std::string& after) {
    // The anchor row must be present; a miss is reported with the row's text.
    const auto at = std::find(rows.begin(), rows.end(), after);
    EXPECT_NE(at, rows.end()) << after;
    // Inserting after the anchor leaves the rows before it at their indexes, which the index
    // checks below rely on.
    rows.insert(at + 1, kIconRows.begin(), kIconRows.end());
    return rows;
}

// The wizard's defaults, with the uninstall shortcut's box ticked as well:
// it is never offered on the desktop.
InstallChoices defaults() {
    InstallChoices c;
    c.path = "/opt/L";
    c.group = "Lorikeet";
    // The five flags follow the plan's shortcut order, Menu Editor, Help, Tourbook, Uninstall,
    // Online, so only the first two produce desktop rows.
    c.onDesktop = {true, true, false, true, false};
    return c;
}

TEST(InstallPlanTest, TheDefaults) {
    const InstallPlan plan = planInstall(defaults(), places());
    // The typed path gains a '/', and the sample path joins it with Tourbook.exe.
    EXPECT_EQ(plan.installFolder, "/opt/L/");
    EXPECT_EQ(plan.samplePath, "/opt/L/Tourbook.exe");
    const std::string g = kApps + "/Lorikeet/";
    EXPECT_EQ(rows(plan.steps),
              withIcons(
                  Rows{
                      "log start",
                      "log Desktop directory detected as: /home/u/Desktop/",
                      "log Installation Path: /opt/L/",
                      "keep record /opt/L/setup.log",
                      "progress 5",
                      "folders /opt/L/",
                      "progress 20",
                      "copy /media/Lorikeet Help.html > /opt/L/Lorikeet Help.html",
                      "copy /media/Lorikeet Menu Editor.exe > /opt/L/Lorikeet Menu Editor.exe",
                      "copy /media/Lorikeet Online.url > /opt/L/Lorikeet Online.url",
                      "copy /media/Tourbook.exe > /opt/L/Tourbook.exe",
                      "copy /media/Lorikeet Software Setup.exe > /opt/L/Lorikeet Software Setup.exe",
                      "progress 40",
                      "starter /opt/L/Lorikeet Menu Editor.exe",
                      "starter /opt/L/Tourbook.exe",
                      "starter /opt/L/Lorikeet Software Setup.exe",
                      "group Lorikeet at " + g,
                      "progress 60",
                      "shortcut " + g + "Lorikeet Menu Editor.desktop > /opt/L/Lorikeet Menu Editor.exe",
                      "desktop " + g +
                          "Lorikeet Menu Editor.desktop > /home/u/Desktop/Lorikeet Menu Editor.desktop",
                      "progress 70",
                      "shortcut " + g + "Lorikeet Help.desktop > /opt/L/Lorikeet Help.html",
                      "desktop " + g + "Lorikeet Help.desktop > /home/u/Desktop/Lorikeet Help.desktop",
                      "progress 75",
                      "shortcut " + g + "Tourbook.desktop > /opt/L/Tourbook.exe",
                      "progress 80",
                      "shortcut " + g +
                          "Lorikeet Software Uninstall.desktop > /opt/L/Lorikeet Software Setup.exe /U",
                      "progress 85",
                      "shortcut " + g + "Lorikeet Online.desktop > /opt/L/Lorikeet Online.url",
                      "progress 90",
                      "associate .mnf > /opt/L/Lorikeet Menu Editor.exe as Lorikeet Menu",
                      "progress 100",
                      "log end",
                      "copy log > /opt/L/setup.log",
                  },
                  "copy /media/Lorikeet Software Setup.exe > /opt/L/Lorikeet Software Setup.exe"));
    // A shortcut's name is its description too.
    EXPECT_EQ(plan.steps[34].text, "Lorikeet Menu Editor");
    // Index 42 counts twelve rows up to the last copy, sixteen icon rows, then a progress row,
    // three starters, the group and the rows up to the uninstall shortcut, whose "/U" is held in
    // arguments apart from its destination.
    EXPECT_EQ(plan.steps[42].arguments, "/U");
}

// Each case changes the defaults and names the rows of theirs it leaves out.
TEST(InstallPlanTest, ChoicesLeaveOutSteps) {
    const std::string g = kApps + "/Lorikeet/";
    // The defaults' rows are the baseline; each case must equal them with only its listed rows
    // removed, so progress rows and order stay the same.
    const Rows all = rows(planInstall(defaults(), places()).steps);
    struct Case {
        const char* why;
        InstallChoices choices;
        Rows without;
    } cases[] = {
        {"no file type",
         [] {
             auto c = defaults();
             c.associate = false;
             return c;
         }(),
         {"associate .mnf > /opt/L/Lorikeet Menu Editor.exe as Lorikeet Menu"}},
        {"no desktop copies",
         [] {
             auto c = defaults();
             // An empty list ticks no box, which drops both desktop rows and nothing else.
             c.onDesktop = {};
             return c;
         }(),
         {"desktop " + g + "Lorikeet Menu Editor.desktop > /home/u/Desktop/Lorikeet Menu Editor.desktop",
          "desktop " + g + "Lorikeet Help.desktop > /home/u/Desktop/Lorikeet Help.desktop"}},
    };
    for (const auto& c : cases) {
        Rows expected;
        for (const auto& r : all)
            if (std::find(c.without.begin(), c.without.end(), r) == c.without.end()) expected.push_back(r);
        EXPECT_EQ(rows(planInstall(c.choices, places()).steps), expected) << c.why;
    }
}

// A path typed with a trailing "/" gets no second one; the group's folder
// is named, made or not, and holds the shortcuts.
TEST(InstallPlanTest, FolderTexts) {
    auto c = defaults();
    // Already ends in '/', so installFolder is this path unchanged.
    c.path = "/opt/L/";
    c.group = "Games";
    const InstallPlan plan = planInstall(c, places());
    EXPECT_EQ(plan.installFolder, "/opt/L/");
    // Index 32 is the group row, as in the defaults, and 34 its first shortcut, now under the
    // Games folder.
    EXPECT_EQ(describe(plan.steps[32]), "group Games at " + kApps + "/Games/");
    EXPECT_EQ(plan.steps[34].destination, kApps + "/Games/Lorikeet Menu Editor.desktop");
}

TEST(InstallPlanTest, WithoutAnApplicationsDesktopOrDataFolder) {
    auto p = places();
    p.applications.clear();
    p.desktop.clear();
    // With no applications folder one trace row stands for the group, every shortcut and desktop
    // row and the progress rows 60 to 85; the empty desktop is logged without a '/'.
    const Rows withoutFolders = {
        "log start",
        "log Desktop directory detected as: ",
        "log Installation Path: /opt/L/",
        "keep record /opt/L/setup.log",
        "progress 5",
        "folders /opt/L/",
        "progress 20",
        "copy /media/Lorikeet Help.html > /opt/L/Lorikeet Help.html",
        "copy /media/Lorikeet Menu Editor.exe > /opt/L/Lorikeet Menu Editor.exe",
        "copy /media/Lorikeet Online.url > /opt/L/Lorikeet Online.url",
        "copy /media/Tourbook.exe > /opt/L/Tourbook.exe",
        "copy /media/Lorikeet Software Setup.exe > /opt/L/Lorikeet Software Setup.exe",
        "progress 40",
        "starter /opt/L/Lorikeet Menu Editor.exe",
        "starter /opt/L/Tourbook.exe",
        "starter /opt/L/Lorikeet Software Setup.exe",
        "trace No applications folder: no group and no shortcuts",
        "progress 90",
        "associate .mnf > /opt/L/Lorikeet Menu Editor.exe as Lorikeet Menu",
        "progress 100",
        "log end",
        "copy log > /opt/L/setup.log",
    };
    EXPECT_EQ(rows(planInstall(defaults(), p).steps),
              withIcons(withoutFolders,
                        "copy /media/Lorikeet Software Setup.exe > /opt/L/Lorikeet Software Setup.exe"));
    // Without a data home, no icons.
    p.dataHome.clear();
    // No data home leaves out all sixteen icon rows.
    EXPECT_EQ(rows(planInstall(defaults(), p).steps), withoutFolders);
    p.dataHome = "/home/u/.local/share";
    // Only the applications folder missing: shortcuts, no desktop copies.
    p.applications = kApps;
    const Rows got = rows(planInstall(defaults(), p).steps);
    EXPECT_EQ(std::count_if(got.begin(), got.end(), [](auto& r) { return r.starts_with("shortcut "); }), 5);
    EXPECT_EQ(std::count_if(got.begin(), got.end(), [](auto& r) { return r.starts_with("desktop "); }), 0);
}

// A path that is no installation folder is logged and refused before
// anything is made.
TEST(InstallPlanTest, ARefusedPathEndsThePlan) {
    // Relative, root, ".." and a doubled '/'; the log row shows the path after NormaliseFolder,
    // "/opt//x" as "/opt//x/", and the refuse row is the last one.
    for (const char* path : {"opt/relative", "/", "/opt/../etc", "/opt//x"}) {
        auto c = defaults();
        c.path = path;
        const InstallPlan plan = planInstall(c, places());
        EXPECT_EQ(rows(plan.steps), (Rows{"log start", "log Desktop directory detected as: /home/u/Desktop/",
                                          "log Installation Path: " + NormaliseFolder(path),
                                          "refuse Invalid installation path entered."}))
            << path;
        // No sample path when nothing is installed.
        EXPECT_EQ(plan.samplePath, "") << path;
    }
}

// An installation into a folder that was there, whose log names one file
// that is not ours and a group folder.
const std::string kLog =
    logOf("/opt/L/", {kApps + "/Lorikeet/"},
          {"/opt/L/Tourbook.exe", "/etc/hostname", kApps + "/Lorikeet/Tourbook.desktop"});

// The plan is built first, then turned into ordered steps: accepted deletions in log order,
// refusals, the programs' own files as deletions that may find nothing, the file type, the
// folders, and the closing rows.
TEST(UninstallStepsTest, FromALog) {
    const auto steps = uninstallSteps(planUninstall(SetupLogText(kLog), userPlaces()));
    EXPECT_EQ(rows(steps), (Rows{
                               "delete /opt/L/Tourbook.exe",
                               "delete " + kApps + "/Lorikeet/Tourbook.desktop",
                               "refuse /etc/hostname",
                               "delete if there /opt/L/Lorikeet Menu Editor.ini",
                               "delete if there /opt/L/setup.log",
                               "files done",
                               "remove type .mnf",
                               "remove if empty " + kApps + "/Lorikeet",
                               "folders done",
                               "file type done",
                           }));
    // Step 2 is the refusal of /etc/hostname, moved behind the accepted deletion logged after it.
    EXPECT_EQ(steps[2].failure, "Error Deleting File: \"/etc/hostname\"");
    // Step 6 removes the file type and belongs to the FileType part, though its done row comes
    // after the folders' one.
    EXPECT_EQ(steps[6].failure, "Error removing file association");
    EXPECT_EQ(steps[6].part, UninstallPart::FileType);
    // Listed only when the folder is empty and still cannot be removed.
    EXPECT_EQ(steps[7].failure, "Error Removing Folder: \"" + kApps + "/Lorikeet\"");
}

// Logged folders go deepest first, each when it is empty.
TEST(UninstallStepsTest, FoldersGoDeepestFirst) {
    const std::string icons = "/home/u/.local/share/icons/hicolor/48x48/apps";
    const auto steps = uninstallSteps(
        planUninstall(SetupLogText(logOf("/opt/L/", {"/home/u/.local/share/icons/hicolor/48x48", icons},
                                         {icons + "/lorikeet.png"})),
                      userPlaces()));
    // The log names 48x48 before its apps child, yet apps is removed first.
    EXPECT_EQ(rows(steps), (Rows{
                               "delete " + icons + "/lorikeet.png",
                               "delete if there /opt/L/Lorikeet Menu Editor.ini",
                               "delete if there /opt/L/setup.log",
                               "files done",
                               "remove type .mnf",
                               "remove if empty " + icons,
                               "remove if empty /home/u/.local/share/icons/hicolor/48x48",
                               "folders done",
                               "file type done",
                           }));
}

// A link in place of the installation folder leads elsewhere: nothing in it
// is ours. Its entries are refused after those refused already, with the
// messages the list of unremoved items shows, and the programs' own files
// are not looked for.
TEST(UninstallStepsTest, ALinkedInstallationFolderIsRefused) {
    auto linked = userPlaces();
    // Marks the installation folder as a link, so its own path no longer counts as a place of
    // ours.
    linked.linkedInstallFolder = true;
    const std::string log =
        logOf("/opt/L/", {"/opt/L", kApps + "/Lorikeet/"},
              {"/opt/L/Tourbook.exe", "/etc/hostname", kApps + "/Lorikeet/Tourbook.desktop"});
    const auto steps = uninstallSteps(planUninstall(SetupLogText(log), linked));
    EXPECT_EQ(rows(steps), (Rows{
                               "delete " + kApps + "/Lorikeet/Tourbook.desktop",
                               "refuse /etc/hostname",
                               "refuse /opt/L/Tourbook.exe",
                               "files done",
                               "remove type .mnf",
                               "remove if empty " + kApps + "/Lorikeet",
                               "refuse /opt/L",
                               "folders done",
                               "file type done",
                           }));
    // Step 2 is the refused Tourbook.exe, placed after /etc/hostname though it was logged before
    // it.
    EXPECT_EQ(steps[2].failure, "Error Deleting File: \"/opt/L/Tourbook.exe\"");
    // Step 6 is the refused /opt/L, coming after the group folder, which can still go.
    EXPECT_EQ(steps[6].failure, "Error Removing Folder: \"/opt/L\"");
    // The installation folder no line names is dropped, not refused.
    EXPECT_EQ(rows(uninstallSteps(planUninstall(SetupLogText(kLog), linked))),
              (Rows{"delete " + kApps + "/Lorikeet/Tourbook.desktop", "refuse /etc/hostname",
                    "refuse /opt/L/Tourbook.exe", "files done", "remove type .mnf",
                    "remove if empty " + kApps + "/Lorikeet", "folders done", "file type done"}));
}

}  // namespace
}  // namespace setup
