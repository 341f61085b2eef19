// Paths of menu commands on a disc.
//
// Commands are written on Windows, with "\" separators and drive letters. The
// player's launcher, its target search and the disc check keep working on
// such Windows-style "working paths"; a working path becomes a real path only
// where a file is looked at or opened:
//
//   working path           real path
//   D:\Docs\Guide.pdf      <mount point>/Docs/Guide.pdf
//   X:\any\path            <mount point>/any/path (every drive letter)
//   docs\a.pdf             docs/a.pdf (relative, as the shell would take it)
//
// The mount point is the root of the disc: for the player the file system
// holding it, for a disc folder being checked that folder. In working paths
// it is written "D:", so a player in /media/cd/Menus/ on a disc mounted at
// /media/cd has the working folder D:\Menus\. Every drive letter stands for
// that mount point: a menu built on another machine names that machine's
// drive, and the search then finds the file from the player's. Where a real
// path does not exist exactly, each component is matched without regard to
// letter case, as the files of a Windows disc are found.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace model::disc {

// The letter of the disc's drive in working paths.
inline constexpr char kDriveLetter = 'D';

// A real folder as a working path: "D:\" + the folder below the mount point
// with "\" separators, ending in "\".
std::string WorkingFolder(const std::string& realFolder, const std::string& mountPoint);

// A working path as a real path, without looking at the disc.
std::string TranslatePath(const std::string& working, const std::string& mountPoint);

// A real path as it exists on the disc: itself when it exists, else the path
// whose components match its own without regard to letter case; unchanged when
// no such path exists. A final "/" is kept.
std::string ResolveCase(const std::string& realPath);

// TranslatePath, then ResolveCase.
std::string RealPath(const std::string& working, const std::string& mountPoint);

// Any file of that real path exists (hidden ones included; a folder does not
// count).
bool FileExists(const std::string& realPath);
// An ordinary file exists there: not a folder, not hidden (a name beginning
// with ".").
bool OrdinaryFileExists(const std::string& realPath);
bool FolderExists(const std::string& realPath);

// The file system a real path lies on (the entry itself, a link not
// followed); nullopt when it cannot be looked at.
std::optional<std::uint64_t> FileSystemOf(const std::string& realPath);

// The part up to and including the last "\" (or "/"); empty when there is none.
std::string FolderPart(const std::string& path);
// The part after the last "\" (or "/").
std::string NamePart(const std::string& path);

}  // namespace model::disc
