// The version record our build writes into each of our program files. No Qt
// here, so the command-line tools read their own record with it alone.
#pragma once

#include <optional>
#include <string>

#include "platform/Services.h"

namespace platform {

// Reads the version record our build writes into a program file (an ELF note
// "Lorikeet", type 1); nullopt for a file without one.
std::optional<VersionRecord> readVersionNote(const std::string& path);

}  // namespace platform
