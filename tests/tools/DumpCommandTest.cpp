/*
 * Runs the dump command in-process on menu files and autorun applications written to a temporary
 * folder, and checks its text output, its exit status and the PNG files it writes for frames.
 * Menus come from menutest::sampleMenu and writeMenuFile or testsupport::menuFileBytes, and
 * applications from testsupport::autorunFileBytes. Status 0 means everything was shown, 1 a file
 * or member that could not be read, and 2 a bad command line. Errors go to err as a line starting
 * "lorikeet-menu: ". The last test runs the built tool through a shell instead, to check that the
 * program reads what the writer wrote.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>

#include "tests/model/MenuTestData.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/RunCommand.h"
#include "tools/MenuDumpCommand.h"
#include "tools/MenuPackCommands.h"

namespace {

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

// Runs DumpCommand in this process with the given arguments and returns its status with what it
// wrote to out and err, so no program has to be started.
toolstest::Captured dump(const std::vector<std::string>& args) {
    return toolstest::capture(lorikeet_tools::DumpCommand, args);
}

// Reads four bytes starting at `at` as a big-endian unsigned number, the byte order PNG uses for
// chunk lengths and image sizes. For example, bytes 00 00 01 02 give 258. Each char goes through
// std::uint8_t first so a byte of 0x80 or more is not sign-extended into the high bits. The caller
// must make sure four bytes exist at `at`.
std::uint32_t be32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | std::uint8_t(bytes[at + i]);
    return v;
}

// Each expected piece is looked for as a substring, so the lines between the pieces, and the parts
// of the frame lines between the two halves, can vary. The title's é is printed as raw UTF-8. The
// CR LF inside ExpiryMessage is printed as \r\n escapes.
TEST(DumpCommand, PrintsEveryFieldButtonAndFrame) {
    TempDir dir;
    // Two frames of 32 by 24, which the "frame 1: 32 x 24" lines below expect.
    const auto doc = menutest::sampleMenu(2, 32, 24);
    ASSERT_TRUE(menutest::writeMenuFile(doc, dir.path().string(), "m.mnf").saved);
    const auto r = dump({dir.file("m.mnf")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (const char* line : {
             "header: magic \"MENU\", kind 5, version 6.0.0, buttons 3, frames 2\n",
             "Title: \"Sample \xc3\xa9 menu\"\n",
             "AnimationMode: 3 (Scroll Up Continuously)\n",
             "Position: 10 (Upper Middle Right)\n",
             "ExpiryMessage: \"Expired.\\r\\nSee the web site.\"\n",
             "button 1:\n  Caption: \"&Read me\"\n  Command: \"readme.txt\"\n",
             "  ViewerName: \"Acme Viewer\"\n  ViewerVersion: \"4.0\"\n  ViewerOrAbove: 1\n  Height: 30\n",
             "button 3 (exit button):\n",
             "  CommandArgs: \"/q %CD%\"\n",
             "frame 1: 32 x 24, embedded, ",
             " raw; element bytes 1 1 0\n  source: \"/home/pub/pic0.jpg\"\n",
             "frame 2: 32 x 24, embedded, ",
             "  source: \"\"\nend byte: present\n",
         })
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n---\n" << r.out;
}

// The fixture claims sizes the editor would not allow. The dump names each claimed value on one
// note line and then prints the reduced value in the field's own line, as ImageWidth 16384 against
// ImageWidth: 800 shows.
TEST(DumpCommand, SizesBeyondTheEditorsRangesAreToldAsClaimed) {
    const auto r = dump({testsupport::fixture("menus/hostile-sizes.mnf")});
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* line : {
             "claimed beyond the editor's ranges and reduced: ImageWidth 16384; ImageHeight 16384; "
             "ButtonGap 4096; button 1 Height 4096; ",
             "button 20 Height 4096;\n",
             "ImageWidth: 800\n",
         })
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n---\n" << r.out;
}

// Frames are 5 by 3, so each PNG has 3 rows of 1 filter byte plus 5 RGB pixels at 3 bytes each: 3
// × 16 = 48 bytes after inflating.
TEST(DumpCommand, WritesFramesAsPng) {
    TempDir dir;
    const auto doc = menutest::sampleMenu(2, 5, 3);
    ASSERT_TRUE(menutest::writeMenuFile(doc, dir.path().string(), "m.mnf").saved);
    const auto r = dump({"--png", dir.file("png"), dir.file("m.mnf")});
    ASSERT_EQ(r.status, 0) << r.err;
    for (int k = 1; k <= 2; ++k) {
        // Frame files are numbered from 1 with three digits: frame-001.png and frame-002.png.
        const std::string png = readFile(dir.file("png/frame-00" + std::to_string(k) + ".png"));
        // The fixed offsets below follow the PNG layout: an 8-byte signature, then the IHDR chunk
        // (length at 8, type at 12, width at 16, height at 20, CRC ending at 32), then the next
        // chunk's length at 33, its type at 37 and its data at 41. The size check keeps every read
        // inside the file.
        ASSERT_GT(png.size(), 45u);
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
        EXPECT_EQ(png.substr(12, 4), "IHDR");
        EXPECT_EQ(be32(png, 16), 5u);
        EXPECT_EQ(be32(png, 20), 3u);
        ASSERT_EQ(png.substr(37, 4), "IDAT");
        // Assumes the whole image sits in the first IDAT chunk, with its length read from byte 33.
        const std::string data = png.substr(41, be32(png, 33));
        std::string raw(3 * (5 * 3 + 1), '\0');
        uLongf size = raw.size();
        // uncompress fails if the data would inflate to more than 48 bytes, so Z_OK also bounds
        // the size.
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                             reinterpret_cast<const Bytef*>(data.data()), data.size()),
                  Z_OK);
        const std::uint32_t p = doc.Frames[static_cast<std::size_t>(k - 1)].at(4, 2);  // last pixel
        // The last three bytes are the last pixel's red, green and blue. The test compares them
        // with bits 16 to 23, 8 to 15 and 0 to 7 of the pixel value.
        EXPECT_EQ(std::uint8_t(raw[raw.size() - 3]), (p >> 16) & 0xff);
        EXPECT_EQ(std::uint8_t(raw[raw.size() - 2]), (p >> 8) & 0xff);
        EXPECT_EQ(std::uint8_t(raw[raw.size() - 1]), p & 0xff);
    }
}

TEST(DumpCommand, FilesItCannotReadExitNonZeroWithTheirFault) {
    TempDir dir;
    ASSERT_TRUE(menutest::writeMenuFile(menutest::sampleMenu(1, 8, 8), dir.path().string(), "m.mnf").saved);
    const std::string good = readFile(dir.file("m.mnf"));
    std::string version5 = good;
    // Overwrites byte 5 with 5, so the reader reports a file written by version 5 instead of 6.
    version5[5] = 5;
    writeFile(dir.file("v5.mnf"), version5);
    // Dropping the last 20 bytes ends the file inside the last frame's source text, which the
    // expected message names.
    writeFile(dir.file("cut.mnf"), good.substr(0, good.size() - 20));
    struct Case {
        std::string file;
        std::string err;
    };
    // Every expected err is a prefix. The damaged case goes on past "at byte" with an offset the
    // test does not pin down. A missing file and a folder give the same "cannot open" line.
    const Case cases[] = {
        {dir.file("v5.mnf"), "lorikeet-menu: " + dir.file("v5.mnf") +
                                 " is not a menu file this version reads: the file was written by version 5, "
                                 "not version 6\n"},
        {dir.file("cut.mnf"),
         "lorikeet-menu: " + dir.file("cut.mnf") + " is damaged: frame source text at byte"},
        {dir.file("none.mnf"), "lorikeet-menu: cannot open " + dir.file("none.mnf") + "\n"},
        {dir.path().string(), "lorikeet-menu: cannot open " + dir.path().string() + "\n"},
    };
    // One line naming the file and the reason; the editor's box text (for a
    // version 5 file, the advice to recreate the menu) is not for a terminal.
    for (const auto& c : cases) {
        const auto r = dump({c.file});
        EXPECT_EQ(r.status, 1) << c.file;
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
        // Exactly one newline: the fault fits on a single line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.find(model::kNotVersion6Message), std::string::npos) << r.err;
    }
    // No file, or an unknown option, is a usage error with status 2 rather than a read failure
    // with status 1.
    EXPECT_EQ(dump({}).status, 2);
    EXPECT_EQ(dump({"--bogus", dir.file("m.mnf")}).status, 2);
}

// In an application each menu stands alone: a damaged one is reported on one
// line and the others are still shown.
TEST(DumpCommand, ApplicationsShowEveryMenuAndReportADamagedOneAlone) {
    TempDir dir;
    const std::string good = testsupport::menuFileBytes(menutest::sampleMenu(1, 8, 8));
    // Member b.mnf is only "MENU junk", too short to hold a header. The members on either side of
    // it are whole menus.
    writeFile(dir.file("app.exe"),
              testsupport::autorunFileBytes({{"A.mnf", good}, {"b.mnf", "MENU junk"}, {"c.mnf", good}}));
    auto r = dump({dir.file("app.exe")});
    // Status 1 reports the bad member, yet the good members 1 and 3 are still printed, and member
    // 2 gets no heading at all.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "lorikeet-menu: " + dir.file("app.exe") +
                         " (b.mnf) is not a menu file this version reads: the file ends inside the header\n");
    // Each member's heading gives its position, its name, its size in bytes and where it lies in
    // the file.
    const auto first = r.out.find("member 1 of 3: \"A.mnf\" (" + std::to_string(good.size()) + " bytes at ");
    const auto third = r.out.find("\nmember 3 of 3: \"c.mnf\" (");
    ASSERT_NE(first, std::string::npos) << r.out;
    ASSERT_NE(third, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("member 2 of 3"), std::string::npos) << r.out;
    std::size_t complete = 0;
    // Starts at the first complete trailer line and then counts every later "end byte" line. Two
    // means that only the two good members were dumped to their end.
    for (auto at = r.out.find("end byte: present\n"); at != std::string::npos;
         at = r.out.find("end byte", at + 1))
        ++complete;
    EXPECT_EQ(complete, 2u) << r.out;

    // A member name after the application picks that member alone. "a.MNF" matches "A.mnf"
    // whatever the case, and the output starts with its heading.
    r = dump({dir.file("app.exe"), "a.MNF"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("member 1 of 3: \"A.mnf\"", 0), 0u) << r.out;

    writeFile(dir.file("m.mnf"), good);
    // Naming a member after a plain menu file fails with status 1, because only an application has
    // members.
    r = dump({dir.file("m.mnf"), "a.mnf"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "lorikeet-menu: " + dir.file("m.mnf") +
                         " is not an autorun application: it has no packed menus\n");
    // More than one member name is a usage error.
    EXPECT_EQ(dump({dir.file("app.exe"), "a.mnf", "c.mnf"}).status, 2);

    // An index of no menus at all is said so, not read past.
    writeFile(dir.file("empty.exe"), testsupport::autorunFileBytes({}));
    r = dump({dir.file("empty.exe")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "lorikeet-menu: " + dir.file("empty.exe") + " has no packed menus\n");
}

// A member ends where the next begins or the tail does: one cut short is
// the short file it is to every command, as to the players, whether the
// tail or another member follows it.
TEST(DumpCommand, AMemberCutShortIsTheShortFileItIsToEveryCommand) {
    TempDir dir;
    model::TMenuDoc doc;
    doc.ButtonCount = 0;
    doc.Title = "Sub menu";
    // A menu with no buttons, so the bytes after its title are whatever follows it in the package.
    const std::string whole = testsupport::menuFileBytes(doc);
    struct Case {
        const char* what;
        std::string sub;
        std::string fault;
    };
    // The first cut ends within the header. The second, 20 bytes, keeps the header but ends
    // partway into the title, so its stated length runs past the member's end.
    const Case cases[] = {
        {"cut in its header", whole.substr(0, 7),
         "is not a menu file this version reads: the file ends inside the header"},
        {"cut in its title", whole.substr(0, 11 + 5 + 4), "is damaged: Title at byte "},
    };
    for (const Case& c : cases) {
        // Each cut member is tried both last, followed by the package's tail, and first, followed
        // by main.mnf. In both places its end is where the next thing begins.
        for (const bool last : {true, false}) {
            std::vector<std::pair<std::string, std::string>> members = {{"main.mnf", whole},
                                                                        {"sub.mnf", c.sub}};
            if (!last) std::swap(members[0], members[1]);
            const std::string app = dir.file("app.exe");
            writeFile(app, testsupport::autorunFileBytes(members));
            const std::string what = std::string(c.what) + (last ? ", before the tail" : ", before another");
            const std::string named = "lorikeet-menu: " + app + " (sub.mnf) " + c.fault;

            const auto listed = toolstest::capture(lorikeet_tools::ListCommand, {app});
            // list reports the cut member's own short size, not a size that runs into the
            // following bytes.
            EXPECT_NE(listed.out.find(" " + std::to_string(c.sub.size()) + "  sub.mnf\n"), std::string::npos)
                << what << ": " << listed.out;
            const auto dumped = dump({app, "sub.mnf"});
            EXPECT_EQ(dumped.status, 1) << what;
            EXPECT_EQ(dumped.err.rfind(named, 0), 0u) << what << ": " << dumped.err;
            // No title made of the bytes that follow.
            EXPECT_EQ(dumped.out.find("\"Sub "), std::string::npos) << what << ": " << dumped.out;
            // check fails with status 2, with the same "(sub.mnf)" fault line as dump.
            const auto checked = toolstest::capture(lorikeet_tools::CheckCommand, {app});
            EXPECT_EQ(checked.status, 2) << what;
            EXPECT_EQ(checked.err.rfind(named, 0), 0u) << what << ": " << checked.err;
        }
    }
}

TEST(DumpCommand, TheToolReadsWhatTheWriterWrote) {
    TempDir dir;
    model::MenuWriteOptions snapshot;
    snapshot.snapshot = true;
    // Writes the same three-frame menu twice: once normally, and once as a snapshot, which has no
    // frame blocks and which the dump shows as "frames -1".
    ASSERT_TRUE(menutest::writeMenuFile(menutest::sampleMenu(3), dir.path().string(), "m.mnf").saved);
    ASSERT_TRUE(
        menutest::writeMenuFile(menutest::sampleMenu(3), dir.path().string(), "s.und", snapshot).saved);
    const std::string tool = LORIKEET_MENU_TOOL;
    // Runs the built program through the shell, with the path quoted, so its command dispatch is
    // tested as well as DumpCommand.
    auto r = toolstest::runCommand(toolstest::quoted(tool) + " dump " + toolstest::quoted(dir.file("m.mnf")));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("frame 3: 32 x 24, embedded"), std::string::npos) << r.out;
    r = toolstest::runCommand(toolstest::quoted(tool) + " dump " + toolstest::quoted(dir.file("s.und")));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("frames -1 (snapshot: no frame blocks)"), std::string::npos) << r.out;
    // An unknown subcommand gives status 2, names the command and prints the dump usage text.
    r = toolstest::runCommand(toolstest::quoted(tool) + " frobnicate");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("unknown command \"frobnicate\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(lorikeet_tools::kDumpUsage), std::string::npos) << r.out;
}

}  // namespace
