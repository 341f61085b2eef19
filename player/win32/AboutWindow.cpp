/*
 * Builds and shows a non-modal About window whose state (the caller's font, a bold title font made
 * here and the version line) lives in an About record stored in the window's user data.
 * ShowAboutWindow registers the class once, allocates the record, creates the window and its
 * owner-drawn Close button, then stores the record; aboutProc paints the texts, draws the button
 * through drawPushButton, and on WM_NCDESTROY frees the record and the bold font.
 */
#include "player/win32/AboutWindow.h"

#include <string>

#include "model/AnsiText.h"
#include "model/mdlfilebin.h"
#include "platform/Services.h"
#include "platform/win32/Wide.h"
#include "player/win32/Drawing.h"

namespace player::win32 {
namespace {

constexpr wchar_t kClassName[] = L"LorikeetAbout";
constexpr int kCloseId = 1;
constexpr int kWidth = 240, kHeight = 112;

struct About {
    HFONT font = nullptr;
    HFONT big = nullptr;
    std::wstring details;
};

LRESULT CALLBACK aboutProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null for messages that arrive before SetWindowLongPtrW stores the record and after
    // WM_NCDESTROY clears it, hence the checks below.
    auto* about = reinterpret_cast<About*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window, &ps);
            if (about) {
                SetBkMode(dc, TRANSPARENT);
                // The previous font is kept so the device context is restored before EndPaint.
                HGDIOBJ old = SelectObject(dc, about->big);
                TextOutW(dc, 12, 10, L"Lorikeet", 8);
                SelectObject(dc, about->font);
                TextOutW(dc, 12, 38, about->details.c_str(), static_cast<int>(about->details.size()));
                TextOutW(dc, 12, 54, L"Lorikeet Software", 17);
                SelectObject(dc, old);
            }
            EndPaint(window, &ps);
            return 0;
        }
        case WM_DRAWITEM: {
            // Only the owner-drawn Close button sends this; its state becomes a look through
            // buttonLook, and ODS_NOACCEL hides the "&" underline.
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            drawPushButton(item.hDC, item.rcItem, L"&Close", about ? about->font : nullptr,
                           buttonLook(item.itemState), (item.itemState & ODS_NOACCEL) != 0);
            return TRUE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == kCloseId || LOWORD(wParam) == IDCANCEL) DestroyWindow(window);
            return 0;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_NCDESTROY:
            if (about) {
                // Only the bold font is deleted; `font` belongs to the caller and outlives this
                // window.
                DeleteObject(about->big);
                delete about;
            }
            // Cleared so any later message finds no record and cannot free it twice.
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void ShowAboutWindow(HINSTANCE instance, HWND owner, HFONT font) {
    // The static runs the lambda once per process, so the class is registered with the first
    // call's instance; a failed registration surfaces as CreateWindowExW failing below.
    static const bool registered = [instance] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = aboutProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = CreateSolidBrush(kFaceColour);
        wc.lpszClassName = kClassName;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
    auto* about = new About;
    about->font = font;
    // A negative height asks for a character height of 18 logical units.
    about->big = CreateFontW(-18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
    // With an empty version the line reads just "Menu player"; otherwise the version follows after
    // a space.
    const std::string version = model::GetFileVersionText(platform::systemInfo().programFile(), 1).text;
    about->details = platform::win32::widen(
        model::AnsiToUtf8("Menu player" + (version.empty() ? std::string() : " " + version)));
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_POPUP;
    // The 240 by 112 client area is grown by the caption and frame, so the client is exactly
    // kWidth by kHeight, which the button position relies on.
    RECT outer{0, 0, kWidth, kHeight};
    AdjustWindowRectEx(&outer, style, FALSE, WS_EX_DLGMODALFRAME);
    RECT ownerRect{};
    GetWindowRect(owner, &ownerRect);
    HWND window = CreateWindowExW(WS_EX_DLGMODALFRAME, kClassName, L"About", style, ownerRect.left + 20,
                                  ownerRect.top + 20, outer.right - outer.left, outer.bottom - outer.top,
                                  owner, nullptr, instance, nullptr);
    // Nothing owns the record yet, so it and its font are freed here.
    if (!window) {
        DeleteObject(about->big);
        delete about;
        return;
    }
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(about));
    // At client (153, 78), 75 by 24, leaving 12 pixels to the right and 10 below; its id kCloseId
    // is what WM_COMMAND checks.
    CreateWindowExW(0, L"BUTTON", L"&Close", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, kWidth - 87,
                    kHeight - 34, 75, 24, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCloseId)),
                    instance, nullptr);
    ShowWindow(window, SW_SHOW);
}

}  // namespace player::win32
