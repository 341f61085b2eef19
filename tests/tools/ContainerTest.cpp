/*
 * Tests the program that appends a player to the editor and the model calls that read the player
 * back out of the result. Each test runs the program as a separate process and checks the output
 * file's bytes with le32At. The expected layout is the editor, the four bytes "ApEX", the player,
 * and then the marker's offset as a four-byte little-endian value at the very end. The last tests
 * use the build's real container and player: they load the carried players, build an autorun file
 * from two menus, and run it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "model/MenuStream.h"
#include "model/Package.h"
#include "model/mdlfilebin.h"
#include "platform/testing/RecordingServices.h"
#include "tests/support/ProgramValues.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/RunCommand.h"

namespace {

using testsupport::le32At;

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;
using toolstest::Outcome;
using toolstest::quoted;
using toolstest::runCommand;
namespace fs = std::filesystem;

// Seeding mt19937 makes the bytes the same on every run for a given seed, and each char keeps only
// the low eight bits of a 32-bit draw. Different seeds give the editor and the player different
// contents, so a substring check cannot match the wrong part.
std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 gen(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(gen());
    return bytes;
}

TEST(PlayerContainer, ToolAppendsMarkerPlayerAndMarkerPosition) {
    TempDir dir;
    const std::string editor = randomBytes(5000, 1), player = randomBytes(3000, 2);
    writeFile(dir.file("editor"), editor);
    writeFile(dir.file("player"), player);
    const std::string out = dir.file("Lorikeet Menu Editor.exe");
    // What a build killed before its rename left: gone with the next build.
    writeFile(dir.file(".Lorikeet Menu Editor.exe.lorikeet-Dead0123"), editor);
    Outcome r = runCommand(std::string(quoted(LORIKEET_APPEND_PLAYER)) + " " + quoted(dir.file("editor")) +
                           " " + quoted(dir.file("player")) + " " + quoted(out));
    ASSERT_EQ(r.status, 0) << r.out;

    const std::string bytes = readFile(out);
    // With a 5000-byte editor and a 3000-byte player, M is 5000, the marker fills bytes
    // 5000..5003, the player fills 5004..8003, and S is 8008, so S - M - 8 gives back 3000.
    const std::size_t S = bytes.size(), M = le32At(bytes, S - 4);
    EXPECT_EQ(M, editor.size());
    EXPECT_EQ(bytes.substr(0, M), editor);
    EXPECT_EQ(bytes.substr(M, 4), "ApEX");
    EXPECT_EQ(bytes.substr(M + 4, S - M - 8), player);

    platform::ScopedRecording rec;
    std::vector<char> image;
    ASSERT_TRUE(model::ReadContainedPlayer(out, image));
    EXPECT_EQ(std::string(image.begin(), image.end()), player);
    // The three entries are editor, player and the output, so the dead temporary file written
    // before the run is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

// With a Windows player the editor carries both; the Linux player stays the
// outer one, so a reader of one player still finds it. A Windows player that
// is not there yet is left out, as a build without the cross compiler has it.
TEST(PlayerContainer, ToolCarriesTheWindowsPlayerInsideWhenItExists) {
    TempDir dir;
    // The player starts with the ELF magic and the Windows player with "MZ". The final case below
    // relies on the plain player lacking "MZ".
    const std::string editor = randomBytes(5000, 1),
                      player =
                          "\x7f"
                          "ELF" +
                          randomBytes(3000, 2),
                      windows = "MZ" + randomBytes(2000, 3);
    writeFile(dir.file("editor"), editor);
    writeFile(dir.file("player"), player);
    writeFile(dir.file("Autorun-Windows.exe"), windows);
    auto build = [&](const std::string& windowsPlayer) {
        return runCommand(std::string(quoted(LORIKEET_APPEND_PLAYER)) + " --windows " +
                          quoted(windowsPlayer) + " " + quoted(dir.file("editor")) + " " +
                          quoted(dir.file("player")) + " " + quoted(dir.file("out.exe")));
    };
    platform::ScopedRecording rec;
    ASSERT_EQ(build(dir.file("Autorun-Windows.exe")).status, 0);
    const std::string bytes = readFile(dir.file("out.exe"));
    // The last four bytes give M2, the outer marker in front of the Linux player. The four bytes
    // just before M2 give M1, the inner marker after the editor. Traced: 5000 + 4 + 2002 + 4 puts
    // M2 at 7010, and the 3004-byte player plus the final offset makes the file 10022 bytes.
    const std::size_t M2 = le32At(bytes, bytes.size() - 4), M1 = le32At(bytes, M2 - 4);
    EXPECT_EQ(M1, editor.size());
    EXPECT_EQ(bytes.substr(M1, 4), "ApEX");
    EXPECT_EQ(bytes.substr(M1 + 4, windows.size()), windows);
    EXPECT_EQ(bytes.substr(M2, 4), "ApEX");
    model::CarriedPlayers players;
    ASSERT_TRUE(model::ReadCarriedPlayers(dir.file("out.exe"), players));
    EXPECT_EQ(std::string(players.linuxPlayer.begin(), players.linuxPlayer.end()), player);
    EXPECT_EQ(std::string(players.windowsPlayer.begin(), players.windowsPlayer.end()), windows);
    std::vector<char> image;
    ASSERT_TRUE(model::ReadContainedPlayer(dir.file("out.exe"), image));
    EXPECT_EQ(std::string(image.begin(), image.end()), player);

    // A missing Windows player still succeeds and gives a single layer: 5000 + 3004 + 8 = 8012
    // bytes, the 8 being one marker and one offset.
    ASSERT_EQ(build(dir.file("missing.exe")).status, 0);
    ASSERT_TRUE(model::ReadCarriedPlayers(dir.file("out.exe"), players));
    EXPECT_EQ(std::string(players.linuxPlayer.begin(), players.linuxPlayer.end()), player);
    EXPECT_TRUE(players.windowsPlayer.empty());
    EXPECT_EQ(readFile(dir.file("out.exe")).size(), editor.size() + player.size() + 8);

    // A file there that is no Windows program is refused.
    Outcome r = build(dir.file("player"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "lorikeet-append-player: " + dir.file("player") + " is not a Windows program\n");
    EXPECT_TRUE(rec->shownMessages().empty());
}

// Both the missing file and the empty player count as unreadable. A parent folder that does not
// exist means the output cannot be written, and a single argument is a usage error.
TEST(PlayerContainer, ToolFailsWithoutLeavingAContainer) {
    TempDir dir;
    writeFile(dir.file("editor"), "editor");
    writeFile(dir.file("empty"), "");
    const std::string tool = quoted(LORIKEET_APPEND_PLAYER);
    const std::string out = quoted(dir.file("out"));
    const std::pair<std::string, std::string> cases[] = {
        {tool + " " + quoted(dir.file("missing")) + " " + quoted(dir.file("editor")) + " " + out,
         "cannot read"},
        {tool + " " + quoted(dir.file("editor")) + " " + quoted(dir.file("missing")) + " " + out,
         "cannot read"},
        {tool + " " + quoted(dir.file("editor")) + " " + quoted(dir.file("empty")) + " " + out,
         "cannot read"},
        {tool + " " + quoted(dir.file("editor")) + " " + quoted(dir.file("editor")) + " " +
             quoted(dir.file("no folder/out")),
         "cannot write"},
        {tool + " " + quoted(dir.file("editor")), "usage"},
    };
    for (const auto& [command, says] : cases) {
        Outcome r = runCommand(command);
        EXPECT_NE(r.status, 0) << command;
        EXPECT_NE(r.out.find(says), std::string::npos) << r.out;
        // Every case writes to the same output path, so this check also shows that no case left a
        // partial file behind.
        EXPECT_FALSE(fs::exists(dir.file("out"))) << command;
    }
}

// The container the build makes from two real programs: it still runs as the
// editor, carries the player unchanged, and the application built from it runs
// the player, which reads its package out of its own file.
TEST(PlayerContainer, BuiltContainerRunsAsEditorAndItsApplicationReadsItsPackage) {
    const std::string container = LORIKEET_TEST_CONTAINER;
    EXPECT_EQ(runCommand(quoted(container)).out, "editor\n");
    EXPECT_EQ(readFile(container).substr(0, readFile(LORIKEET_TEST_EDITOR).size()),
              readFile(LORIKEET_TEST_EDITOR));

    TempDir dir;
    platform::ScopedRecording rec;
    fs::copy_file(container, dir.file("Lorikeet Menu Editor.exe"));
    fs::create_directory(dir.path() / "cd folder");
    writeFile(dir.file("Main.mnf"), "MENU main\nrest");
    writeFile(dir.file("Help.MNF"), "MENU help\n");
    // Points the program's folder at dir, where the container was copied under the editor's name
    // before LoadCarriedPlayers is called.
    testsupport::ScopedProgramValues program{testsupport::withFolder(dir.path().string() + "/")};
    const std::string medium = dir.file("cd folder") + "/";
    writeFile(medium + ".Autorun.exe.lorikeet-Dead0123", "half");
    writeFile(medium + "Autorun.exe.part-123456", "half");  // an earlier version's, for an hour
    // Dating the .part file two hours back puts it past the hour named above, so the build may
    // remove it. The check at the end shows that both leftovers are gone.
    fs::last_write_time(medium + "Autorun.exe.part-123456",
                        fs::file_time_type::clock::now() - std::chrono::hours(2));
    model::CarriedPlayers players;
    ASSERT_TRUE(model::LoadCarriedPlayers(players));
    ASSERT_TRUE(model::BuildAutorunFile({dir.file("Main.mnf"), dir.file("Help.MNF")}, players.linuxPlayer,
                                        medium, "Autorun.exe")
                    .ok);
    ASSERT_TRUE(model::WriteAutorunInf(medium, "Autorun.exe"));

    const std::size_t L = readFile(LORIKEET_TEST_PLAYER).size();
    EXPECT_EQ(readFile(medium + "Autorun.exe").substr(0, L), readFile(LORIKEET_TEST_PLAYER));
    const std::string expected = "main.mnf " + std::to_string(L + 539) + " MENU main\nhelp.mnf " +
                                 std::to_string(L + 539 + 14) + " MENU help\n";
    Outcome direct = runCommand(quoted(medium + "Autorun.exe"));
    EXPECT_EQ(direct.status, 0);
    EXPECT_EQ(direct.out, expected);
    // Starting from "/" makes the working folder differ from the medium, so autorun.sh has to find
    // Autorun.exe beside itself.
    Outcome viaScript = runCommand("cd / && " + quoted(medium + "autorun.sh"));
    EXPECT_EQ(viaScript.status, 0);
    EXPECT_EQ(viaScript.out, expected);
    EXPECT_EQ(testsupport::folderEntries(medium),
              (std::vector<std::string>{"Autorun.exe", "Autorun.inf", "autorun.sh"}));
}

// A bare player with nothing appended fails with status 1. Either of the two messages is accepted.
TEST(PlayerContainer, PlayerWithoutPackageReportsIt) {
    TempDir dir;
    fs::copy_file(LORIKEET_TEST_PLAYER, dir.file("Autorun.exe"));
    Outcome r = runCommand(quoted(dir.file("Autorun.exe")));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out == "message: Could not retrieve packed files\n" ||
                r.out == "message: Invalid menu address.\n")
        << r.out;
}

}  // namespace
