#include "player/LaunchWindow.h"

#include "player/frmMenu.h"
#include "player/launch.h"

namespace player {

void ConnectLauncher(TfrmMenuCls& window) {
    window.onButtonClick = [&window](int n) { LaunchButton(window, n); };
}

}  // namespace player
