// lorikeet-menu iso: the disc image of a disc folder, read back with xorriso
// and osirrox as a burner or a Linux desktop reads it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "model/DiscLabel.h"
#include "platform/DiscImage.h"
#include "player/DiscPath.h"
#include "tests/model/MenuTestData.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/RunCommand.h"
#include "tools/DiscImageCommand.h"
#include "tools/MenuPackCommands.h"

namespace {

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;
using toolstest::capture;
using toolstest::quoted;
using toolstest::runCommand;
namespace fs = std::filesystem;

// Lines of `text` that contain `part`.
std::vector<std::string> linesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (line.find(part) != std::string::npos) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Mode and name of each entry an image lists ("-rwxr-xr-x '/autorun.sh'"),
// read through Rock Ridge, or through Joliet alone.
std::vector<std::string> imageEntries(const std::string& image, bool joliet) {
    const auto r = runCommand(std::string("xorriso") + (joliet ? " -read_fs norock" : "") + " -indev " +
                              quoted(image) + " -find / -exec lsdl");
    std::vector<std::string> entries;
    for (const std::string& line : linesWith(r.out, " '/")) {
        if (line.find("Drive") == 0) continue;
        const std::size_t name = line.find(" '/");
        entries.push_back(line.substr(0, line.find(' ')) + line.substr(name));
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST(DiscImage, VolumeLabelKeepsWhatTheFormatAllows) {
    const std::pair<const char*, const char*> cases[] = {
        {"Tourbook - a Lorikeet sample disc", "TOURBOOK_A_LORIKEET_SAMPLE_DISC"},
        {"disc_1", "DISC_1"},
        {"Caf\xC3\xA9 M\xC3\xBCnchen", "CAF_M_NCHEN"},
        {"  ** menu **  ", "MENU"},
        {"abcdefghijklmnopqrstuvwxyz0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},
        {"abcdefghijklmnopqrstuvwxyz01234 6789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"},
        {"?!", ""},
    };
    for (const auto& [text, label] : cases) EXPECT_EQ(platform::VolumeLabel(text), label) << text;
}

// A disc for both desktops, its image, and that image extracted: names and
// modes survive, autorun.sh starts the Linux player (the stand-in that lists
// the package it reads) and the package is the one of Autorun.exe.
TEST(DiscImage, ImageOfATwoPlayerDiscKeepsNamesModesAndStartsFromTheExtractedTree) {
    TempDir dir;
    fs::create_directories(dir.file("disc/Docs"));
    writeFile(dir.file("disc/Docs/Guide.pdf"), "guide");
    const std::string menu = testsupport::menuFileBytes(menutest::sampleMenu(1, 8, 8));
    writeFile(dir.file("main.mnf"), menu);
    writeFile(dir.file("help.mnf"), menu);
    writeFile(dir.file("win.exe"), "MZ" + std::string(4000, 'w'));
    auto packed = capture(lorikeet_tools::PackCommand,
                          {"--windows-player", dir.file("win.exe"), "--linux-player", LORIKEET_TEST_PLAYER,
                           "-o", dir.file("disc/Autorun.exe"), dir.file("main.mnf"), dir.file("help.mnf")});
    ASSERT_EQ(packed.status, 0) << packed.err;

    auto made = capture(lorikeet_tools::IsoCommand, {"-o", dir.file("DISC.iso"), dir.file("disc"), "--label",
                                                     "Tourbook - a Lorikeet sample disc"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.err, "");
    EXPECT_EQ(made.out, "Wrote " + dir.file("DISC.iso") + " (" +
                            std::to_string(fs::file_size(dir.file("DISC.iso"))) +
                            " bytes, label TOURBOOK_A_LORIKEET_SAMPLE_DISC)\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 5);

    std::vector<std::string> rockRidge = {
        "-rwxr-xr-x '/Autorun.exe'", "-rw-r--r-- '/Autorun.inf'", "-rw-r--r-- '/Docs/Guide.pdf'",
        "-rwxr-xr-x '/autorun.bin'", "-rwxr-xr-x '/autorun.sh'",  "drwxr-xr-x '/'",
        "drwxr-xr-x '/Docs'"};
    std::sort(rockRidge.begin(), rockRidge.end());
    EXPECT_EQ(imageEntries(dir.file("DISC.iso"), false), rockRidge);
    std::vector<std::string> sortedJoliet = {"'/'",          "'/Autorun.exe'",    "'/Autorun.inf'",
                                             "'/Docs'",      "'/Docs/Guide.pdf'", "'/autorun.bin'",
                                             "'/autorun.sh'"};
    // Joliet keeps the names, in their case; its modes are made up.
    std::vector<std::string> joliet;
    for (const std::string& entry : imageEntries(dir.file("DISC.iso"), true))
        joliet.push_back(entry.substr(entry.find(' ') + 1));
    std::sort(joliet.begin(), joliet.end());
    EXPECT_EQ(joliet, sortedJoliet);
    EXPECT_EQ(linesWith(runCommand("xorriso -indev " + quoted(dir.file("DISC.iso")) + " -pvd_info").out,
                        "Volume Id")
                  .size(),
              1u);

    const auto extracted = runCommand("osirrox -indev " + quoted(dir.file("DISC.iso")) + " -extract / " +
                                      quoted(dir.file("mounted")));
    ASSERT_EQ(extracted.status, 0) << extracted.out;
    const auto started = runCommand("cd / && " + quoted(dir.file("mounted/autorun.sh")));
    EXPECT_EQ(started.status, 0) << started.out;
    // The members where the package behind the Windows player holds them,
    // each up to the first zero of its header.
    const std::size_t first = 4002 + 19 + 2 * 260;
    EXPECT_EQ(started.out, "main.mnf " + std::to_string(first) + " MENU\x05\x06\nhelp.mnf " +
                               std::to_string(first + menu.size()) + " MENU\x05\x06\n");
    // A button's disc path, as a menu written on Windows names it.
    EXPECT_EQ(player::RealPath("D:\\DOCS\\Guide.PDF", dir.file("mounted")),
              dir.file("mounted/Docs/Guide.pdf"));
}

// Names a disc cannot hold as they are: stored and told, or left out and
// told; links never lead out of the folder.
TEST(DiscImage, OddNamesAndLinksAreTakenOnPurposeAndToldByName) {
    TempDir dir;
    fs::create_directories(dir.file("disc/sub"));
    writeFile(dir.file("outside.txt"), "secret");
    writeFile(dir.file("disc/sub/real.txt"), "real");
    writeFile(dir.file("disc/README.txt"), "a");
    writeFile(dir.file("disc/readme.TXT"), "b");
    const std::string longName(120, 'L');
    writeFile(dir.file("disc/" + longName), "long");
    writeFile(dir.file("disc/Caf\xC3\xA9 \xF0\x9F\x8E\xB5.txt"), "music");
    writeFile(dir.file("disc/a:b?.txt"), "colon");
    writeFile(dir.file("disc/bad\xFFname"), "latin1");
    fs::create_symlink(dir.file("outside.txt"), dir.file("disc/out-link"));
    fs::create_symlink("../outside.txt", dir.file("disc/relative-out"));
    fs::create_symlink("sub/real.txt", dir.file("disc/in-link"));
    fs::create_symlink("sub", dir.file("disc/folder-link"));
    fs::create_symlink("nothing", dir.file("disc/dead-link"));
    fs::create_symlink("loop-b", dir.file("disc/loop-a"));
    fs::create_symlink("loop-a", dir.file("disc/loop-b"));
    ASSERT_EQ(::mkfifo(dir.file("disc/pipe").c_str(), 0644), 0);

    const platform::DiscImageResult result =
        platform::WriteDiscImage(dir.file("disc"), dir.file("odd.iso"), "odd");
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.label, "ODD");
    EXPECT_EQ(
        result.notes,
        (std::vector<std::string>{
            longName + ": its name is longer than the 103 characters Windows reads from a disc; Windows sees "
                       "it cut short",
            "a:b?.txt: its name holds characters Windows cannot read from a disc (* : ; ? \\ or control "
            "characters); Windows sees \"_\" for them",
            "bad\xFFname: its name is not UTF-8 text, which a disc cannot hold; left out",
            "dead-link: a link to nothing; left out",
            "folder-link: a link to a folder or other non-file; left out",
            "loop-a: a link loop; left out",
            "loop-b: a link loop; left out",
            "out-link: a link out of the folder; left out",
            "pipe: neither a file nor a folder; left out",
            "readme.TXT: differs from README.txt only in letter case; Windows and the player open only one "
            "of "
            "them",
            "relative-out: a link out of the folder; left out",
        }));
    const std::vector<std::string> entries = imageEntries(dir.file("odd.iso"), false);
    std::vector<std::string> names;
    for (const std::string& entry : entries) names.push_back(entry.substr(entry.find(' ') + 1));
    std::vector<std::string> expected{"'/'",
                                      "'/" + longName + "'",
                                      "'/Caf\xC3\xA9 \xF0\x9F\x8E\xB5.txt'",
                                      "'/README.txt'",
                                      "'/a:b?.txt'",
                                      "'/in-link'",
                                      "'/readme.TXT'",
                                      "'/sub'",
                                      "'/sub/real.txt'"};
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    // The link inside the folder is stored as the file it names.
    ASSERT_EQ(
        runCommand("osirrox -indev " + quoted(dir.file("odd.iso")) + " -extract / " + quoted(dir.file("x")))
            .status,
        0);
    EXPECT_EQ(readFile(dir.file("x/in-link")), "real");
    EXPECT_FALSE(fs::is_symlink(dir.file("x/in-link")));
}

// The image is whole or not there: a full disk (a file size limit here)
// keeps the old image and leaves no temporary file; an image inside its own
// folder is refused.
TEST(DiscImage, AFailedImageLeavesTheOldOneAndNothingElse) {
    TempDir dir;
    fs::create_directories(dir.file("disc"));
    writeFile(dir.file("disc/big.bin"), std::string(3 << 20, 'b'));
    fs::create_directories(dir.file("out"));
    writeFile(dir.file("out/DISC.iso"), "old image");
    // The shell's limit is in blocks of 1024 bytes; past it writes fail.
    const auto r = runCommand("trap '' XFSZ; ulimit -f 1024; " + quoted(LORIKEET_MENU_TOOL) + " iso -o " +
                              quoted(dir.file("out/DISC.iso")) + " " + quoted(dir.file("disc")));
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("; no image written\n"), std::string::npos) << r.out;
    EXPECT_EQ(readFile(dir.file("out/DISC.iso")), "old image");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("out")), fs::directory_iterator()), 1);

    auto inside = capture(lorikeet_tools::IsoCommand, {"-o", dir.file("disc/DISC.iso"), dir.file("disc")});
    EXPECT_EQ(inside.status, 1);
    EXPECT_EQ(inside.err, "lorikeet-menu: " + dir.file("disc/DISC.iso") +
                              ": the image cannot be written inside the folder it holds; no image written\n");
    EXPECT_FALSE(fs::exists(dir.file("disc/DISC.iso")));

    // A stop asked for by the caller is a failure of the same kind.
    const auto stopped = platform::WriteDiscImage(dir.file("disc"), dir.file("out/DISC.iso"), "x",
                                                  [](std::uint64_t, std::uint64_t) { return false; });
    EXPECT_EQ(stopped.error, dir.file("out/DISC.iso") + ": stopped before the image was complete");
    EXPECT_EQ(readFile(dir.file("out/DISC.iso")), "old image");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("out")), fs::directory_iterator()), 1);
}

// Without --label the disc is named by its default menu's title.
TEST(DiscImage, TheDefaultLabelIsTheDefaultMenusTitle) {
    TempDir dir;
    auto made = capture(lorikeet_tools::IsoCommand, {"-o", dir.file("tourbook.iso"), LORIKEET_TOURBOOK_DISC});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.out.find(" bytes, label TOURBOOK_A_LORIKEET_SAMPLE_DISC)\n"), std::string::npos)
        << made.out;
    EXPECT_EQ(model::DefaultVolumeLabel(dir.path().string()),
              platform::VolumeLabel(dir.path().filename().string()));

    const std::pair<std::vector<std::string>, std::string> usage[] = {
        {{dir.file("x")}, std::string(lorikeet_tools::kIsoUsage) + "\n"},
        {{"-o", dir.file("x.iso")}, std::string(lorikeet_tools::kIsoUsage) + "\n"},
        {{"-o", dir.file("x.iso"), "a", "b"}, std::string(lorikeet_tools::kIsoUsage) + "\n"},
        {{"-o", dir.file("x.iso"), "--label", "?!", LORIKEET_TOURBOOK_DISC},
         "lorikeet-menu: the label \"?!\" keeps no letter or digit a disc label may hold\n"},
    };
    for (const auto& [args, err] : usage) EXPECT_EQ(capture(lorikeet_tools::IsoCommand, args).err, err);
}

}  // namespace
