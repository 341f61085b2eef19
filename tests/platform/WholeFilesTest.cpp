/*
 * These tests check that writing a whole file goes through a temporary file beside the target,
 * which replaces it only on commit. The checks cover keeping or setting the target's permission
 * bits, following links when replacing but not when copying, clearing temporaries that earlier
 * saves left behind, and leaving the old file when a write fails. FileReplacement is used in the
 * order begin, write and seek, then commit. replaceFile and copyFileReplacing do the whole cycle
 * in one call and return "" on success or the system's error text. Each case works in a fresh
 * TempDir and then inspects the permission bits and the folder's entries.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "platform/WholeFiles.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::writeFile;

// Only direct entries are counted, to show that no temporary file is left beside the target.
std::size_t entries(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// One replacement of "a" (or of what `target` names) with "new", in a folder
// prepared by `before`: the target's permissions after it, and what the
// folder then holds.
struct ReplaceCase {
    const char* name;
    // before prepares the fresh folder before replaceFile runs.
    std::function<void(testsupport::TempDir&)> before;
    const char* target;
    ReplaceOptions options;
    // mode is the expected permission bits of the file the target resolves to.
    unsigned mode;
    // entries is the expected folder listing after the replacement.
    std::vector<std::string> entries;
};

TEST(WholeFiles, ReplacementsKeepWhatTheFileWas) {
    const std::vector<std::string> alone{"a"};
    // old writes "old" with exact permission bits, so each case starts from a known mode.
    const auto old = [](const char* name, unsigned mode) {
        return [=](testsupport::TempDir& dir) {
            writeFile(dir.file(name), "old");
            fs::permissions(dir.file(name), static_cast<fs::perms>(mode));
        };
    };
    // aged sets the modification time two hours back, past the point where an old version's
    // leftover counts as stale.
    const auto leftover = [](const char* name, bool aged) {
        return [=](testsupport::TempDir& dir) {
            writeFile(dir.file(name), std::string(1000, 'x'));
            if (aged)
                fs::last_write_time(dir.file(name), fs::file_time_type::clock::now() - std::chrono::hours(2));
        };
    };
    // Under umask 027 a new file gets 0666 & ~027 = 0640, and a new executable gets 0777 & ~027 =
    // 0750. An existing file keeps its bits even where the umask would clear them, as with 0666,
    // and an explicit mode overrides both.
    const std::vector<ReplaceCase> cases = {
        {"a new file takes the umask's bits", [](auto&) {}, "a", {}, 0640, alone},
        {"a new program may run where it may be read", [](auto&) {}, "a", {.executable = true}, 0750, alone},
        {"a private file stays private", old("a", 0600), "a", {}, 0600, alone},
        {"an open file stays open", old("a", 0666), "a", {}, 0666, alone},
        {"an explicit mode wins", old("a", 0600), "a", {.mode = 0751}, 0751, alone},
        {"through a link its target is replaced",
         [&](auto& dir) {
             fs::create_directory(dir.file("real"));
             old("real/a", 0604)(dir);
             // The link stays in place, and real/a is replaced with its 0604 kept.
             fs::create_symlink("real/a", dir.file("a"));
         },
         "a",
         {},
         0604,
         {"a", "real"}},
        {"a link to a link to a missing file makes that file",
         [](auto& dir) {
             // a links to b, and b links to the missing c. The replacement creates c with the
             // umask's bits and leaves both links.
             fs::create_symlink("b", dir.file("a"));
             fs::create_symlink(dir.file("c"), dir.file("b"));
         },
         "a",
         {},
         0640,
         {"a", "b", "c"}},
        {"a dead save's temporary file goes", leftover(".a.lorikeet-Dead0123", false), "a", {}, 0640, alone},
        {"an old version's leftover goes once it is old",
         leftover("a.part-123456", true),
         "a",
         {},
         0640,
         alone},
        {"one written this hour may be an old version's live save",
         leftover("a.part-123456", false),
         "a",
         {},
         0640,
         {"a", "a.part-123456"}},
        {"other files' temporaries and look-alikes stay",
         [&](auto& dir) {
             // Temporaries of other files, a name whose suffix is too short, and a .part name with
             // a non-digit are not this file's leftovers, so they stay.
             leftover(".b.lorikeet-Dead0123", false)(dir);
             leftover(".a.lorikeet-Short", false)(dir);
             leftover("a.part-12x", true)(dir);
         },
         "a",
         {},
         0640,
         {".a.lorikeet-Short", ".b.lorikeet-Dead0123", "a", "a.part-12x"}},
    };
    // The umask is fixed for the whole loop, so the expected modes do not depend on the machine.
    testsupport::ScopedUmask umask(027);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        c.before(dir);
        EXPECT_EQ(replaceFile(dir.file(c.target), "new", c.options), "");
        // canonical resolves links, so the content and mode checks look at the real file.
        const std::string target = fs::canonical(dir.file(c.target)).string();
        EXPECT_EQ(readFile(target), "new");
        EXPECT_EQ(testsupport::modeOf(target), c.mode);
        EXPECT_EQ(testsupport::folderEntries(dir.path()), c.entries);
        if (fs::is_symlink(dir.file(c.target))) {
            EXPECT_NE(target, dir.file(c.target));
        }
    }
}

TEST(WholeFiles, ALiveSaveKeepsItsTemporaryFile) {
    testsupport::TempDir dir;
    std::string error;
    // begin returns an empty result on failure and writes the reason into error.
    auto first = FileReplacement::begin(dir.file("a"), {}, &error);
    ASSERT_TRUE(first) << error;
    EXPECT_TRUE(first->write("first", 5));
    EXPECT_EQ(fs::path(first->temporaryPath()).filename().string().rfind(".a.lorikeet-", 0), 0u);
    // Another save of the same file meanwhile leaves the first one's file be.
    EXPECT_EQ(replaceFile(dir.file("a"), "second"), "");
    EXPECT_TRUE(fs::exists(first->temporaryPath()));
    EXPECT_EQ(first->commit(), "");
    // The first commit comes last, so its content is what remains.
    EXPECT_EQ(readFile(dir.file("a")), "first");
    EXPECT_EQ(testsupport::folderEntries(dir.path()), std::vector<std::string>{"a"});
    // Patching a field written earlier, and abandoning.
    auto patched = FileReplacement::begin(dir.file("b"));
    ASSERT_TRUE(patched);
    patched->write("0000tail", 8);
    // A seek inside the bytes written so far works. Two bytes written at offset 2 of "0000tail"
    // give "0012tail". A seek to 9, past the 8 bytes written, fails.
    EXPECT_TRUE(patched->seek(2));
    patched->write("12", 2);
    EXPECT_FALSE(patched->seek(9));
    EXPECT_EQ(patched->commit(), "");
    EXPECT_EQ(readFile(dir.file("b")), "0012tail");
    // The replacement for c is dropped without a commit at the end of this statement, so neither c
    // nor its temporary remains.
    FileReplacement::begin(dir.file("c"))->write("x", 1);
    EXPECT_EQ(testsupport::folderEntries(dir.path()), (std::vector<std::string>{"a", "b"}));
}

TEST(WholeFiles, CopiesKeepTheSourcesMode) {
    testsupport::TempDir dir;
    // The explicit 0750 gives the source a mode the umask would not produce.
    EXPECT_EQ(replaceFile(dir.file("a"), "new", {.mode = 0750}), "");
    EXPECT_EQ(copyFileReplacing(dir.file("a"), dir.file("b")), "");
    EXPECT_EQ(readFile(dir.file("b")), "new");
    EXPECT_EQ(fs::status(dir.file("b")).permissions(), static_cast<fs::perms>(0750));
    // Onto itself, and onto itself by another name: nothing is truncated.
    fs::create_hard_link(dir.file("a"), dir.file("c"));
    // The file is copied onto itself, and then onto its hard link c. Neither copy truncates the
    // shared content.
    EXPECT_EQ(copyFileReplacing(dir.file("a"), dir.file("a")), "");
    EXPECT_EQ(copyFileReplacing(dir.file("a"), dir.file("c")), "");
    EXPECT_EQ(readFile(dir.file("a")), "new");
    // An installer's copy replaces a link in its way, never what it points to.
    writeFile(dir.file("elsewhere"), "theirs");
    fs::create_symlink(dir.file("elsewhere"), dir.file("d"));
    // The link d is replaced by a regular file, and the file it pointed to is untouched.
    EXPECT_EQ(copyFileReplacing(dir.file("a"), dir.file("d")), "");
    EXPECT_FALSE(fs::is_symlink(dir.file("d")));
    EXPECT_EQ(readFile(dir.file("d")), "new");
    EXPECT_EQ(readFile(dir.file("elsewhere")), "theirs");
    fs::remove(dir.file("d"));
    fs::remove(dir.file("elsewhere"));
    // A missing source and a folder as the source both return an error and create no d. Only a, b
    // and c remain.
    EXPECT_NE(copyFileReplacing(dir.file("missing"), dir.file("d")), "");
    EXPECT_NE(copyFileReplacing(dir.path().string(), dir.file("d")), "");
    EXPECT_EQ(entries(dir.path()), 3u);
}

TEST(WholeFiles, AWriteFailingHalfwayLeavesTheOldFile) {
    testsupport::TempDir dir;
    writeFile(dir.file("old"), "old bytes");
    writeFile(dir.file("big"), std::string(8192, 'b'));
    std::string replaced, copied;
    {
        // With this size limit, writing past 4096 bytes fails, and "File too large" is the
        // system's text for that error.
        testsupport::ScopedFileSizeLimit limit(4096);
        replaced = replaceFile(dir.file("old"), std::string(8192, 'n'));
        copied = copyFileReplacing(dir.file("big"), dir.file("old"));
    }
    EXPECT_EQ(replaced, "File too large");
    EXPECT_EQ(copied, "File too large");
    EXPECT_EQ(readFile(dir.file("old")), "old bytes");
    // Both failures removed their temporaries, and "old" still holds its bytes.
    EXPECT_EQ(entries(dir.path()), 2u);  // no temporary file left
}

// Writing back early is only a hint to the disk: the bytes, a patch written
// after a seek and a failure come out as without it.
TEST(WholeFiles, WritingBackEarlyChangesNothingButWhenTheDiskIsBusy) {
    testsupport::TempDir dir;
    writeFile(dir.file("image"), "old image");
    std::string bytes;
    // About 20 MiB of counting text is written in chunks of at most 64 KiB, so early write-back
    // has many writes to act on.
    for (int i = 0; bytes.size() < (std::size_t(20) << 20); ++i) bytes += std::to_string(i) + " ";
    auto out = FileReplacement::begin(dir.file("image"), {.writeBackEarly = true});
    ASSERT_TRUE(out);
    for (std::size_t at = 0; at < bytes.size(); at += 65536)
        ASSERT_TRUE(out->write(bytes.data() + at, std::min<std::size_t>(65536, bytes.size() - at)));
    // The patch at offset 3 comes after all of the data. The file must show it, as the bytes
    // string does after its replace.
    ASSERT_TRUE(out->seek(3));
    ASSERT_TRUE(out->write("PATCH", 5));
    EXPECT_EQ(out->commit(), "");
    bytes.replace(3, 5, "PATCH");
    EXPECT_EQ(readFile(dir.file("image")), bytes);

    std::string failed;
    {
        // A 12 MiB write under a 10 MiB limit fails partway through. The committed image stays,
        // with no temporary beside it.
        testsupport::ScopedFileSizeLimit limit(std::size_t(10) << 20);
        failed =
            replaceFile(dir.file("image"), std::string(std::size_t(12) << 20, 'n'), {.writeBackEarly = true});
    }
    EXPECT_EQ(failed, "File too large");
    EXPECT_EQ(readFile(dir.file("image")), bytes);
    EXPECT_EQ(entries(dir.path()), 1u);
}

TEST(WholeFiles, MakeFoldersRecordsWhatItMade) {
    testsupport::TempDir dir;
    std::vector<std::string> made;
    // Each folder created is recorded, parents first. Folders that already existed are not
    // recorded, as the second call shows.
    EXPECT_TRUE(makeFolders(dir.file("a/b/c"), &made));
    EXPECT_EQ(made, (std::vector<std::string>{dir.file("a"), dir.file("a/b"), dir.file("a/b/c")}));
    made.clear();
    EXPECT_TRUE(makeFolders(dir.file("a/b"), &made));
    EXPECT_TRUE(made.empty());
    writeFile(dir.file("f"), "");
    std::string error;
    // A file in the path stops makeFolders with the system's "Not a directory".
    EXPECT_FALSE(makeFolders(dir.file("f/g"), &made, &error));
    EXPECT_EQ(error, "Not a directory");
}

// A link's own text, not followed further; anything else is no link.
TEST(WholeFiles, LinkTargetIsTheLinksOwnText) {
    testsupport::TempDir dir;
    writeFile(dir.file("f"), "");
    fs::create_symlink("f", dir.file("near"));
    fs::create_symlink("near", dir.file("chain"));
    fs::create_symlink("../gone", dir.file("dangling"));
    // Each link gives its own stored text, even through a chain or when the target is missing. A
    // regular file or a missing path gives nullopt.
    EXPECT_EQ(linkTarget(dir.file("near")), "f");
    EXPECT_EQ(linkTarget(dir.file("chain")), "near");
    EXPECT_EQ(linkTarget(dir.file("dangling")), "../gone");
    EXPECT_EQ(linkTarget(dir.file("f")), std::nullopt);
    EXPECT_EQ(linkTarget(dir.file("missing")), std::nullopt);
}

}  // namespace
}  // namespace platform
