// The dump subcommand of lorikeet-menu:
//
//   dump [--png FOLDER] MENU
//       prints every field of a menu file, every button and each frame's
//       size, storage and source; with --png also writes each frame as
//       FOLDER/frame-NNN.png. Exits 1 with a line naming the fault when the
//       file cannot be read completely.
//   dump [--png FOLDER] APP [MEMBER]
//       the same for every menu packed in an autorun application, in package
//       order, each one's frames in FOLDER/<member>/; or for the one named
//       MEMBER (matched without regard to letter case, as the player does),
//       its frames in FOLDER.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "model/MenuType.h"

namespace lorikeet_tools {

extern const char* const kDumpUsage;

int DumpCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// A PNG file of a frame: 8-bit RGB, the fourth byte of each pixel left out
// (pictures are shown opaque). False when the file could not be written.
bool WriteFramePng(const model::Picture& picture, const std::string& path);

}  // namespace lorikeet_tools
