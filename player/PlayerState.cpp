#include "player/PlayerState.h"

namespace player {

bool LaunchBusy = false;
bool ClickPlayed = false;

}  // namespace player
