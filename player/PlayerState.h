// The state of a running player that its menu window and the launcher share.
// The menu session owns it and hands it to the launcher as its host.
#pragma once

namespace player {

struct PlayerState {
    // Message switches read from "err.txt" at start-up (on unless it says
    // otherwise); the launcher reads them before its optional messages.
    bool ShowNotFoundMsg = true;
    bool ShowNoViewerMsg = true;

    // Set while a button's command is carried out; clicks meanwhile are
    // ignored.
    bool LaunchBusy = false;
};

}  // namespace player
