// The Windows player's search window: it comes with the drive-wide walk, and
// its Cancel ends that walk with the bare name.
#include <windows.h>

#include <filesystem>
#include <string>

#include "player/TargetSearch.h"
#include "player/win32/SearchWindow.h"
#include "tests/player/LauncherFixture.h"

namespace {

class SearchWindowTest : public LauncherTest {
protected:
    // Every search walk in these tests gets the window; the destructor clears the progress maker
    // so that later tests run without it.
    SearchWindowTest() { player::win32::UseSearchWindow(GetModuleHandleW(nullptr)); }
    ~SearchWindowTest() override { player::SetSearchProgressMaker(nullptr); }
};

TEST_F(SearchWindowTest, CancelEndsTheWalkWithTheBareName) {
    for (int i = 1; i <= 28; ++i) std::filesystem::create_directory(disc.path() / ("f" + std::to_string(i)));
    std::wstring caption, cancelText;
    bool cancelEnabled = true;
    // Called while events are processed during the walk. It acts only once, the first time the
    // window exists: it reads the caption, clicks control 1, and then reads that control's new
    // text and state.
    rec->onProcessEvents([&] {
        HWND window = FindWindowW(L"LorikeetSearch", nullptr);
        if (!window || !caption.empty()) return;
        wchar_t text[64] = {};
        GetWindowTextW(window, text, 64);
        caption = text;
        HWND command1 = GetDlgItem(window, 1);
        SendMessageW(command1, BM_CLICK, 0, 0);
        GetWindowTextW(command1, text, 64);
        cancelText = text;
        cancelEnabled = IsWindowEnabled(command1) != FALSE;
    });
    // Once cancelled, the search gives back the bare name it was given.
    EXPECT_EQ(player::SearchTree("guide.pdf", true, "D:\\"), "guide.pdf");
    EXPECT_EQ(caption, L" Target not found... searching:");
    // After the click, the Cancel button reads "Wait..." and is disabled.
    EXPECT_EQ(cancelText, L"Wait...");
    EXPECT_FALSE(cancelEnabled);
    EXPECT_EQ(FindWindowW(L"LorikeetSearch", nullptr), nullptr);  // closed when the walk returns
}

}  // namespace
