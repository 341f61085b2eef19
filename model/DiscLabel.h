// The volume label a disc folder gets when the publisher names none.
#pragma once

#include <string>

namespace model {

// The label of the disc in `folder`: the title of the default menu of the
// application "Autorun.inf" names (its package, read as the player reads it),
// else the folder's name; always through platform::VolumeLabel, "DISC" when
// empty.
std::string DefaultVolumeLabel(const std::string& folder);

}  // namespace model
