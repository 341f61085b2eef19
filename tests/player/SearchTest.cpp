// The target search where only Linux or Qt can show it: file systems mounted
// below the drive, links to folders, and the search window. Its stages and
// the walk's rules: TargetSearchTest.cpp.
#include <sys/mount.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <cstring>

#include "player/DiscPath.h"
#include "player/frmsearch.h"
#include "tests/player/LauncherFixture.h"

namespace {

using player::FindTarget;
using player::SearchTree;

class SearchTest : public LauncherTest {
protected:
    SearchTest() { player::UseSearchWindow(); }
    ~SearchTest() override { player::SetSearchProgressMaker(nullptr); }
};

// Another file system mounted below the drive (here a small one in memory) is
// not the drive: the walk passes it over.
TEST_F(SearchTest, TheWalkStaysOnItsFileSystem) {
    put("a/file.txt");
    const std::string mounted = root + "/a/mounted";
    std::filesystem::create_directories(mounted);
    if (::mount("lorikeet-test", mounted.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "mounting needs root: " << std::strerror(errno);
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount(at.c_str()); }
    } unmount{mounted};
    put("a/mounted/deep/target.txt");
    put("b/c/other.txt");
    EXPECT_EQ(SearchTree("target.txt", false, "D:\\"), "-1");
    EXPECT_EQ(SearchTree("other.txt", false, "D:\\"), "D:\\b\\c\\other.txt");
    // Started inside it, the walk is on that file system.
    EXPECT_EQ(SearchTree("target.txt", false, "D:\\a\\mounted\\"), "D:\\a\\mounted\\deep\\target.txt");
}

TEST_F(SearchTest, LinksToFoldersAreNotFollowed) {
    put("a/file.txt");
    std::filesystem::create_directory_symlink(disc.path(), disc.path() / "a" / "loop");
    EXPECT_EQ(SearchTree("missing.txt", false, "D:\\"), "-1");
}

// A disc of `count` folders in all, the root and the player's folder included.
void makeFolders(const std::filesystem::path& root, int count) {
    for (int i = 1; i <= count - 2; ++i) {
        std::string name = "f";
        name += std::to_string(i);
        std::filesystem::create_directory(root / name);
    }
}

player::TfrmSearchCls* searchWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmSearch" && w->isVisible()) return static_cast<player::TfrmSearchCls*>(w);
    return nullptr;
}

TEST_F(SearchTest, WindowAppearsAtTheTwentyFirstFolderAndCancelReturnsTheBareName) {
    makeFolders(disc.path(), 30);
    int calls = 0, firstSeen = 0;
    QString caption, label, cancelText;
    QRect geometry;
    bool cancelEnabled = true;
    rec->onProcessEvents([&] {
        ++calls;
        auto* w = searchWindow();
        if (w && firstSeen && calls == firstSeen + 1) label = w->lblDir->text();
        if (!w || firstSeen) return;
        firstSeen = calls;
        caption = w->windowTitle();
        geometry = w->geometry();
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        cancelText = w->Command1->text();
        cancelEnabled = w->Command1->isEnabled();
    });
    EXPECT_EQ(SearchTree("guide.pdf", true, "D:\\"), "guide.pdf");
    EXPECT_EQ(firstSeen, 21);  // one event pass per folder, the window at the 21st
    EXPECT_EQ(caption, " Target not found... searching:");
    EXPECT_EQ(geometry, QRect(180, 173, 466, 58));
    EXPECT_EQ(cancelText, "Wait...");
    EXPECT_FALSE(cancelEnabled);
    EXPECT_TRUE(label.startsWith(QString::fromStdString(root + "/f"))) << label.toStdString();
    EXPECT_EQ(searchWindow(), nullptr);  // closed when the walk returns
    EXPECT_EQ(calls, 22);                // the walk stopped at the next folder
}

TEST_F(SearchTest, NoWindowForTwentyFoldersOrWithoutProgress) {
    makeFolders(disc.path(), 20);
    bool seen = false;
    rec->onProcessEvents([&] { seen = seen || searchWindow(); });
    EXPECT_EQ(SearchTree("guide.pdf", true, "D:\\"), "-1");
    makeFolders(disc.path(), 40);
    EXPECT_EQ(SearchTree("guide.pdf", false, "D:\\"), "-1");
    EXPECT_FALSE(seen);
}

TEST_F(SearchTest, CancelledDriveWalkHandsTheBareNameToTheLauncher) {
    makeFolders(disc.path(), 30);
    rec->onProcessEvents([&] {
        if (auto* w = searchWindow()) w->Command1_Click();
    });
    EXPECT_EQ(FindTarget("C:\\Work\\Guide.pdf"), "guide.pdf");
}

}  // namespace
