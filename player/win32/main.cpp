// The menu player for Windows, "Autorun.exe": shows the menus packaged in its
// own file, as the Linux player does.
#include <windows.h>

#include "platform/Services.h"
#include "platform/win32/Win32Services.h"
#include "player/MenuSession.h"
#include "player/win32/MenuWindow.h"
#include "player/win32/SearchWindow.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    platform::install(platform::win32::win32Services());
    player::win32::UseSearchWindow(instance);

    player::MenuSession::InitPlayerValues();
    player::win32::MenuWindow window(instance);
    window.FormCreate();
    // A failed start has shown its messages and played the exit sound.
    if (window.ending()) return 0;
    // A default menu that could not be read leaves the window empty but shown.
    if (!IsWindowVisible(window.handle())) ShowWindow(window.handle(), SW_SHOW);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Tab, the arrow keys and the buttons' accelerator letters.
        if (IsDialogMessageW(window.handle(), &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
