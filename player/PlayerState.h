// Program-wide flags of the player's launcher, shared with the window's sounds.
#pragma once

namespace player {

// Set while a button's command is carried out; clicks meanwhile are ignored.
extern bool LaunchBusy;
// Cleared when a launch starts; the click sound plays at most once a launch.
extern bool ClickPlayed;

}  // namespace player
