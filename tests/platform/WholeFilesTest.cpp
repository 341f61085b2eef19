#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/linux/WholeFiles.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::writeFile;

std::size_t entries(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(WholeFiles, ReplaceAndCopyKeepModes) {
    testsupport::TempDir dir;
    EXPECT_EQ(replaceFile(dir.file("a"), "new", 0750), "");
    EXPECT_EQ(readFile(dir.file("a")), "new");
    EXPECT_EQ(fs::status(dir.file("a")).permissions(), static_cast<fs::perms>(0750));
    EXPECT_EQ(copyFileReplacing(dir.file("a"), dir.file("b")), "");
    EXPECT_EQ(readFile(dir.file("b")), "new");
    EXPECT_EQ(fs::status(dir.file("b")).permissions(), static_cast<fs::perms>(0750));
    // Onto itself, and onto itself by another name: nothing is truncated.
    fs::create_hard_link(dir.file("a"), dir.file("c"));
    EXPECT_EQ(copyFileReplacing(dir.file("a"), dir.file("a")), "");
    EXPECT_EQ(copyFileReplacing(dir.file("a"), dir.file("c")), "");
    EXPECT_EQ(readFile(dir.file("a")), "new");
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
        testsupport::ScopedFileSizeLimit limit(4096);
        replaced = replaceFile(dir.file("old"), std::string(8192, 'n'), 0644);
        copied = copyFileReplacing(dir.file("big"), dir.file("old"));
    }
    EXPECT_EQ(replaced, "File too large");
    EXPECT_EQ(copied, "File too large");
    EXPECT_EQ(readFile(dir.file("old")), "old bytes");
    EXPECT_EQ(entries(dir.path()), 2u);  // no temporary file left
}

TEST(WholeFiles, MakeFoldersRecordsWhatItMade) {
    testsupport::TempDir dir;
    std::vector<std::string> made;
    EXPECT_TRUE(makeFolders(dir.file("a/b/c"), &made));
    EXPECT_EQ(made, (std::vector<std::string>{dir.file("a"), dir.file("a/b"), dir.file("a/b/c")}));
    made.clear();
    EXPECT_TRUE(makeFolders(dir.file("a/b"), &made));
    EXPECT_TRUE(made.empty());
    writeFile(dir.file("f"), "");
    std::string error;
    EXPECT_FALSE(makeFolders(dir.file("f/g"), &made, &error));
    EXPECT_EQ(error, "Not a directory");
}

}  // namespace
}  // namespace platform
