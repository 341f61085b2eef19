// The iso subcommand of lorikeet-menu:
//
//   iso -o DISC.iso FOLDER [--label TEXT]
//       writes the disc image of FOLDER (platform/DiscImage.h): Joliet and Rock Ridge,
//       labelled with TEXT or the default menu's title, reduced to what the
//       format allows. What the image cannot hold as it is goes to `err`,
//       one line a name; on a terminal the progress goes there too.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace lorikeet_tools {

extern const char* const kIsoUsage;

// `errIsTerminal`: `err` is a terminal a person watches (the caller asks the
// platform), which gets the progress as percent steps; a log does not.
int IsoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               bool errIsTerminal);
// As above for a log.
int IsoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lorikeet_tools
