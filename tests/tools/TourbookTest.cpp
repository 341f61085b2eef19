/*
 * Checks the sample disc the build makes, and the copy in the setup folder, from outside and from
 * inside. From outside, the packaged program must be the player's exact bytes with a package after
 * them, and the lorikeet-menu tool is run through the shell to list, dump and check it. From
 * inside, packagedMenus reads each packaged menu back through the model layer so the tests can
 * look at buttons, targets and frames. The disc folder and the tool and player paths come from
 * compile-time definitions. Anything a test writes goes into a TempDir.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "model/MenuFormat.h"
#include "model/MenuStream.h"
#include "model/Package.h"
#include "model/mdlfilebin.h"
#include "platform/AsciiText.h"
#include "platform/testing/RecordingServices.h"
#include "tests/support/ProgramValues.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/RunCommand.h"

namespace {

using testsupport::readFile;
namespace fs = std::filesystem;

// Ends in a slash so that names can be appended directly, as in kDisc + "Tourbook.exe".
const std::string kDisc = std::string(LORIKEET_TOURBOOK_DISC) + "/";

// The sample's menus as the player reads them out of Tourbook.exe, with the
// package index in `index`.
std::map<std::string, model::TMenuDoc> packagedMenus(std::vector<std::string>& order,
                                                     model::PackageIndex& index,
                                                     const std::string& folder = kDisc) {
    std::map<std::string, model::TMenuDoc> menus;
    // Held until the function returns, because ReadPackageIndex and OpenMenuStream below are given
    // only the bare name "Tourbook.exe".
    testsupport::ScopedProgramValues program{testsupport::withFolder(folder)};
    const auto read = model::ReadPackageIndex("Tourbook.exe");
    EXPECT_TRUE(read);
    // On a failed read, `index` is left untouched and an empty map comes back; the EXPECT above
    // records the failure.
    if (!read) return menus;
    index = *read;
    // The first empty name ends the list, so any names after a gap are never read.
    for (std::size_t i = 0; i < index.PackNames.size() && !index.PackNames[i].empty(); ++i) {
        std::string name = index.PackNames[i];
        // The name is recorded before the member is read, so a member whose read then fails still
        // shows in `order`.
        order.push_back(name);
        // Each member gets a fresh stream and its own seek, instead of going on from where the
        // previous read stopped.
        const model::OpenedMenuStream stream = model::OpenMenuStream("Tourbook.exe", folder, false, false);
        EXPECT_TRUE(stream);
        if (!stream) continue;
        EXPECT_TRUE(model::SeekPackageMember(index, *stream, name));
        model::MenuReadOptions options;
        options.threads = 1;
        model::TMenuDoc doc;
        const model::MenuReadReport report = model::ReadMenu(*stream, doc, options);
        EXPECT_EQ(report.outcome, model::MenuReadOutcome::Read) << name << ": " << report.fault;
        // This must hold as well as the Read outcome, so the menu's closing byte has to have been
        // reached.
        EXPECT_TRUE(report.endByteRead) << name;
        // Keyed by name, so iterating the map gives help, main, tours in sorted order; `order`
        // keeps package order.
        menus[name] = doc;
    }
    return menus;
}

TEST(Tourbook, IsThePlayerWithItsPackageAndAutorunFiles) {
    const std::string player = readFile(LORIKEET_PLAYER_PROGRAM);
    const std::string app = readFile(kDisc + "Tourbook.exe");
    ASSERT_GT(app.size(), player.size());
    // Comparing player.size() + 4 bytes checks both things at once: the player comes first,
    // unchanged, and "FPAK" follows it directly.
    EXPECT_EQ(app.substr(0, player.size() + 4), player + "FPAK");
    EXPECT_EQ(readFile(kDisc + "Autorun.inf"), "[autorun]\r\nopen=Tourbook.exe\r\nicon=Tourbook.exe\r\n");
    // Both launchers must carry the owner's execute bit.
    for (const char* name : {"Tourbook.exe", "autorun.sh"})
        EXPECT_NE(fs::status(kDisc + name).permissions() & fs::perms::owner_exec, fs::perms::none) << name;
    // Only the first four bytes are compared: the RIFF header.
    EXPECT_EQ(readFile(kDisc + "noaction.wav").substr(0, 4), "RIFF");
}

TEST(Tourbook, PackageListsWithLorikeetMenu) {
    toolstest::Outcome r = toolstest::runCommand(toolstest::quoted(LORIKEET_MENU_TOOL) + " list " +
                                                 toolstest::quoted(kDisc + "Tourbook.exe"));
    // runCommand folds stderr into r.out, so a failure message appears with the assertion.
    ASSERT_EQ(r.status, 0) << r.out;
    const auto main = r.out.find("  main.mnf\n"), tours = r.out.find("  tours.mnf\n"),
               help = r.out.find("  help.mnf\n");
    ASSERT_NE(main, std::string::npos) << r.out;
    ASSERT_NE(tours, std::string::npos) << r.out;
    ASSERT_NE(help, std::string::npos) << r.out;
    // Only main before tours is required; for help, only its presence is checked.
    EXPECT_LT(main, tours);
    // The size in the summary must equal the size of the player file on disk.
    EXPECT_NE(r.out.find(": player " + std::to_string(fs::file_size(LORIKEET_PLAYER_PROGRAM)) +
                         " bytes, 3 menus\n"),
              std::string::npos)
        << r.out;
}

TEST(Tourbook, DumpShowsItsMenusInPackageOrderAndOneByNameInAnyCase) {
    const std::string dump = toolstest::quoted(LORIKEET_MENU_TOOL) + " dump ";
    const std::string app = toolstest::quoted(kDisc + "Tourbook.exe");
    toolstest::Outcome r = toolstest::runCommand(dump + app);
    ASSERT_EQ(r.status, 0) << r.out;
    // `at` moves forward with each find, so the headings must appear in this order; a heading that
    // only occurs earlier does not count.
    std::size_t at = 0;
    for (const char* heading :
         {"member 1 of 3: \"main.mnf\" (", "Title: \"Tourbook - a Lorikeet sample disc\"\n",
          "end byte: present\n", "\nmember 2 of 3: \"tours.mnf\" (", "Title: \"Tours\"\n",
          "end byte: present\n", "\nmember 3 of 3: \"help.mnf\" (", "Title: \"Help\"\n",
          "end byte: present\n", "\nplayers: Linux (Tourbook.exe)\n"}) {
        at = r.out.find(heading, at);
        ASSERT_NE(at, std::string::npos) << heading << "\n---\n" << r.out;
    }

    // Three spellings of one name must all select member 3, so the lookup ignores case.
    for (const char* name : {"help.mnf", "HELP.MNF", "Help.Mnf"}) {
        r = toolstest::runCommand(dump + app + " " + name);
        EXPECT_EQ(r.status, 0) << r.out;
        // rfind with position 0 is a prefix test: the output must begin with member 3's heading.
        EXPECT_EQ(r.out.rfind("member 3 of 3: \"help.mnf\" (", 0), 0u) << r.out;
        // No trace of the tours menu may appear when a single member is dumped.
        EXPECT_EQ(r.out.find("Tours"), std::string::npos) << name;
    }
    r = toolstest::runCommand(dump + app + " index.mnf");
    EXPECT_EQ(r.status, 1);
    // An unknown name gives status 1 and exactly one message, which names the program file.
    EXPECT_EQ(r.out, "lorikeet-menu: " + kDisc + "Tourbook.exe has no menu named \"index.mnf\"\n");

    // Frames: a folder for each menu, or the folder itself for one menu.
    testsupport::TempDir dir;
    // With no member named, --png makes one subfolder per member, named after it, with frames
    // numbered from 001.
    r = toolstest::runCommand(dump + "--png " + toolstest::quoted(dir.file("all")) + " " + app);
    ASSERT_EQ(r.status, 0) << r.out;
    for (const char* frame : {"all/main.mnf/frame-001.png", "all/main.mnf/frame-002.png",
                              "all/tours.mnf/frame-001.png", "all/help.mnf/frame-001.png"})
        EXPECT_EQ(readFile(dir.file(frame)).substr(1, 3), "PNG") << frame;
    r = toolstest::runCommand(dump + "--png " + toolstest::quoted(dir.file("one")) + " " + app +
                              " TOURS.MNF");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(readFile(dir.file("one/frame-001.png")).substr(1, 3), "PNG");
    // With one member named, its frames go straight into the folder and no member subfolder is
    // made.
    EXPECT_FALSE(fs::exists(dir.file("one/tours.mnf")));
}

// Every command of the sample does what the sample says it shows: sub-menus
// are packaged and lead back, files beside the player exist, and each kind of
// button is there.
TEST(Tourbook, MenusShowEveryKindOfButtonAndTheirTargetsExist) {
    // Records what the platform layer would show, so that a message shown while the menus are read
    // fails the check below.
    platform::ScopedRecording rec;
    std::vector<std::string> order;
    model::PackageIndex index;
    const auto menus = packagedMenus(order, index);
    ASSERT_EQ(order, (std::vector<std::string>{"main.mnf", "tours.mnf", "help.mnf"}));
    EXPECT_TRUE(rec->shownMessages().empty());

    // Per-kind counts over all three menus; the loop after the menus needs at least one of each
    // kind.
    std::map<std::string, int> kinds;
    for (const auto& [name, doc] : menus) {
        EXPECT_GE(doc.FrameCount, 1) << name;
        bool wayBack = false;
        for (int n = 1; n <= doc.ButtonCount; ++n) {
            const model::TMenuButton& b = doc.button(n);
            const std::string& c = b.Command;
            const std::string lower = platform::asciiLower(c);
            // Dividers are counted in addition to the command's kind, since a button of any kind
            // may carry one.
            kinds["divider"] += b.DividerAfter != 0;
            // The branches are tried in order, so each command counts once, under the first kind
            // it matches; whatever none of them matches must start with %.
            if (c == "*") {
                ++kinds["no action"];
            } else if (c.starts_with("$")) {
                ++kinds["message"];
            } else if (lower.ends_with(".mnf") && c.find_first_of("/\\") == std::string::npos) {
                std::string member = c;
                EXPECT_TRUE(model::IsPackageMember(index, member)) << name << ": " << c;
                // A sub-menu leading to main.mnf is the way back, which every menu except main
                // must have.
                wayBack = wayBack || member == "main.mnf";
                ++kinds["sub-menu"];
            } else if (c.empty()) {
                // An empty command is only allowed on a button that exits the menu.
                EXPECT_NE(b.ExitMenu, 0) << name << ": " << b.Caption;
                ++kinds["exit"];
            } else if (lower.starts_with("http")) {
                ++kinds["web"];
            } else if (lower.starts_with("mailto:")) {
                ++kinds["e-mail"];
            } else {
                // ASSERT ends the whole test at the first command of an unknown kind.
                ASSERT_TRUE(c.starts_with("%")) << name << ": " << c;
                // The rest of the command is resolved against the disc folder, with backslashes
                // turned into slashes, so %docs\readme.txt becomes kDisc + "docs/readme.txt".
                std::string path = kDisc + c.substr(1);
                std::replace(path.begin(), path.end(), '\\', '/');
                // A trailing slash marks a folder target; anything else must be an ordinary file.
                if (path.ends_with("/")) {
                    EXPECT_TRUE(fs::is_directory(path)) << c;
                    ++kinds["folder"];
                } else {
                    EXPECT_TRUE(fs::is_regular_file(path)) << c;
                    ++kinds["document"];
                }
            }
        }
        if (name != "main.mnf") {
            EXPECT_TRUE(wayBack) << name;
        }
    }
    for (const char* kind :
         {"no action", "message", "sub-menu", "exit", "web", "e-mail", "folder", "document", "divider"})
        EXPECT_GE(kinds[kind], 1) << kind;

    // main.mnf must animate: at least two frames, an animation mode, a positive delay, and a first
    // frame that differs from the second.
    const model::TMenuDoc& main = menus.at("main.mnf");
    EXPECT_GE(main.FrameCount, 2);
    EXPECT_NE(main.AnimationMode, model::DoNotAnimate);
    EXPECT_GT(main.FrameDelay, 0);
    EXPECT_NE(main.Frames[0], main.Frames[1]);
}

// The disc the build makes lacks nothing its buttons open; a copy without one
// of its documents says which button misses it.
TEST(Tourbook, TheDiscCheckFindsEveryTargetAndNamesAMissingOne) {
    const std::string check = toolstest::quoted(LORIKEET_MENU_TOOL) + " check ";
    toolstest::Outcome r = toolstest::runCommand(check + toolstest::quoted(kDisc));
    EXPECT_EQ(r.status, 0) << r.out;
    // The whole output is compared: 3 menus, 7 targets, none missing, and status 0.
    EXPECT_EQ(r.out, kDisc + "Tourbook.exe: 3 menus, 7 targets looked for, all on the disc\n");

    // The copy leaves out docs/tours.txt, so check must name the one button that opens it and
    // return status 1.
    testsupport::TempDir copy;
    for (const char* file :
         {"Tourbook.exe", "Autorun.inf", "autorun.sh", "noaction.wav", "docs/readme.txt"}) {
        // The parent folders are made first, since docs/readme.txt needs docs/.
        fs::create_directories(fs::path(copy.file(file)).parent_path());
        fs::copy_file(kDisc + file, copy.file(file));
    }
    r = toolstest::runCommand(check + toolstest::quoted(copy.path().string()));
    EXPECT_EQ(r.status, 1) << r.out;
    // The missing target comes before the summary, and the summary still counts all 7 targets
    // looked for.
    EXPECT_EQ(r.out, "tours.mnf, button 3 \"Tour &notes\": %docs\\tours.txt is not on the disc\n" +
                         copy.file("Tourbook.exe") + ": 3 menus, 7 targets looked for, 1 not on the disc\n");
}

// The sample in the setup folder stands alone beside the editor, the help and
// the web shortcut: its buttons start them, and nothing refers to the disc.
TEST(Tourbook, InstalledSampleStartsTheEditorHelpAndWebSite) {
    // The same three menus, read from the setup folder instead of the disc.
    const std::string folder = std::string(LORIKEET_SETUP_FOLDER) + "/";
    std::vector<std::string> order;
    model::PackageIndex index;
    const auto menus = packagedMenus(order, index, folder);
    ASSERT_EQ(order, (std::vector<std::string>{"main.mnf", "tours.mnf", "help.mnf"}));
    std::vector<std::string> commands;
    for (const auto& [name, doc] : menus)
        for (int i = 1; i <= doc.ButtonCount; ++i) commands.push_back(doc.button(i).Command);
    // Each wanted command must appear on at least one button of some menu.
    for (const std::string wanted :
         {"%Lorikeet Menu Editor.exe", "%Lorikeet Help.html", LORIKEET_PRODUCT_ADDRESS})
        EXPECT_NE(std::find(commands.begin(), commands.end(), wanted), commands.end()) << wanted;
    // No command may contain "docs", the disc's document folder.
    for (const auto& c : commands) EXPECT_EQ(c.find("docs"), std::string::npos) << c;
    // The shortcut file must point at the same address that the button opens.
    EXPECT_EQ(readFile(folder + "Lorikeet Online.url"),
              std::string("[InternetShortcut]\r\nURL=") + LORIKEET_PRODUCT_ADDRESS + "\r\n");
}

}  // namespace
