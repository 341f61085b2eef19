/*
 * Shows a small window while the target search walks the drives, naming the folder being searched,
 * with a Cancel button. UseSearchWindow creates the shared font, brush and window class once, then
 * registers a maker that builds a new SearchWindow for each search. The SearchWindow object keeps
 * its SearchProgress pointer in the window's user data, and the Cancel click sets SearchCancelled
 * on it so the walk can stop. The window is created when the walk asks for progress and destroyed
 * with the SearchWindow.
 */
#include "player/win32/SearchWindow.h"

#include <memory>

#include "platform/win32/Win32Services.h"
#include "player/TargetSearch.h"
#include "player/win32/Drawing.h"

namespace player::win32 {
namespace {

constexpr wchar_t kClassName[] = L"LorikeetSearch";
constexpr int kCommand1 = 1;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION;  // no border icons, no close box
// A tool window stays off the taskbar, matching a popup that only reports progress.
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;

HINSTANCE g_instance = nullptr;
HFONT g_font = nullptr;
HBRUSH g_face = nullptr;

LRESULT CALLBACK searchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CTLCOLORSTATIC:
            SetBkColor(reinterpret_cast<HDC>(wParam), kFaceColour);
            // The returned face brush paints the label's background, and SetBkColor makes the text
            // background match it.
            return reinterpret_cast<LRESULT>(g_face);
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            wchar_t text[64] = {};
            // Captions longer than 63 characters are cut off for drawing.
            GetWindowTextW(item.hwndItem, text, 64);
            drawPushButton(item.hDC, item.rcItem, text, g_font, buttonLook(item.itemState),
                           (item.itemState & ODS_NOACCEL) != 0);
            return TRUE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == kCommand1 && HIWORD(wParam) == BN_CLICKED) {
                // Command1_Click: the walk stops at its next folder.
                HWND button = reinterpret_cast<HWND>(lParam);
                // The button is disabled at once so repeated clicks do nothing more while the walk
                // finishes its current folder.
                EnableWindow(button, FALSE);
                SetWindowTextW(button, L"Wait...");
                // User data is null until the constructor stores its pointer, and then a click
                // sets nothing.
                if (auto* progress =
                        reinterpret_cast<SearchProgress*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
                    progress->SearchCancelled = true;
            }
            return 0;
        case WM_CLOSE:
            // Close requests are swallowed, so the window goes away only when its SearchWindow is
            // destroyed.
            return 0;  // only the walk closes it
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

// TfrmSearchCls: " Target not found... searching:", at (180, 173) of the
// screen, client 466 x 58, lblDir and "&Cancel".
class SearchWindow final : public SearchProgress {
public:
    SearchWindow() {
        // The client area is 466 x 58, and the outer size adds the caption that kStyle implies.
        RECT outer{0, 0, 466, 58};
        AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
        m_window = CreateWindowExW(kExStyle, kClassName, L" Target not found... searching:", kStyle, 180, 173,
                                   outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                                   g_instance, nullptr);
        // Cancel reaches the walk through the window it made.
        SetWindowLongPtrW(m_window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(static_cast<SearchProgress*>(this)));
        m_lblDir = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX,
                                   8, 8, 450, 13, m_window, nullptr, g_instance, nullptr);
        HWND command1 = CreateWindowExW(
            0, L"BUTTON", L"&Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 357, 27, 101, 26,
            m_window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCommand1)), g_instance, nullptr);
        SendMessageW(m_lblDir, WM_SETFONT, reinterpret_cast<WPARAM>(g_font), FALSE);
        SendMessageW(command1, WM_SETFONT, reinterpret_cast<WPARAM>(g_font), FALSE);
        // Shown without taking focus, and painted at once instead of waiting for the message loop.
        ShowWindow(m_window, SW_SHOWNOACTIVATE);
        UpdateWindow(m_window);
    }
    ~SearchWindow() override {
        if (m_window) DestroyWindow(m_window);
    }
    void showFolder(const std::string& realFolder) override {
        // Each folder the walk enters replaces the label's text, converted to the platform's path
        // form.
        SetWindowTextW(m_lblDir, platform::win32::nativePath(realFolder).c_str());
    }

private:
    HWND m_window = nullptr;
    HWND m_lblDir = nullptr;
};

}  // namespace

void UseSearchWindow(HINSTANCE instance) {
    g_instance = instance;
    // The font, brush and class are made only on the first call; later calls just update the
    // instance and set the maker again.
    if (!g_face) {
        g_font =
            CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
        g_face = CreateSolidBrush(kFaceColour);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = searchProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // The same brush serves as the class background and as the static label's background in
        // searchProc.
        wc.hbrBackground = g_face;
        wc.lpszClassName = kClassName;
        RegisterClassExW(&wc);
    }
    SetSearchProgressMaker(
        []() -> std::unique_ptr<SearchProgress> { return std::make_unique<SearchWindow>(); });
}

}  // namespace player::win32
