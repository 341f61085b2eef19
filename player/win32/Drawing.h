// How the Windows player draws its controls: in the colours and shapes of
// the Linux player's window (its toolkit's light style), so one disc looks
// the same on both desktops. Plain GDI on a device context.
#pragma once

#include <windows.h>

#include <string>

#include "model/MenuType.h"

namespace player::win32 {

// The face of the menu window and its controls.
inline constexpr COLORREF kFaceColour = RGB(239, 239, 239);

// A panel with a lowered double bevel, 2 pixels wide, around `outer`.
void drawLoweredPanel(HDC dc, const RECT& outer);

// A divider: a dark line along the top of `area` and a light one below it.
void drawDivider(HDC dc, const RECT& area);

// A picture at (x, y), one screen pixel per picture pixel, the fourth byte
// of each pixel ignored.
void drawPicture(HDC dc, int x, int y, const model::Picture& picture);

enum ButtonLook : unsigned {
    ButtonNormal = 0,
    ButtonPressed = 1,
    ButtonFocused = 2,
    ButtonHot = 4,
    ButtonDisabled = 8
};

// The look of an owner-drawn button in the state Windows reports.
unsigned buttonLook(UINT itemState);

// A push button with its caption ("&" marks the accelerator, underlined
// unless `hidePrefix`) centred in `area`.
void drawPushButton(HDC dc, const RECT& area, const std::wstring& caption, HFONT font, unsigned look,
                    bool hidePrefix);

}  // namespace player::win32
