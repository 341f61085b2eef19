/*
 * Draws the Windows player's controls with plain GDI, built on two helpers: fill paints a solid
 * rectangle as an opaque ExtTextOutW with no text, which also leaves the context's background
 * colour changed, and mix blends two colours linearly. Bevels and dividers are bands of those
 * fills, pictures are copied as top-down 32-bit bitmaps, and push buttons are composed from a
 * gradient, an outline with cut corners and a centred caption. buttonLook turns the owner-draw
 * state Windows reports into ButtonLook flags for drawPushButton.
 */
#include "player/win32/Drawing.h"

#include <algorithm>

namespace player::win32 {
namespace {

constexpr COLORREF kDark = RGB(159, 159, 159);
constexpr COLORREF kLight = RGB(255, 255, 255);
constexpr COLORREF kButtonBorder = RGB(171, 171, 171);
constexpr COLORREF kFocusBorder = RGB(48, 140, 198);
constexpr COLORREF kText = RGB(0, 0, 0);

void fill(HDC dc, int left, int top, int width, int height, COLORREF colour) {
    // Zero or negative sizes draw nothing, so callers may pass areas smaller than their borders.
    if (width <= 0 || height <= 0) return;
    const RECT r{left, top, left + width, top + height};
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

COLORREF mix(COLORREF a, COLORREF b, int part, int whole) {
    // Each channel moves part/whole of the way from a to b; whole is kept at least 1 to avoid
    // dividing by zero. Example: halfway (1 of 2) from 0 to 255 gives 0 + 255*1/2 = 127.
    auto channel = [&](int x, int y) { return x + (y - x) * part / std::max(whole, 1); };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

}  // namespace

// The dark top and left bands run the full length, and the light bands start 2 pixels in, so the
// top-right and bottom-left corners stay dark.
void drawLoweredPanel(HDC dc, const RECT& r) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    fill(dc, r.left, r.top, w, 2, kDark);
    fill(dc, r.left, r.top, 2, h, kDark);
    fill(dc, r.left + 2, r.bottom - 2, w - 2, 2, kLight);
    fill(dc, r.right - 2, r.top + 2, 2, h - 2, kLight);
}

void drawDivider(HDC dc, const RECT& r) {
    fill(dc, r.left, r.top, r.right - r.left, 1, kDark);
    fill(dc, r.left, r.top + 1, r.right - r.left, 1, kLight);
}

void drawPicture(HDC dc, int x, int y, const model::Picture& picture) {
    if (picture.empty() || !picture.pixels.data()) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    // A negative height makes the bitmap top-down, matching row 0 of the picture at the top.
    info.bmiHeader.biHeight = -picture.height;  // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;  // blue, green, red, a byte not shown
    info.bmiHeader.biCompression = BI_RGB;
    // Source and destination have the same size, so nothing is scaled.
    StretchDIBits(dc, x, y, picture.width, picture.height, 0, 0, picture.width, picture.height,
                  picture.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

void drawPushButton(HDC dc, const RECT& r, const std::wstring& caption, HFONT font, unsigned look,
                    bool hidePrefix) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return;
    fill(dc, r.left, r.top, w, h, kFaceColour);
    // A light vertical gradient inside a grey outline with cut corners.
    const bool pressed = look & ButtonPressed;
    const COLORREF top = pressed              ? RGB(221, 221, 221)
                         : (look & ButtonHot) ? RGB(255, 255, 255)
                                              : RGB(253, 253, 253);
    const COLORREF bottom = pressed ? RGB(232, 232, 232) : RGB(237, 237, 237);
    // Rows 1 to h-2 are filled with part 0 to h-3, so the first inner row is exactly `top` and the
    // last exactly `bottom`; for h = 24, 22 rows with whole 21.
    for (int y = 1; y < h - 1; ++y) fill(dc, r.left + 1, r.top + y, w - 2, 1, mix(top, bottom, y - 1, h - 3));
    const COLORREF border = (look & ButtonFocused) ? kFocusBorder : kButtonBorder;
    // Each edge stops 2 pixels short of the corners, which the pixels below fill in.
    fill(dc, r.left + 2, r.top, w - 4, 1, border);
    fill(dc, r.left + 2, r.bottom - 1, w - 4, 1, border);
    fill(dc, r.left, r.top + 2, 1, h - 4, border);
    fill(dc, r.right - 1, r.top + 2, 1, h - 4, border);
    // Halfway between the border and the face, softening the cut corners.
    const COLORREF corner = mix(border, kFaceColour, 1, 2);
    // The diagonal pixel just inside each corner gets the full border colour; the two beside it on
    // the edges get the blended colour, and the outermost corner pixel keeps the face.
    for (auto [x, y] : {std::pair{r.left + 1, r.top + 1}, std::pair{r.right - 2, r.top + 1},
                        std::pair{r.left + 1, r.bottom - 2}, std::pair{r.right - 2, r.bottom - 2}})
        SetPixel(dc, x, y, border);
    for (auto [x, y] :
         {std::pair{r.left, r.top + 1}, std::pair{r.left + 1, r.top}, std::pair{r.right - 1, r.top + 1},
          std::pair{r.right - 2, r.top}, std::pair{r.left, r.bottom - 2}, std::pair{r.left + 1, r.bottom - 1},
          std::pair{r.right - 1, r.bottom - 2}, std::pair{r.right - 2, r.bottom - 1}})
        SetPixel(dc, x, y, corner);

    RECT text = r;
    // A pressed button's caption moves 1 pixel right and down.
    if (pressed) OffsetRect(&text, 1, 1);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, (look & ButtonDisabled) ? kDark : kText);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | (hidePrefix ? DT_HIDEPREFIX : 0));
    SelectObject(dc, old);
}

unsigned buttonLook(UINT itemState) {
    unsigned look = ButtonNormal;
    if (itemState & ODS_SELECTED) look |= ButtonPressed;
    if (itemState & ODS_FOCUS) look |= ButtonFocused;
    if (itemState & ODS_DISABLED) look |= ButtonDisabled;
    return look;
}

}  // namespace player::win32
