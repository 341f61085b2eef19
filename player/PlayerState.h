// Program-wide state of the player that the window and the launcher share.
#pragma once

namespace player {

// Message switches read from "err.txt" at start-up (on unless it says
// otherwise); the launcher reads them before its optional messages.
extern bool ShowNotFoundMsg;
extern bool ShowNoViewerMsg;

// The launcher's guard against being entered again while a click runs.
extern bool LaunchBusy;
// Set once the click sound of the running click has played, so a click plays
// it only once; the launcher clears it when a click starts.
extern bool ClickPlayed;

}  // namespace player
