/*
 * Routes each button click of the window to LaunchButton with its number, then calls
 * UseSearchWindow.
 */
#include "player/LaunchWindow.h"

#include "player/frmMenu.h"
#include "player/frmsearch.h"
#include "player/launch.h"

namespace player {

void ConnectLauncher(TfrmMenuCls& window) {
    window.onButtonClick = [&window](int n) { LaunchButton(window, n); };
    UseSearchWindow();
}

}  // namespace player
