/*
 * Exercises the file-entry helpers on a real temporary folder that holds a file, a folder, a
 * symbolic link to each and a named pipe. It pins down that kinds are read from the entry itself
 * without following links, and that removal never goes through a link. It also covers how the
 * name-making calls report a taken name, which files readOwnFile refuses and why, and that
 * PrivateFile makes a new file only its owner can read and write. Several failures are checked
 * through errno, so the helpers must leave errno set when they fail.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/FileEntries.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::writeFile;

// A file, a link to it, a link to a folder, a folder and a pipe.
struct Entries {
    // The links point at absolute paths built by dir.file, and mkfifo with mode 0600 supplies an
    // entry that is neither a file, a folder nor a link.
    Entries() {
        writeFile(dir.file("file"), "bytes");
        fs::create_directory(dir.file("folder"));
        fs::create_symlink(dir.file("file"), dir.file("link"));
        fs::create_directory_symlink(dir.file("folder"), dir.file("folder link"));
        EXPECT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    }
    testsupport::TempDir dir;
};

TEST(FileEntries, KindsAreOfTheEntryItself) {
    Entries e;
    const std::vector<std::pair<const char*, EntryKind>> cases = {
        {"file", EntryKind::File},          {"link", EntryKind::Link},       {"folder link", EntryKind::Link},
        {"folder", EntryKind::Folder},      {"pipe", EntryKind::Other},      {"missing", EntryKind::None},
        {"missing/below", EntryKind::None}, {"file/below", EntryKind::None},
    };
    // A path below a missing entry, or below a regular file, gives None rather than an error.
    for (const auto& [name, kind] : cases) EXPECT_EQ(entryKind(e.dir.file(name)), kind) << name;
    EXPECT_TRUE(sameEntry(e.dir.file("file"), e.dir.file("file")));
    // sameEntry compares the entries themselves, so a link is not the same entry as the file it
    // points to.
    EXPECT_FALSE(sameEntry(e.dir.file("file"), e.dir.file("link")));
    EXPECT_FALSE(sameEntry(e.dir.file("file"), e.dir.file("missing")));
}

TEST(FileEntries, RemovalNeverFollowsALink) {
    Entries e;
    writeFile(e.dir.file("folder/inside"), "kept");
    // Through a link to a folder nothing inside it is reached.
    EXPECT_FALSE(removeEntry(e.dir.file("folder link/inside"), false));
    EXPECT_EQ(readFile(e.dir.file("folder/inside")), "kept");
    // The flag asks for a folder to be removed. On a link this fails with ENOTDIR because the link
    // itself is no folder, while a plain removal deletes only the link.
    EXPECT_FALSE(removeEntry(e.dir.file("folder link"), true));
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_TRUE(removeEntry(e.dir.file("folder link"), false));
    EXPECT_TRUE(removeEntry(e.dir.file("link"), false));
    EXPECT_EQ(readFile(e.dir.file("file")), "bytes");
    // A folder is no file, and only an empty one goes.
    EXPECT_FALSE(removeEntry(e.dir.file("folder"), false));
    EXPECT_EQ(errno, EISDIR);
    EXPECT_FALSE(removeEntry(e.dir.file("folder"), true));
    EXPECT_EQ(errno, ENOTEMPTY);
    EXPECT_TRUE(removeEntry(e.dir.file("folder/inside"), false));
    EXPECT_TRUE(removeEntry(e.dir.file("folder"), true));
    // A read-only file goes; a missing one, or one whose folder is gone, counts as gone.
    fs::permissions(e.dir.file("file"), fs::perms::owner_read);
    EXPECT_TRUE(removeEntry(e.dir.file("file"), false));
    EXPECT_TRUE(removeEntry(e.dir.file("file"), false));
    EXPECT_TRUE(removeEntry(e.dir.file("gone/file"), false));
    EXPECT_EQ(entryKind(e.dir.file("file")), EntryKind::None);
}

TEST(FileEntries, NewNamesTellATakenName) {
    Entries e;
    // The hard link is made to the symbolic link itself, not to its target, so the new name is a
    // Link and the same entry as link.
    EXPECT_EQ(makeHardLink(e.dir.file("link"), e.dir.file("second")), NewName::Made);
    EXPECT_EQ(entryKind(e.dir.file("second")), EntryKind::Link);
    EXPECT_TRUE(sameEntry(e.dir.file("link"), e.dir.file("second")));
    // Each way of making a name reports Taken on an existing name instead of replacing it, and a
    // missing source reports Failed.
    EXPECT_EQ(makeHardLink(e.dir.file("file"), e.dir.file("second")), NewName::Taken);
    EXPECT_EQ(makeSymbolicLink("file", e.dir.file("second")), NewName::Taken);
    EXPECT_EQ(reserveFile(e.dir.file("second")), NewName::Taken);
    EXPECT_EQ(makeHardLink(e.dir.file("missing"), e.dir.file("third")), NewName::Failed);
    EXPECT_EQ(reserveFile(e.dir.file("third")), NewName::Made);
    // reserveFile creates the file readable and writable by its owner only.
    EXPECT_EQ(fs::status(e.dir.file("third")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // Unlike the name-making calls, renameEntry replaces an existing target.
    EXPECT_TRUE(renameEntry(e.dir.file("second"), e.dir.file("third")));
    EXPECT_EQ(entryKind(e.dir.file("third")), EntryKind::Link);
    // removeName reports false once the name is gone, whereas removeEntry counts a missing entry
    // as removed.
    EXPECT_TRUE(removeName(e.dir.file("third")));
    EXPECT_FALSE(removeName(e.dir.file("third")));
    EXPECT_EQ(readFile(e.dir.file("file")), "bytes");
}

TEST(FileEntries, OwnFileIsReadOnlyWhenNoOneElseCanChangeIt) {
    Entries e;
    writeFile(e.dir.file("shared"), "bytes");
    // Adding group write makes this a file that others may change.
    fs::permissions(e.dir.file("shared"), fs::perms::group_write, fs::perm_options::add);
    using Refusal = OwnFileBytes::Refusal;
    // Each row gives the entry, the byte limit and the expected refusal. The 5-byte file passes
    // with limit 5 and is TooLarge with limit 4, so a size equal to the limit is allowed.
    const std::vector<std::tuple<const char*, std::size_t, Refusal>> cases = {
        {"file", 5, Refusal::None},         {"file", 4, Refusal::TooLarge},
        {"link", 5, Refusal::Link},         {"pipe", 5, Refusal::NotRegular},
        {"folder", 5, Refusal::NotRegular}, {"shared", 5, Refusal::OthersMayWrite},
        {"missing", 5, Refusal::System},
    };
    for (const auto& [name, limit, refusal] : cases) {
        const OwnFileBytes read = readOwnFile(e.dir.file(name), limit);
        EXPECT_EQ(read.refusal, refusal) << name;
        // On any refusal, bytes stays empty.
        EXPECT_EQ(read.bytes, refusal == Refusal::None ? "bytes" : "") << name;
    }
    // A System refusal carries the system's message for the failure as its reason.
    EXPECT_EQ(readOwnFile(e.dir.file("missing"), 5).reason, "No such file or directory");
}

TEST(FileEntries, PrivateFileIsNewAndOnlyItsOwners) {
    testsupport::TempDir dir;
    // create puts six characters between the prefix and the suffix, so the name is 4 + 6 + 4 = 14
    // characters long.
    auto file = PrivateFile::create(dir.path().string(), "log-", ".txt");
    ASSERT_NE(file, nullptr);
    const std::string name = fs::path(file->path()).filename().string();
    EXPECT_EQ(fs::path(file->path()).parent_path(), dir.path());
    EXPECT_EQ(name.size(), 4 + 6 + 4u);
    EXPECT_EQ(name.substr(0, 4), "log-");
    EXPECT_EQ(name.substr(10), ".txt");
    EXPECT_EQ(fs::status(file->path()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // Each writeSynced call appends to what is already written.
    EXPECT_TRUE(file->writeSynced("one\n"));
    EXPECT_TRUE(file->writeSynced("two\n"));
    EXPECT_EQ(readFile(file->path()), "one\ntwo\n");
    const std::string path = file->path();
    // Destroying the object keeps the file and its contents.
    file.reset();
    EXPECT_EQ(readFile(path), "one\ntwo\n");

    // A folder that does not exist gives nullptr, with errno set to ENOENT.
    EXPECT_EQ(PrivateFile::create(dir.file("missing"), "log-", ".txt"), nullptr);
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace platform
