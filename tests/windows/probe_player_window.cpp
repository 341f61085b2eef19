// Reads back the Windows player's windows for the tests under Wine.
//
//   probe_player_window.exe menu      the menu window: its caption, its outer
//                                     and client rectangles on the screen,
//                                     and each shown button's number, text and
//                                     rectangle in the client area, and
//                                     "ready 1" once it takes clicks (enabled,
//                                     its thread answering messages), else
//                                     "ready 0"
//   probe_player_window.exe message   the message box on screen: its caption
//                                     and text; it is then answered with OK
//
// One fact a line. The exit code is 1 when there is no such window.
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/win32/Wide.h"

namespace {

using platform::win32::narrow;

std::string textOf(HWND window) {
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    std::string out = narrow(text);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = '|';
    return out;
}

void printRect(const char* what, const RECT& r) {
    std::printf("%s %ld %ld %ld %ld\n", what, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

int probeMenu() {
    HWND menu = FindWindowW(L"LorikeetMenu", nullptr);
    if (!menu || !IsWindowVisible(menu)) return 1;
    std::printf("caption %s\n", textOf(menu).c_str());
    RECT outer{}, client{};
    GetWindowRect(menu, &outer);
    GetClientRect(menu, &client);
    POINT origin{0, 0};
    ClientToScreen(menu, &origin);
    printRect("window", outer);
    printRect("client", {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
    // A click on a disabled window is dropped, and so is one that arrives
    // while a closing message box still holds the thread.
    DWORD_PTR answer = 0;
    const bool answering =
        SendMessageTimeoutW(menu, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 500, &answer) != 0;
    std::printf("ready %d\n", IsWindowEnabled(menu) && answering ? 1 : 0);
    for (int n = 1; n <= 20; ++n) {
        HWND button = GetDlgItem(menu, 1000 + n);
        if (!button || !IsWindowVisible(button)) continue;
        RECT r{};
        GetWindowRect(button, &r);
        MapWindowPoints(nullptr, menu, reinterpret_cast<POINT*>(&r), 2);
        std::printf("button %d %ld %ld %ld %ld %s\n", n, r.left, r.top, r.right - r.left, r.bottom - r.top,
                    textOf(button).c_str());
    }
    return 0;
}

int probeMessage() {
    HWND box = FindWindowW(L"#32770", nullptr);
    if (!box || !IsWindowVisible(box)) return 1;
    std::printf("caption %s\n", textOf(box).c_str());
    // The box's text is its static control 0xFFFF.
    std::printf("text %s\n", textOf(GetDlgItem(box, 0xFFFF)).c_str());
    std::fflush(stdout);
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring what = argc > 1 ? argv[1] : L"menu";
    return what == L"message" ? probeMessage() : probeMenu();
}
