// Saves that the POSIX process model lets a test break: a device that fills
// up, permission bits and links, a writer killed at each moment.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>

#include "model/MenuFormat.h"
#include "platform/WholeFiles.h"
#include "tests/model/MenuTestData.h"
#include "tests/support/TestSupport.h"

namespace {

using menutest::sampleMenu;
using menutest::writeMenuFile;
using testsupport::readFile;
using testsupport::TempDir;

// Saves a small menu first, so that a later failed save has known bytes to leave untouched. A save
// that cannot fit must then report the system's error text, leave the old file byte for byte, and
// leave no second entry in the folder.
TEST(MenuSave, WriterFailingHalfwayLeavesTheOldFileIntact) {
    TempDir dir;
    ASSERT_TRUE(writeMenuFile(sampleMenu(1, 8, 8), dir.path().string(), "m.mnf").saved);
    const std::string old = readFile(dir.file("m.mnf"));

    // The device refuses writes beyond 64 KiB: the frames do not fit.
    std::optional<testsupport::ScopedFileSizeLimit> limit(std::in_place, 64 * 1024);
    // With 4 frames of 200 by 150 the file outgrows the 64 KiB limit, so the write fails partway
    // through rather than at open.
    const auto result = writeMenuFile(sampleMenu(4, 200, 150), dir.path().string(), "m.mnf");
    // The limit is lifted before any check runs, so that readFile and the next save are not held
    // to it; the optional exists only to end the scope early.
    limit.reset();

    EXPECT_FALSE(result.saved);
    EXPECT_FALSE(result.declined);
    EXPECT_EQ(result.reason, "File too large");  // the system's words, for the publisher
    EXPECT_EQ(readFile(dir.file("m.mnf")), old);
    // A folder that does not exist fails at the first step, and the reason is again the system's
    // own text rather than a message of the model's.
    EXPECT_EQ(writeMenuFile(sampleMenu(0), dir.path().string() + "/gone", "m.mnf").reason,
              "No such file or directory");
    // Counts every entry in the folder, so any temporary file from either failed save would raise
    // the count above the one menu.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);  // no temporary file left behind
}

// The file is saved through its real path and then through a symlink to it. Each save must keep
// the narrowed 0600 mode, keep the link a link, and change only the target's contents.
TEST(MenuSave, KeepsTheFilesModeAndLinks) {
    TempDir dir;
    // With a umask of 022, a file the save creates fresh gets 0666 & ~022 = 0644. A 0644 result on
    // the existing file would therefore show that it was recreated rather than kept.
    testsupport::ScopedUmask umask(022);
    std::filesystem::create_directory(dir.file("real"));
    ASSERT_TRUE(writeMenuFile(sampleMenu(0), dir.file("real"), "private.mnf").saved);
    std::filesystem::permissions(dir.file("real/private.mnf"), std::filesystem::perms(0600));
    // The relative target resolves against the link's own folder, dir, so the link points at
    // real/private.mnf.
    std::filesystem::create_symlink("real/private.mnf", dir.file("linked.mnf"));
    auto changed = sampleMenu(1);
    for (const char* name : {"real/private.mnf", "linked.mnf"}) {
        SCOPED_TRACE(name);
        // Each save writes a different title, so the read-back proves which save reached the
        // target file.
        changed.Title = name;
        ASSERT_TRUE(writeMenuFile(changed, dir.path().string(), name).saved);
        EXPECT_EQ(testsupport::modeOf(dir.file("real/private.mnf")), 0600u);  // not widened to 0644
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file("linked.mnf")));
        model::TMenuDoc back;
        ASSERT_EQ(model::ReadMenuFile(dir.file("real/private.mnf"), back).outcome,
                  model::MenuReadOutcome::Read);
        EXPECT_EQ(back.Title, name);
    }
    // Only the target remains in its folder, so a save through the link leaves no temporary file
    // beside the target.
    EXPECT_EQ(testsupport::folderEntries(dir.file("real")), std::vector<std::string>{"private.mnf"});
    // A new menu gets what the umask allows.
    ASSERT_TRUE(writeMenuFile(changed, dir.path().string(), "new.mnf").saved);
    EXPECT_EQ(testsupport::modeOf(dir.file("new.mnf")), 0644u);
}

// A save killed at each moment: the menu is the old one or the new one, whole,
// and the next save leaves nothing behind.
platform::ReplaceStage g_killAt = platform::ReplaceStage::Created;
// Number of calls at g_killAt still allowed before the kill. It is set in the child only, so the
// parent's saves never die.
int g_killAfter = 0;

// Takes one stage report from the replace code. It raises SIGKILL when the stage matches and the
// countdown reaches zero. For Written with a count of 3, the first two Written calls take the
// counter to 2 and then 1, and the third takes it to 0 and kills.
void killHere(platform::ReplaceStage stage, std::uint64_t) {
    if (stage == g_killAt && --g_killAfter <= 0) ::raise(SIGKILL);
}

// A forked child saves a large menu over a small one and is killed at a chosen stage. The parent
// then checks that the file is wholly old or wholly new, and that one more save leaves only the
// menu file in the folder.
TEST(MenuSave, AKilledSaveLeavesAWholeMenuAndNoLeftoverAfterTheNext) {
    using Stage = platform::ReplaceStage;
    const auto oldMenu = sampleMenu(1, 16, 16);
    const auto newMenu = sampleMenu(6, 200, 150);
    TempDir reference;
    ASSERT_TRUE(writeMenuFile(newMenu, reference.path().string(), "m.mnf").saved);
    const std::string newBytes = readFile(reference.file("m.mnf"));
    // Without several blocks the third Written call might never come. The child would then finish
    // normally and fail the WIFSIGNALED check below.
    ASSERT_GT(newBytes.size(), 3u * 65536);  // written in several blocks
    // Each moment gives the stage, which call of that stage is killed, and whether the new bytes
    // are on disk by then. The new bytes are expected only after Renamed.
    const struct {
        Stage stage;
        int count;
        bool replaced;
    } moments[] = {{Stage::Created, 1, false},
                   {Stage::Written, 1, false},
                   {Stage::Written, 3, false},
                   {Stage::Synced, 1, false},
                   {Stage::Renamed, 1, true}};
    for (const auto& moment : moments) {
        SCOPED_TRACE(testing::Message() << int(moment.stage) << " #" << moment.count);
        TempDir dir;
        ASSERT_TRUE(writeMenuFile(oldMenu, dir.path().string(), "m.mnf").saved);
        const std::string oldBytes = readFile(dir.file("m.mnf"));
        // Forking confines SIGKILL to the child, while the parent stays alive to inspect the
        // folder the child left.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_killAt = moment.stage;
            g_killAfter = moment.count;
            platform::setReplaceStageHook(killHere);
            // If the hook never fires, the child reaches _exit. _exit skips the child's copy of
            // the test framework's exit handling, and the parent then fails on the signal check.
            writeMenuFile(newMenu, dir.path().string(), "m.mnf");
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_EQ(readFile(dir.file("m.mnf")), moment.replaced ? newBytes : oldBytes);
        // This save must succeed despite whatever the killed one left. Passing the folder-entry
        // check means it also removes that leftover.
        ASSERT_TRUE(writeMenuFile(oldMenu, dir.path().string(), "m.mnf").saved);
        EXPECT_EQ(testsupport::folderEntries(dir.path()), std::vector<std::string>{"m.mnf"});
    }
}

}  // namespace
