/*
 * Namespace-level flags named like PlayerState's members, with its starting values.
 */
#include "player/PlayerState.h"

namespace player {

bool ShowNotFoundMsg = true;
bool ShowNoViewerMsg = true;
bool LaunchBusy = false;

}  // namespace player
