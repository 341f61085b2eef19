// The autorun package appended to a player, and its index.
//
// Autorun application:
//   player image        L bytes
//   "FPAK"              4        at position L
//   version             3        2, 0, 0
//   text field          5 + n    tagged text (written empty)
//   byte field          6        tagged byte (written 0)
//   member count N      1
//   index               N x 260  name (256 bytes, space padded) | start + 1 (4, LE)
//   member data                  each member's bytes, in index order
//   tail                4        L + 1
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/Limits.h"

namespace model {

// The index the player reads at start. Entries are 0-based here: PackNames[0]
// is member 1, the default menu; the entry after the last member is empty.
extern std::int64_t PackStart;
extern std::array<std::string, limits::kMaxPackageMembers> PackNames;
extern std::array<std::int64_t, limits::kMaxPackageMembers> PackOffsets;

// Reads the index of the package appended to ProgramFolder + fileName.
// Failure shows its message and sets FileError.
void ReadPackageIndex(const std::string& fileName);

// Lower-cases `name` in place; true when it names a member.
bool IsPackageMember(std::string& name);

// Lower-cases `name` in place and moves the open MenuStream to that member's
// first byte; shows the locate message and sets FileError when there is none.
void SeekPackageMember(std::string& name);

// The name of a member as the index keeps it: leading and trailing spaces and
// control characters removed, A-Z lower-cased.
std::string PackageEntryName(const std::string& field);

}  // namespace model
