// Connects the launcher to the player's window: the window is the launcher's
// host, and a click on a menu button runs LaunchButton.
#pragma once

namespace player {

class TfrmMenuCls;

void ConnectLauncher(TfrmMenuCls& window);

}  // namespace player
