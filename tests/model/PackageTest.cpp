/*
 * Tests the autorun package and the way it is built, read back and searched. A package is a player
 * image taken from the editor's container, then "FPAK", a header, a one-byte member count,
 * 260-byte index entries (a space-padded 256-byte name and a 4-byte one-based start), the members
 * back to back, and a 4-byte tail holding the one-based offset of "FPAK". The fixture gives each
 * test a temporary program folder, recorded messages and fixed program values, so tests can check
 * results and the exact messages shown. Hand-built containers and packages let the readers be
 * tested against exact bytes and against damage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "model/DiscLabel.h"
#include "model/MenuFormat.h"
#include "model/MenuStream.h"
#include "model/Package.h"
#include "model/mdlfilebin.h"
#include "platform/DiscImage.h"
#include "platform/testing/RecordingServices.h"
#include "tests/support/ProgramValues.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::le32;
using testsupport::le32At;

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;
namespace fs = std::filesystem;

// Lays out the editor container: editor bytes, the marker, the player, then the editor's length as
// little-endian 32 bits. That length is the marker's offset; with a 1000-byte editor, for example,
// the tail holds 1000.
std::string container(const std::string& editor, const std::string& player) {
    return editor + "ApEX" + player + le32(static_cast<std::uint32_t>(editor.size()));
}

// Folder contents apart from the files named.
std::vector<std::string> otherFiles(const TempDir& dir, std::initializer_list<std::string> known) {
    // Tests use this to prove that a build or save left no temporary or partial file beside the
    // known ones.
    std::vector<std::string> others;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        std::string name = entry.path().filename().string();
        if (std::find(known.begin(), known.end(), name) == known.end()) others.push_back(name);
    }
    return others;
}

// Just the texts, so a test can compare them as a vector and print them when an assertion fails.
std::vector<std::string> messageTexts(platform::RecordingServices& rec) {
    std::vector<std::string> texts;
    for (const auto& m : rec.shownMessages()) texts.push_back(m.text);
    return texts;
}

// Every test gets a fresh folder, a fresh message recorder and its own program values, which are
// restored when the fixture ends.
class Package : public ::testing::Test {
protected:
    // Builds folder/name from the given members with the player the editor
    // container carries, as the wizard does.
    model::PackageBuildResult build(const std::string& name, const std::vector<std::string>& members) {
        // If the editor container cannot be read, the default result is returned without building
        // anything.
        model::CarriedPlayers players;
        if (!model::LoadCarriedPlayers(players)) return {};
        return model::BuildAutorunFile(members, players.linuxPlayer, model::Program().ProgramFolder, name);
    }

    TempDir dir;
    platform::ScopedRecording rec;
    // The trailing slash matters because the model adds file names straight onto ProgramFolder.
    testsupport::ScopedProgramValues program{{.ProgramFolder = dir.path().string() + "/",
                                              .AppTitle = "Lorikeet menu editor",
                                              .PlayerFileName = {}}};
    // The player holds a zero byte and is given an explicit length, so code that treats it as a C
    // string would cut it short and fail the comparisons.
    const std::string player = std::string(
        "\x7f"
        "ELF player image\0with a zero",
        28);
};

TEST_F(Package, ContainerGivesThePlayerImageAfterTheMarker) {
    const std::string editor(1000, 'e');
    writeFile(dir.file("c"), container(editor, player));
    std::vector<char> image;
    ASSERT_TRUE(model::ReadContainedPlayer(dir.file("c"), image));
    // S - M - 8 bytes from M + 4.
    EXPECT_EQ(image.size(), editor.size() + 4 + player.size() + 4 - editor.size() - 8);
    EXPECT_EQ(std::string(image.begin(), image.end()), player);
    // A successful read shows nothing.
    EXPECT_TRUE(rec->shownMessages().empty());
}

TEST_F(Package, ContainerWithoutItsMarkerIsRefused) {
    const std::string editor(100, 'e');
    // Each case breaks a single check on the marker, the tail or the length. Every one must give
    // the same single error and an empty image.
    const std::string cases[] = {
        editor + "APEX" + player + le32(100),         // wrong marker
        editor + "ApEX" + player + le32(101),         // tail points past the marker
        editor + "ApEX" + player + le32(0xFFFFFFF0),  // tail points past the file
        "ApEX" + le32(0),                             // no player behind the marker
        "pEX" + le32(0),                              // too short for marker and tail
        "",
    };
    for (const auto& bytes : cases) {
        writeFile(dir.file("c"), bytes);
        // Cleared before each case, so the single-message checks see only this read.
        rec->clear();
        std::vector<char> image;
        EXPECT_FALSE(model::ReadContainedPlayer(dir.file("c"), image));
        EXPECT_TRUE(image.empty());
        ASSERT_EQ(rec->shownMessages().size(), 1u);
        EXPECT_EQ(rec->shownMessages()[0].text, "Could not retrieve menu executable");
        EXPECT_EQ(rec->shownMessages()[0].kind, platform::MsgError);
        // The caption is the fixture's AppTitle.
        EXPECT_EQ(rec->shownMessages()[0].caption, "Lorikeet menu editor");
    }
}

// Checks the built file byte by byte. The index holds 2 entries after 19 header bytes, so it ends
// 19 + 2 × 260 = 539 bytes after "FPAK", and the first member starts there.
TEST_F(Package, BuildWritesPlayerPackageIndexAndTail) {
    writeFile(dir.file("Lorikeet Menu Editor.exe"), container(std::string(321, 'e'), player));
    fs::create_directory(dir.path() / "menus");
    writeFile(dir.file("menus/Menu1.mnf"), "MENU first");
    writeFile(dir.file("menus/help.mnf"), "MENU second, longer");
    ASSERT_TRUE(build("Autorun.exe", {dir.file("menus/Menu1.mnf"), dir.file("menus/help.mnf")}).ok)
        << ::testing::PrintToString(messageTexts(*rec));

    const std::string app = readFile(dir.file("Autorun.exe"));
    const std::size_t L = player.size();
    EXPECT_EQ(app.substr(0, L), player);
    EXPECT_EQ(app.substr(L, 4), "FPAK");
    EXPECT_EQ(app.substr(L + 4, 3), std::string("\x02\x00\x00", 3));
    EXPECT_EQ(app.substr(L + 7, 5), std::string("\x04\x00\x00\x00\x00", 5));       // empty text
    EXPECT_EQ(app.substr(L + 12, 6), std::string("\x01\x01\x00\x00\x00\x00", 6));  // byte 0
    EXPECT_EQ(app[L + 18], '\x02');
    // Only the part after the folder is stored, padded with spaces to the full 256 bytes.
    EXPECT_EQ(app.substr(L + 19, 256), "Menu1.mnf" + std::string(247, ' '));
    EXPECT_EQ(app.substr(L + 19 + 260, 256), "help.mnf" + std::string(248, ' '));
    // The index ends 539 bytes after "FPAK"; the first member starts there.
    const std::size_t indexEnd = L + 539;
    // Start fields are one-based: the first member sits at byte L + 539 and its field holds L +
    // 540. The second follows the 10 bytes of "MENU first".
    EXPECT_EQ(le32At(app, L + 19 + 256), indexEnd + 1);
    EXPECT_EQ(le32At(app, L + 19 + 260 + 256), indexEnd + 10 + 1);
    EXPECT_EQ(app.substr(indexEnd),
              "MENU firstMENU second, longer" + le32(static_cast<std::uint32_t>(L + 1)));
    EXPECT_TRUE(otherFiles(dir, {"Lorikeet Menu Editor.exe", "menus", "Autorun.exe"}).empty());
    // The built application must be executable by its owner.
    EXPECT_NE(fs::status(dir.file("Autorun.exe")).permissions() & fs::perms::owner_exec, fs::perms::none);
}

// Both '/' and '\' count as separators whatever the host, and the case of the name is kept.
TEST_F(Package, MemberNamesArePartAfterLastSeparator) {
    const std::pair<std::string, std::string> cases[] = {
        {"/media/cd/menus/Main.mnf", "Main.mnf"},
        {"C:\\CD\\Menus\\Main.mnf", "Main.mnf"},
        {"menus\\sub/Mixed.MNF", "Mixed.MNF"},
        {"Plain.mnf", "Plain.mnf"},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(model::PackMemberName(path), name) << path;
}

// The index stores names in lower case and converts its one-based starts to zero-based offsets, so
// the first entry reads L + 539. An empty name marks the end of the list. Lookups ignore case and
// rewrite the asked name to the stored form.
TEST_F(Package, BuiltApplicationReadsBackAndFindsMembersInAnyCase) {
    writeFile(dir.file("Lorikeet Menu Editor.exe"), container("editor", player));
    writeFile(dir.file("Menu1.mnf"), "MENU one");
    writeFile(dir.file("Sub.mnf"), "MENU two");
    ASSERT_TRUE(build("Start.exe", {dir.file("Menu1.mnf"), dir.file("Sub.mnf")}).ok);

    const auto index = model::ReadPackageIndex("Start.exe");
    ASSERT_TRUE(index) << ::testing::PrintToString(messageTexts(*rec));
    EXPECT_EQ(index->PackStart, static_cast<std::int64_t>(player.size()));
    EXPECT_EQ(index->PackNames[0], "menu1.mnf");
    EXPECT_EQ(index->PackNames[1], "sub.mnf");
    EXPECT_EQ(index->PackNames[2], "");
    EXPECT_EQ(index->PackOffsets[0], static_cast<std::int64_t>(player.size()) + 539);

    // A fresh stream is opened for each spelling, because seeking and reading move the position of
    // the earlier one.
    for (std::string asked : {"menu1.mnf", "MENU1.MNF", "Menu1.mnf"}) {
        std::string name = asked;
        EXPECT_TRUE(model::IsPackageMember(*index, name)) << asked;
        EXPECT_EQ(name, "menu1.mnf");
        const model::OpenedMenuStream stream =
            model::OpenMenuStream("Start.exe", model::Program().ProgramFolder, false, false);
        ASSERT_TRUE(stream);
        name = asked;
        EXPECT_TRUE(model::SeekPackageMember(*index, *stream, name));
        char bytes[8];
        ASSERT_TRUE(stream->readExact(bytes, 8));
        EXPECT_EQ(std::string(bytes, 8), "MENU one");
    }
    std::string sub = "SUB.mnf";
    const model::OpenedMenuStream stream =
        model::OpenMenuStream("Start.exe", model::Program().ProgramFolder, false, false);
    ASSERT_TRUE(stream);
    EXPECT_TRUE(model::SeekPackageMember(*index, *stream, sub));
    char bytes[8];
    ASSERT_TRUE(stream->readExact(bytes, 8));
    EXPECT_EQ(std::string(bytes, 8), "MENU two");
    // Only whole names match: a name without its extension, an empty name, or one with a trailing
    // space is not a member.
    for (std::string other : {"menu1", "", "menu1.mnf "})
        EXPECT_FALSE(model::IsPackageMember(*index, other)) << other;
    EXPECT_TRUE(rec->shownMessages().empty());
}

TEST_F(Package, EmptyPackageReadsAndEveryLookupShowsTheLocateMessage) {
    writeFile(dir.file("Lorikeet Menu Editor.exe"), container("editor", player));
    ASSERT_TRUE(build("Empty.exe", {}).ok);
    // An empty package is the player, 19 bytes of header and count, and the tail, with no index
    // entries at all.
    EXPECT_EQ(readFile(dir.file("Empty.exe")).size(), player.size() + 19 + 4);

    const auto index = model::ReadPackageIndex("Empty.exe");
    ASSERT_TRUE(index);
    // Misses of any kind, empty name included, show exactly one warning between the two calls,
    // naming the asked file after two carriage returns.
    for (std::string name : {"main.mnf", "", "Other.MNF"}) {
        rec->clear();
        std::string asked = name;
        EXPECT_FALSE(model::IsPackageMember(*index, asked));
        const model::OpenedMenuStream stream =
            model::OpenMenuStream("Empty.exe", model::Program().ProgramFolder, false, false);
        ASSERT_TRUE(stream);
        EXPECT_FALSE(model::SeekPackageMember(*index, *stream, asked));
        ASSERT_EQ(rec->shownMessages().size(), 1u);
        EXPECT_EQ(rec->shownMessages()[0].text, "Could not locate specified package:\r\r" + asked);
        EXPECT_EQ(rec->shownMessages()[0].kind, platform::MsgWarning);
    }
}

// A package made by hand: header, `count`, the given index bytes and data.
std::string handPackage(const std::string& playerImage, int count, const std::string& index,
                        const std::string& data) {
    // Uses the same 14 header bytes the builder writes, but the count is whatever is given, so
    // counts above 100 and indexes that do not match can be built. The tail always points at
    // "FPAK" as image size + 1.
    return playerImage + "FPAK" +
           std::string("\x02\x00\x00\x04\x00\x00\x00\x00\x01\x01\x00\x00\x00\x00", 14) +
           std::string(1, static_cast<char>(count)) + index + data +
           le32(static_cast<std::uint32_t>(playerImage.size() + 1));
}

// One index entry: the name padded with spaces to 256 bytes, then its start as little-endian 32
// bits.
std::string entry(const std::string& name, std::uint32_t start) {
    return name + std::string(256 - name.size(), ' ') + le32(start);
}

// Each damaged file is read from disk, where the error is shown under the program title, and from
// memory, where the message is returned. A good package read alongside the damaged one must come
// out unaffected.
TEST_F(Package, DamagedOrMissingPackagesAreRefusedWithTheirMessage) {
    const std::string image(64, 'p');
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {"no package, last four bytes 0", image + le32(0), "Could not retrieve packed files"},
        {"tail says FPAK at 0", le32(1), "Invalid menu address."},
        {"tail points past the end", image + le32(1000), "Invalid menu address."},
        {"too short for a tail", "ab", "Invalid menu address."},
        {"tail points at something else", image + le32(10), "Could not retrieve packed files"},
        {"more than 100 members", handPackage(image, 101, std::string(101 * 260, ' '), ""),
         "The menu package is damaged: it claims 101 menus, more than the 100 a package can hold."},
        {"index cut short", handPackage(image, 3, entry("a.mnf", 1), ""),
         "The menu package is damaged: its index is not complete."},
        {"member past the end", handPackage(image, 1, entry("a.mnf", 0x7FFFFFF0), "MENU"),
         "The menu package is damaged: a menu lies outside the package."},
        {"second member past the end",
         handPackage(image, 2, entry("a.mnf", 64 + 19 + 520 + 1) + entry("b.mnf", 0x7FFFFFF0), "MENU"),
         "The menu package is damaged: a menu lies outside the package."},
        {"member inside the player", handPackage(image, 1, entry("a.mnf", 5), "MENU"),
         "The menu package is damaged: a menu lies outside the package."},
        {"member start field 0", handPackage(image, 1, entry("a.mnf", 0), "MENU"),
         "The menu package is damaged: a menu lies outside the package."},
        {"header not tagged", image + "FPAK" + std::string(40, '\x07') + le32(65),
         "The menu package is damaged: its header cannot be read."},
    };
    // The start field is 64 + 19 + 260 + 1 = 344: one-based, just past the single entry. It
    // therefore reads back as offset 343.
    const std::string goodPackage = handPackage(image, 1, entry("a.mnf", 64 + 19 + 260 + 1), "MENU");
    testsupport::ScopedProgramValues title{testsupport::withTitle("Autorun")};
    for (const auto& c : cases) {
        writeFile(dir.file("Autorun.exe"), c.bytes);
        rec->clear();
        EXPECT_FALSE(model::ReadPackageIndex("Autorun.exe")) << c.what;
        ASSERT_EQ(rec->shownMessages().size(), 1u) << c.what;
        EXPECT_EQ(rec->shownMessages()[0].text, c.message) << c.what;
        EXPECT_EQ(rec->shownMessages()[0].kind, platform::MsgError) << c.what;
        EXPECT_EQ(rec->shownMessages()[0].caption, "Autorun") << c.what;

        // From a file of its own, beside a good package read at the same time.
        auto damaged = model::MenuFile::openMemory(testsupport::byteSpan(c.bytes));
        auto good = model::MenuFile::openMemory(testsupport::byteSpan(goodPackage));
        model::PackageIndex index, goodIndex;
        std::string message, goodMessage;
        EXPECT_FALSE(model::ReadPackageIndex(*damaged, index, message)) << c.what;
        ASSERT_TRUE(model::ReadPackageIndex(*good, goodIndex, goodMessage)) << c.what << ": " << goodMessage;
        EXPECT_TRUE(damaged->failed()) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
        // A failed read leaves no names, so any later lookup misses instead of using half-read
        // entries.
        EXPECT_EQ(index.PackNames[0], "") << c.what;
        std::string first = "a.mnf";
        EXPECT_FALSE(model::IsPackageMember(index, first)) << c.what;
        // Damage behind "FPAK" is told from a file that has no package at all.
        EXPECT_EQ(index.marked, c.message.starts_with("The menu package is damaged")) << c.what;
        EXPECT_FALSE(good->failed()) << c.what;
        EXPECT_EQ(goodIndex.PackNames[0], "a.mnf") << c.what;
        EXPECT_EQ(goodIndex.PackOffsets[0], 64 + 19 + 260) << c.what;
    }
    // The hand-made form itself reads, with 100 members the most accepted.
    std::string index, data;
    for (int i = 0; i < 100; ++i) {
        std::string name = "m";
        name += std::to_string(i);
        name += ".mnf";
        index += entry(name, 0);
        data += "MENU";
    }
    std::string full = handPackage(image, 100, index, data);
    for (int i = 0; i < 100; ++i) {
        const std::size_t field = image.size() + 19 + static_cast<std::size_t>(i) * 260 + 256;
        // Member i starts at 64 + 19 + 26000 + 4i, stored one-based. For i = 0 the field holds
        // 26084, and for i = 99 the read-back offset is 26479.
        const std::string start = le32(static_cast<std::uint32_t>(image.size() + 19 + 100 * 260 + 4 * i + 1));
        full.replace(field, 4, start);
    }
    writeFile(dir.file("Autorun.exe"), full);
    rec->clear();
    const auto read = model::ReadPackageIndex("Autorun.exe");
    ASSERT_TRUE(read) << ::testing::PrintToString(messageTexts(*rec));
    EXPECT_EQ(read->PackNames[99], "m99.mnf");
    EXPECT_EQ(read->PackOffsets[99], static_cast<std::int64_t>(image.size() + 19 + 100 * 260 + 4 * 99));
}

// A package of `members` (name, bytes) behind `image`, as the editor lays it out.
std::string packageOf(const std::string& image,
                      const std::vector<std::pair<std::string, std::string>>& members) {
    std::string index, data;
    // The first member starts just past the index; each later one starts where the previous one
    // ended. With a 64-byte image and 2 members, the first start field is 64 + 19 + 520 + 1 = 604.
    auto start = static_cast<std::uint32_t>(image.size() + 19 + 260 * members.size() + 1);
    for (const auto& [name, bytes] : members) {
        index += entry(name, start);
        data += bytes;
        start += static_cast<std::uint32_t>(bytes.size());
    }
    return handPackage(image, static_cast<int>(members.size()), index, data);
}

// No lengths are stored: a member ends where the next one begins, or at the
// tail. One cut short reads as the short file it is, in the players and for
// the disc's label, never into the bytes that follow it.
TEST_F(Package, AMemberCutShortReadsAsTheFileItIsNeverIntoWhatFollows) {
    // A menu with no buttons, written in full, whose prefixes are then packed in its place.
    model::TMenuDoc doc;
    doc.ButtonCount = 0;
    doc.Title = "Sub menu";
    ASSERT_TRUE(model::WriteMenu(doc, "sub.mnf", model::Program().ProgramFolder).saved);
    const std::string whole = readFile(dir.file("sub.mnf"));
    // The header is 11 bytes, the title's tag and length 5.
    const std::string inHeader = whole.substr(0, 7), inTitle = whole.substr(0, 11 + 5 + 4);
    // Gives the folder an Autorun.inf that opens Autorun.exe, the file DefaultVolumeLabel is then
    // asked about.
    writeFile(dir.file("Autorun.inf"), "[autorun]\r\nopen=Autorun.exe\r\n");
    struct Case {
        const char* what;
        std::string sub;
        bool first;  // before the other member; else before the tail
    };
    const Case cases[] = {
        {"whole", whole, true},
        {"cut in its header, before the tail", inHeader, false},
        {"cut in its header, before another", inHeader, true},
        {"cut in its title, before the tail", inTitle, false},
        {"cut in its title, before another", inTitle, true},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::string>> members = {{"main.mnf", whole}, {"sub.mnf", c.sub}};
        // Swapping puts sub.mnf first, so a cut member ends at main.mnf's start instead of at the
        // tail.
        if (c.first) std::swap(members[0], members[1]);
        writeFile(dir.file("Autorun.exe"), packageOf(std::string(64, 'p'), members));
        const auto index = model::ReadPackageIndex("Autorun.exe");
        ASSERT_TRUE(index) << c.what;
        const model::OpenedMenuStream stream =
            model::OpenMenuStream("Autorun.exe", model::Program().ProgramFolder, false, false);
        ASSERT_TRUE(stream) << c.what;
        std::string name = "sub.mnf";
        ASSERT_TRUE(model::SeekPackageMember(*index, *stream, name)) << c.what;
        model::TMenuDoc packed, alone;
        // Reading the member through the package must match reading its bytes alone: the same
        // outcome, message, counts, title and end position. This shows the reader stops at the
        // member's end.
        const model::MenuReadReport read = model::ReadMenu(*stream, packed, {});
        const model::MenuReadReport expected =
            model::ReadMenu(*model::MenuFile::openMemory(testsupport::byteSpan(c.sub)), alone, {});
        EXPECT_EQ(read.outcome, expected.outcome) << c.what;
        EXPECT_EQ(read.message, expected.message) << c.what;
        EXPECT_EQ(read.header.ButtonCount, expected.header.ButtonCount) << c.what;
        EXPECT_EQ(read.header.FrameCount, expected.header.FrameCount) << c.what;
        EXPECT_EQ(packed.Title, alone.Title) << c.what;
        EXPECT_EQ(read.endByteRead, expected.endByteRead) << c.what;
        // The disc is labelled with the first member's title, when it has one.
        if (c.first) {
            // Only the whole sub menu has its title, "Sub menu", which is labelled SUB_MENU. A cut
            // first member falls back to the label made from the folder's name.
            EXPECT_EQ(model::DefaultVolumeLabel(dir.path().string()),
                      c.sub == whole ? "SUB_MENU" : platform::VolumeLabel(dir.path().filename().string()))
                << c.what;
        }
    }
    // Cut members are reported through the read outcome only; no message box is shown.
    EXPECT_TRUE(rec->shownMessages().empty()) << ::testing::PrintToString(messageTexts(*rec));
}

// Without the editor container there is no player to copy, so the build stops with the message and
// creates no output.
TEST_F(Package, MissingEditorIsReported) {
    writeFile(dir.file("Menu1.mnf"), "MENU");
    EXPECT_FALSE(build("Autorun.exe", {dir.file("Menu1.mnf")}).ok);
    EXPECT_EQ(messageTexts(*rec),
              std::vector<std::string>{
                  "The wizard cannot locate the Menu Editor (Lorikeet Menu Editor.exe) which is "
                  "required to create the autorun application."});
    EXPECT_FALSE(fs::exists(dir.file("Autorun.exe")));
}

TEST_F(Package, FailedBuildLeavesNothingBehind) {
    writeFile(dir.file("Lorikeet Menu Editor.exe"), container("editor", player));
    writeFile(dir.file("Menu1.mnf"), "MENU one");
    // No file system here keeps such a name; it is refused before it is looked for.
    const std::string longName(257, 'n');
    struct Case {
        const char* what;
        std::vector<std::string> members;
        std::string message;
    };
    // 100 members leave no room for the empty entry that ends the list, so 99 is the most
    // accepted.
    std::vector<std::string> full(100, dir.file("Menu1.mnf"));
    const Case cases[] = {
        {"missing member", {dir.file("Menu1.mnf"), dir.file("Gone.mnf")}, "Could not find all files."},
        {"name longer than its field",
         {dir.file("Menu1.mnf"), dir.file(longName)},
         "The name of this menu file is longer than 256 characters, too long to pack:\r\r" +
             dir.file(longName)},
        {"no empty entry ends the list", full, "An autorun application can hold at most 99 menus."},
        // Found at the start but unreadable once writing has begun.
        {"member unreadable while writing",
         {dir.file("Menu1.mnf"), "/proc/self/mem"},
         "Could not read /proc/self/mem."},
    };
    // Every failure must return its message, show it exactly once, and leave no output or
    // temporary file behind.
    for (const auto& c : cases) {
        rec->clear();
        const model::PackageBuildResult built = build("Autorun.exe", c.members);
        EXPECT_FALSE(built.ok) << c.what;
        EXPECT_FALSE(built.declined) << c.what;
        EXPECT_EQ(built.message, c.message) << c.what;
        EXPECT_EQ(messageTexts(*rec), std::vector<std::string>{c.message}) << c.what;
        // longName is listed as known although the test never creates it.
        EXPECT_EQ(otherFiles(dir, {"Lorikeet Menu Editor.exe", "Menu1.mnf", longName}),
                  std::vector<std::string>{})
            << c.what;
    }
}

// Replacing an existing application is asked about first. No and Cancel keep the old file and mark
// the result as declined. Yes with a failing member still keeps it; only a complete build replaces
// it.
TEST_F(Package, ExistingApplicationIsReplacedOnlyOnYesAndOnlyWhenComplete) {
    writeFile(dir.file("Lorikeet Menu Editor.exe"), container("editor", player));
    writeFile(dir.file("Menu1.mnf"), "MENU one");
    writeFile(dir.file("Autorun.exe"), "old application");
    for (int answer : {platform::ResNo, platform::ResCancel}) {
        rec->clear();
        // Queues the answer that the next confirmation will receive.
        rec->answerNextMessage(answer);
        const model::PackageBuildResult built = build("Autorun.exe", {dir.file("Menu1.mnf")});
        EXPECT_FALSE(built.ok);
        EXPECT_TRUE(built.declined);
        EXPECT_EQ(messageTexts(*rec), std::vector<std::string>{"File exists, do you wish to overwrite it?"});
        EXPECT_EQ(rec->shownMessages()[0].kind, platform::MsgConfirmation);
        EXPECT_EQ(readFile(dir.file("Autorun.exe")), "old application");
    }
    // Yes, but a member fails after writing began: the old file stays.
    rec->clear();
    rec->answerNextMessage(platform::ResYes);
    // The second member passes the search at the start but cannot be read once writing has begun,
    // and the old file is still intact afterwards.
    EXPECT_FALSE(build("Autorun.exe", {dir.file("Menu1.mnf"), "/proc/self/mem"}).ok);
    EXPECT_EQ(readFile(dir.file("Autorun.exe")), "old application");

    rec->clear();
    rec->answerNextMessage(platform::ResYes);
    EXPECT_TRUE(build("Autorun.exe", {dir.file("Menu1.mnf")}).ok)
        << ::testing::PrintToString(messageTexts(*rec));
    EXPECT_EQ(readFile(dir.file("Autorun.exe")).substr(0, player.size() + 4), player + "FPAK");
    EXPECT_TRUE(otherFiles(dir, {"Lorikeet Menu Editor.exe", "Menu1.mnf", "Autorun.exe"}).empty());
}

TEST_F(Package, AutorunInfAndScriptNameTheApplication) {
    // Writes both Autorun.inf, with CRLF line ends and the name used for open and for icon, and an
    // executable autorun.sh.
    ASSERT_TRUE(model::WriteAutorunInf(model::Program().ProgramFolder, "Start.EXE"));
    EXPECT_EQ(readFile(dir.file("Autorun.inf")), "[autorun]\r\nopen=Start.EXE\r\nicon=Start.EXE\r\n");
    const std::string script = readFile(dir.file("autorun.sh"));
    EXPECT_EQ(script.substr(0, 10), "#!/bin/sh\n");
    // The script changes to its own folder and then runs the application, single-quoted, so the
    // shell does not split or expand the name.
    EXPECT_NE(script.find("cd \"$(dirname \"$0\")\" || exit 1\nexec ./'Start.EXE'\n"), std::string::npos);
    EXPECT_NE(fs::status(dir.file("autorun.sh")).permissions() & fs::perms::owner_exec, fs::perms::none);

    // A name holding a line break would add its own line to Autorun.inf, so it is refused with one
    // message and the earlier file stays as it was.
    EXPECT_FALSE(model::WriteAutorunInf(model::Program().ProgramFolder, "Bad\r\nopen=evil.exe"));
    EXPECT_EQ(rec->shownMessages().size(), 1u);
    EXPECT_EQ(readFile(dir.file("Autorun.inf")), "[autorun]\r\nopen=Start.EXE\r\nicon=Start.EXE\r\n");
}

TEST_F(Package, AutorunScriptStartsTheApplicationFromItsOwnFolder) {
    // A folder and a name the shell must not split or expand.
    const fs::path medium = dir.path() / "my disc $HOME";
    fs::create_directory(medium);
    const std::string exe = "It's $(menu).exe";
    writeFile((medium / exe).string(), "#!/bin/sh\necho \"started in $PWD\" > \"$0.log\"\n");
    fs::permissions(medium / exe, fs::perms::owner_all);
    ASSERT_TRUE(model::WriteAutorunInf(medium.string() + "/", exe));
    // Runs the script from '/', so only the script's own cd can put the application in the disc
    // folder.
    const std::string command = "cd / && sh -c '\"$0\"' '" + (medium / "autorun.sh").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The logged folder is the medium with its space and "$HOME" kept literally, so the cd and the
    // quoted exec both held.
    EXPECT_EQ(readFile((medium / (exe + ".log")).string()), "started in " + medium.string() + "\n");
}

}  // namespace

namespace {

// A Linux player finds its package in its own file, else in the ".exe" of
// its name beside it; anything else keeps its own file, so a menu file is
// never taken for a player and the messages stay those of the own file.
TEST(PackageHolder, ThePlayerReadsItsOwnPackageElseTheWindowsPlayersBesideIt) {
    TempDir dir;
    const std::string elf = std::string("\x7f") + "ELF" + std::string(60, 'l');
    // Builds a 0-member package behind the given player bytes: header, zero count and a tail
    // pointing at "FPAK".
    auto app = [&](const std::string& player) {
        // A package of 0 members: header, count, tail.
        return player + "FPAK" + std::string("\x02\x00\x00", 3) + std::string("\x04\0\0\0\0", 5) +
               std::string("\x01\x01\0\0\0\0", 6) + std::string(1, '\0') +
               le32(static_cast<std::uint32_t>(player.size() + 1));
    };
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::string start, holder;
    };
    const Case cases[] = {
        {"own package",
         {{"autorun.bin", app(elf)}, {"Autorun.exe", app("MZ")}},
         "autorun.bin",
         "autorun.bin"},
        {"beside, any case",
         {{"autorun.bin", elf}, {"AUTORUN.EXE", app("MZ")}},
         "autorun.bin",
         "AUTORUN.EXE"},
        {"named after it", {{"start", elf}, {"Start.exe", app("MZ")}}, "start", "Start.exe"},
        {"beside without a package",
         {{"autorun.bin", elf}, {"Autorun.exe", "MZ"}},
         "autorun.bin",
         "autorun.bin"},
        {"nothing beside", {{"autorun.bin", elf}}, "autorun.bin", "autorun.bin"},
        {"a menu file", {{"Menu.mnf", "MENU"}, {"Menu.exe", app("MZ")}}, "Menu.mnf", "Menu.mnf"},
        {"its own name", {{"Autorun.exe", elf}}, "Autorun.exe", "Autorun.exe"},
    };
    // Each case starts from an empty disc folder, so files from earlier cases cannot change the
    // holder found.
    for (const auto& c : cases) {
        fs::remove_all(dir.path() / "disc");
        fs::create_directory(dir.path() / "disc");
        for (const auto& [name, bytes] : c.files) writeFile(dir.file("disc/" + name), bytes);
        // The holder is the file whose package will be read: the start file itself, or the ".exe"
        // beside it as the cases list.
        EXPECT_EQ(model::PackageHolder(dir.file("disc/" + c.start)), dir.file("disc/" + c.holder)) << c.what;
    }
}

}  // namespace
