// Program-wide state of the player that the window and the launcher share.
#pragma once

namespace player {

// Message switches read from "err.txt" at start-up (on unless it says
// otherwise); the launcher reads them before its optional messages.
extern bool ShowNotFoundMsg;
extern bool ShowNoViewerMsg;

// Set while a button's command is carried out; clicks meanwhile are ignored.
extern bool LaunchBusy;

}  // namespace player
