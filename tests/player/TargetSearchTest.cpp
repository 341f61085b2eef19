// The target search on temporary trees: its five stages, the walk's rules
// and the window it asks its player for.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "player/TargetSearch.h"
#include "tests/player/LauncherFixture.h"

namespace {

using player::FindTarget;
using player::SearchTree;

class TargetSearchTest : public LauncherTest {
protected:
    ~TargetSearchTest() override { player::SetSearchProgressMaker(nullptr); }
};

TEST_F(TargetSearchTest, MenuBuiltElsewhereFindsTheFileFromTheDiscRoot) {
    put("docs/guide.pdf");
    EXPECT_EQ(FindTarget("C:\\Work\\CD\\Docs\\Guide.pdf"), "D:\\docs\\guide.pdf");
}

TEST_F(TargetSearchTest, ThePlayersOwnFolderComesFirst) {
    put("docs/guide.pdf");
    put("Menus/guide.pdf");
    EXPECT_EQ(FindTarget("C:\\Work\\CD\\Docs\\Guide.pdf"), "D:\\Menus\\guide.pdf");
}

TEST_F(TargetSearchTest, FoldersHoldingTheTargetDeepestFirst) {
    put("a/f.pdf");
    EXPECT_EQ(FindTarget("D:\\a\\b\\F.pdf"), "D:\\a\\f.pdf");
}

TEST_F(TargetSearchTest, WalksBelowThePlayerThenTheWholeDrive) {
    put("Menus/x/y/Deep.PDF");
    put("other/z/Far.txt");
    put("Menus/Hidden/.far.txt");
    EXPECT_EQ(FindTarget("C:\\nowhere\\deep.pdf"), "D:\\Menus\\x\\y\\Deep.PDF");
    EXPECT_EQ(FindTarget("C:\\nowhere\\FAR.TXT"), "D:\\other\\z\\Far.txt");
    EXPECT_EQ(FindTarget("C:\\nowhere\\none.txt"), "C:\\nowhere\\none.txt");
}

// Off a disc (a folder on the hard disk, where "the drive" is the system's
// root) the whole-drive walk is not made: the walk below the player's folder
// has been made already.
TEST_F(TargetSearchTest, OnlyRemovableMediaAreWalkedWhole) {
    put("Menus/x/Near.txt");
    put("other/z/Far.txt");
    rec->setRemovableMedia(false);
    EXPECT_EQ(FindTarget("C:\\nowhere\\near.txt"), "D:\\Menus\\x\\Near.txt");
    EXPECT_EQ(FindTarget("C:\\nowhere\\far.txt"), "C:\\nowhere\\far.txt");
}

TEST_F(TargetSearchTest, WalkRules) {
    put("b/c/target.txt");
    put("a/target.txt/inside");  // a folder of that name is a hit too
    put(".hidden/other.txt");
    put("x/.dot/other.txt");
    put(".git/deep/other.txt");
    EXPECT_EQ(SearchTree("target.txt", false, "D:\\"), "D:\\a\\target.txt");  // nearest first
    EXPECT_EQ(SearchTree("c", false, "D:\\"), "D:\\b\\c");
    EXPECT_EQ(SearchTree("other.txt", false, "D:\\"), "-1");
    EXPECT_EQ(SearchTree("target.txt", false, "D:\\B\\"), "D:\\B\\c\\target.txt");
    // Roots holding "\\" or "\." give no entries, and the walk still ends.
    EXPECT_EQ(SearchTree("other.txt", false, "D:\\.hidden\\"), "-1");
    EXPECT_EQ(SearchTree("target.txt", false, "D:\\\\b\\"), "-1");
}

// What the walk tells the window its player made.
std::vector<std::string> g_progress;
// Whether the window's Cancel is pressed at the first folder it shows.
bool g_cancelAtFirstFolder = false;

class RecordingProgress final : public player::SearchProgress {
public:
    RecordingProgress() { g_progress.push_back("made"); }
    ~RecordingProgress() override { g_progress.push_back("dropped"); }
    void showFolder(const std::string& realFolder) override {
        g_progress.push_back(realFolder);
        if (g_cancelAtFirstFolder) SearchCancelled = true;
    }
};

TEST_F(TargetSearchTest, TheWindowComesAtTheTwentyFirstFolderOfADriveWideWalk) {
    for (int i = 1; i <= 28; ++i) std::filesystem::create_directory(disc.path() / ("f" + std::to_string(i)));
    player::SetSearchProgressMaker(
        []() -> std::unique_ptr<player::SearchProgress> { return std::make_unique<RecordingProgress>(); });
    int passes = 0;
    rec->onProcessEvents([&] { ++passes; });
    g_progress.clear();
    // 30 folders: the root, Menus and f1 to f28.
    EXPECT_EQ(SearchTree("guide.pdf", true, "D:\\"), "-1");
    ASSERT_EQ(g_progress.size(), 12u);  // made, the 21st to the 30th folder, dropped
    EXPECT_EQ(g_progress.front(), "made");
    EXPECT_EQ(g_progress.back(), "dropped");
    for (std::size_t i = 1; i + 1 < g_progress.size(); ++i) {
        EXPECT_EQ(g_progress[i].rfind(root + "/", 0), 0u) << g_progress[i];
        EXPECT_EQ(g_progress[i].back(), '/') << g_progress[i];
    }
    EXPECT_EQ(passes, 31);  // one event pass per folder, and one as the window appears
    g_progress.clear();
    EXPECT_EQ(SearchTree("guide.pdf", false, "D:\\"), "-1");
    EXPECT_TRUE(g_progress.empty());
}

// Cancel stops the walk whose window it is, at the next folder, with the bare
// name; the next walk has a window of its own and runs to its end.
TEST_F(TargetSearchTest, CancelStopsOnlyTheWalkOfItsWindow) {
    for (int i = 1; i <= 28; ++i) std::filesystem::create_directory(disc.path() / ("f" + std::to_string(i)));
    player::SetSearchProgressMaker(
        []() -> std::unique_ptr<player::SearchProgress> { return std::make_unique<RecordingProgress>(); });
    g_progress.clear();
    g_cancelAtFirstFolder = true;
    EXPECT_EQ(SearchTree("guide.pdf", true, "D:\\"), "guide.pdf");
    g_cancelAtFirstFolder = false;
    EXPECT_EQ(g_progress.size(), 3u);  // made, the 21st folder, dropped
    g_progress.clear();
    EXPECT_EQ(SearchTree("guide.pdf", true, "D:\\"), "-1");
    EXPECT_EQ(g_progress.size(), 12u);
}

}  // namespace
