// The player's About window, opened (not modally) from the menu's context
// menu: the product, its version and maker, and "&Close".
#pragma once

#include <windows.h>

namespace player::win32 {

// Creates and shows the window; it frees itself when closed.
void ShowAboutWindow(HINSTANCE instance, HWND owner, HFONT font);

}  // namespace player::win32
