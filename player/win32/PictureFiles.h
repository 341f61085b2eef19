// Picture files (BMP, JPEG, PNG, GIF) as frames, through GDI+, for the
// frames a menu keeps as picture files beside the player.
#pragma once

#include <optional>
#include <string>

#include "model/MenuType.h"

namespace player::win32 {

// The picture in the frames' form (the fourth byte 0, as frames carry it);
// nullopt when the file cannot be read as a picture or is larger than a
// frame may be.
std::optional<model::Picture> loadPictureFile(const std::string& path);

}  // namespace player::win32
