// Files written whole or not at all: the bytes go to a temporary file beside
// the target, which is renamed over it only when every byte is out. A failure
// leaves the old file as it was. Results are an error text (the system's
// reason), empty on success.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string replaceFile(const std::string& path, std::string_view bytes, mode_t mode);

// Copies `from` over `to` keeping the source's permission bits. Copying a
// file onto itself is a success that writes nothing.
std::string copyFileReplacing(const std::string& from, const std::string& to);

// Creates `folder` and the folders above it that are missing; `created`
// receives each one made, parents first. False when one could not be made.
bool makeFolders(const std::string& folder, std::vector<std::string>* created, std::string* error = nullptr);

}  // namespace platform
