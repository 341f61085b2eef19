// The settings file as text: written, read back, and read when damaged.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/EditorSettings.h"
#include "tests/support/TestSupport.h"

using namespace editor;

namespace {

// A settings value whose image folder, two first-use tips, the six palette flags and both switches
// are set by hand, so that a write and a read of it must carry each of these through.
EditorSettings sample() {
    EditorSettings s = DefaultSettings("/menus/");
    s.ImageFolder = "/pictures/";
    s.FirstUseTips[kMenuWizardTip] = 1;
    s.FirstUseTips[3] = 7;
    s.PalOpen = {0, 1, 1, 0, 0, 1};
    s.FastPhotoScaling = false;
    s.OnePalette = true;
    return s;
}

// Splits on CR LF only, so a bare LF stays inside its line. A text ending in CR LF gives a last
// empty element: the 32 lines of a settings file give 33 elements, and an empty text gives one
// empty element.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (auto end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", at)) {
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    out.push_back(text.substr(at));
    return out;
}

}  // namespace

TEST(EditorSettingsText, WritesThirtyOneLinesAndAnEmptyOneAndReadsThemBack) {
    const std::string text = FormatSettings(sample());
    const auto l = lines(text);
    ASSERT_EQ(l.size(), 33u);  // 31 lines, the empty 32nd, nothing after its CR LF
    EXPECT_EQ(l[0], "/menus/");
    EXPECT_EQ(l[1], "/pictures/");
    // Tip k is written on the line at index 2 + k, after the two folder lines, so tip 3 is at
    // index 5.
    EXPECT_EQ(l[2 + 3], "7");
    EXPECT_EQ(l[2 + kMenuWizardTip], "1");
    // The six PalOpen entries follow in order at indices 23 to 28: {0, 1, 1, 0, 0, 1} gives "0" at
    // 23, "1" at 24 and "1" at 28.
    EXPECT_EQ(l[23], "0");
    EXPECT_EQ(l[24], "1");
    EXPECT_EQ(l[28], "1");
    EXPECT_EQ(l[29], "0");   // FastPhotoScaling false
    EXPECT_EQ(l[30], "-1");  // OnePalette true
    EXPECT_EQ(l[31], "");
    EXPECT_EQ(l[32], "");
    // Only the first line end is checked: its LF must come straight after a CR.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);

    // The defaults here name another folder, so a folder line that failed to be read would show as
    // "/elsewhere/" and the comparison with sample() would fail.
    const SettingsReadResult read = ParseSettings(text, DefaultSettings("/elsewhere/"));
    EXPECT_FALSE(read.damaged());
    EXPECT_EQ(read.settings, sample());
    // DefaultSettings puts the one folder it is given on both folder lines.
    EXPECT_EQ(FormatSettings(DefaultSettings("/x/")).substr(0, 10), "/x/\r\n/x/\r\n");
}

// Any integer reads as a flag, nonzero being true. "True", "true" and "False" read as words. An
// empty line, another word or a number with trailing text gives no flag at all.
TEST(EditorSettingsText, FlagsReadAsTheDesignReadsThem) {
    const struct {
        const char* line;
        std::optional<bool> flag;
    } cases[] = {
        {"-1", true},     {"1", true},    {"5", true},        {"0", false},          {"True", true},
        {"False", false}, {"true", true}, {"", std::nullopt}, {"yes", std::nullopt}, {"1x", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseFlag(c.line), c.flag) << c.line;
}

// Each damage leaves the other settings as stored and gives the unreadable
// ones their defaults.
TEST(EditorSettingsText, DamagedLinesKeepTheirDefaults) {
    const EditorSettings stored = sample();
    const EditorSettings defaults = DefaultSettings("/default/");
    // Takes a 1-based file line number. It rejoins the pieces with CR LF between them, so the
    // trailing empty piece brings back the final CR LF.
    auto replaceLine = [&](int number, const std::string& with) {
        auto l = lines(FormatSettings(stored));
        l[static_cast<std::size_t>(number - 1)] = with;
        std::string text;
        for (std::size_t i = 0; i < l.size(); ++i) text += l[i] + (i + 1 < l.size() ? "\r\n" : "");
        return text;
    };
    const std::string full = FormatSettings(stored);
    const struct {
        const char* name;
        std::string text;
        std::vector<int> unreadable;
        bool truncated;
    } cases[] = {
        {"a word for a tip", replaceLine(3 + kMenuWizardTip, "one"), {3 + kMenuWizardTip}, false},
        {"palette flag 2", replaceLine(25, "2"), {25}, false},
        {"a word for a flag", replaceLine(30, "maybe"), {30}, false},
        {"an empty folder", replaceLine(1, ""), {1}, false},
        {"ten lines",
         full.substr(0,
                     [&] {
                         std::size_t at = 0;
                         for (int i = 0; i < 10; ++i) at = full.find("\r\n", at) + 2;
                         return at;
                     }()),
         {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31},
         false},
        {"LF line ends",
         [&] {
             std::string t = full;
             std::erase(t, '\r');
             return t;
         }(),
         {},
         false},
        {"nothing",
         "",
         {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
          17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31},
         false},
        {"oversized", full + std::string(kMaxSettingsFileBytes, 'x'), {}, true},
        {"an oversized first line",
         std::string(kMaxSettingsFileBytes + 10, '/') + "\r\n",
         {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
          17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31},
         true},
    };
    // damaged() must be true exactly when some line was unreadable or the text was truncated. The
    // "oversized" case shows that a text over kMaxSettingsFileBytes still has all 31 lines read
    // from its start; only the truncated mark is set. An oversized first line, by contrast, loses
    // every line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsReadResult read = ParseSettings(c.text, defaults);
        EXPECT_EQ(read.unreadableLines, c.unreadable);
        EXPECT_EQ(read.truncated, c.truncated);
        EXPECT_EQ(read.damaged(), !c.unreadable.empty() || c.truncated);
    }
    // An unreadable tip takes the default tip value, 0.
    EXPECT_EQ(
        ParseSettings(replaceLine(3 + kMenuWizardTip, "one"), defaults).settings.FirstUseTips[kMenuWizardTip],
        0);
    // The palette line refuses "2", even though ParseFlag accepts "5", so PalOpen[1] falls back to
    // its default.
    EXPECT_EQ(ParseSettings(replaceLine(25, "2"), defaults).settings.PalOpen[1], 1);
    EXPECT_EQ(ParseSettings(replaceLine(25, "2"), defaults).settings.PalOpen[2], 1);  // stored, kept
    EXPECT_EQ(ParseSettings(replaceLine(30, "maybe"), defaults).settings.FastPhotoScaling,
              defaults.FastPhotoScaling);
    EXPECT_EQ(ParseSettings(replaceLine(1, ""), defaults).settings.MenuFolder, "/default/");
    // A folder line without a trailing slash is given one. The one-line text also shows that a
    // folder line can be read when all the lines after it are missing.
    EXPECT_EQ(ParseSettings("/no/slash\r\n", defaults).settings.MenuFolder, "/no/slash/");
}

// A writable program folder gets the write and is read first, with the user's config folder as the
// fallback. When the program folder is locked, the two places swap in both the write path and the
// read order.
TEST(EditorSettingsPlace, BesideTheProgramWhenItsFolderIsWritable) {
    EXPECT_EQ(SettingsFileName("Lorikeet Menu Editor.exe"), "Lorikeet Menu Editor.ini");
    const SettingsPlacement writable = PlaceSettings("/opt/l/", "E.ini", true, "/home/u/.config/Lorikeet/");
    EXPECT_EQ(writable.writePath, "/opt/l/E.ini");
    EXPECT_EQ(writable.readOrder,
              (std::vector<std::string>{"/opt/l/E.ini", "/home/u/.config/Lorikeet/E.ini"}));
    const SettingsPlacement locked = PlaceSettings("/opt/l/", "E.ini", false, "/home/u/.config/Lorikeet/");
    EXPECT_EQ(locked.writePath, "/home/u/.config/Lorikeet/E.ini");
    EXPECT_EQ(locked.readOrder, (std::vector<std::string>{"/home/u/.config/Lorikeet/E.ini", "/opt/l/E.ini"}));
}

TEST(EditorSettingsFile, WritesWholeOrLeavesTheOldFile) {
    testsupport::TempDir dir;
    const std::string path = dir.file("config/Lorikeet/E.ini");
    // WriteSettingsText returns an empty string on success and an error text otherwise. It makes
    // the missing "config/Lorikeet" folders.
    ASSERT_EQ(WriteSettingsText(path, "new\r\n"), "");  // the folder is made
    EXPECT_EQ(ReadSettingsText(path), "new\r\n");
    // A folder where the file should be: the write fails and leaves nothing behind.
    std::filesystem::create_directories(dir.file("blocked.ini"));
    EXPECT_NE(WriteSettingsText(dir.file("blocked.ini"), "x"), "");
    // Counting the folder's entries shows that the failed write left no temporary file beside the
    // blocked name.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 2u);  // config/ and blocked.ini/
    EXPECT_FALSE(ReadSettingsText(dir.file("blocked.ini")));
    testsupport::writeFile(dir.file("big.ini"), std::string(kMaxSettingsFileBytes * 2, 'x'));
    // The read stops one byte past kMaxSettingsFileBytes. That is enough to show the file is over
    // the limit without taking in all of it.
    EXPECT_EQ(ReadSettingsText(dir.file("big.ini"))->size(), kMaxSettingsFileBytes + 1);
}

TEST(EditorSettingsFile, AWriteKeepsALinkAndThePermissions) {
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir.file("dotfiles"));
    testsupport::writeFile(dir.file("dotfiles/E.ini"), "old\r\n");
    std::filesystem::permissions(dir.file("dotfiles/E.ini"), std::filesystem::perms(0600));
    std::filesystem::create_symlink(dir.file("dotfiles/E.ini"), dir.file("E.ini"));
    // What a write killed before its rename left.
    testsupport::writeFile(dir.file("dotfiles/.E.ini.lorikeet-Dead0123"), "half");
    // The write goes through the link's path. The link must survive, and its target must get the
    // new text while keeping mode 0600.
    ASSERT_EQ(WriteSettingsText(dir.file("E.ini"), "new\r\n"), "");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("E.ini")));
    EXPECT_EQ(testsupport::readFile(dir.file("dotfiles/E.ini")), "new\r\n");
    EXPECT_EQ(testsupport::modeOf(dir.file("dotfiles/E.ini")), 0600u);
    // The stale temporary file in the target's folder is gone after the write, leaving only E.ini.
    EXPECT_EQ(testsupport::folderEntries(dir.file("dotfiles")), std::vector<std::string>{"E.ini"});
}
