// The search window of the Windows player: the folder the drive-wide walk is
// searching, and "&Cancel" (TargetSearch.h).
#pragma once

#include <windows.h>

namespace player::win32 {

// Makes the target search show this window.
void UseSearchWindow(HINSTANCE instance);

}  // namespace player::win32
