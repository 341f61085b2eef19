// Where the desktop's special folders are, as a plain function of the
// environment, so both the per-user and the system-wide (root) answers are
// tested on any machine.
#pragma once

#include <map>
#include <string>

#include "platform/Services.h"

namespace platform {

// The variables the folders are derived from. A variable that is missing,
// empty or not an absolute path counts as unset, as the XDG rules say.
struct Environment {
    std::map<std::string, std::string> variables;

    // The variable's value, or empty when it counts as unset.
    std::string path(const std::string& name) const;
};

// The folder's path without a trailing "/"; empty when it cannot be found.
// `root` chooses the system-wide folders for Applications, DataHome and
// ProgramFiles. Desktop and Documents come from the user's
// $XDG_CONFIG_HOME/user-dirs.dirs, read afresh on every call.
std::string specialFolderPath(SpecialFolder folder, const Environment& env, bool root);

// One entry ("DESKTOP", "DOCUMENTS"...) of a user-dirs.dirs text: the value
// of XDG_<key>_DIR with "$HOME" expanded; empty when the text has none or it
// is neither absolute nor under "$HOME".
std::string userDirEntry(const std::string& text, const std::string& key, const std::string& home);

}  // namespace platform
