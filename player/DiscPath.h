// Paths of menu commands on the player's disc.
//
// The rules are the disc's own (model/DiscPaths.h), shared with the disc
// check of the tools and the editor's autorun wizard. Here "the player's
// drive" is the mount point of the file system that holds the player, as the
// platform's Shell::mountPointOf(ProgramFolder) reports it: a player in
// /media/cd/Menus/ on a disc mounted at /media/cd has the working folder
// D:\Menus\.
#pragma once

#include <string>

#include "model/DiscPaths.h"

namespace player {

using model::disc::FileExists;
using model::disc::FileSystemOf;
using model::disc::FolderExists;
using model::disc::FolderPart;
using model::disc::kDriveLetter;
using model::disc::NamePart;
using model::disc::OrdinaryFileExists;
using model::disc::RealPath;
using model::disc::ResolveCase;
using model::disc::TranslatePath;
using model::disc::WorkingFolder;

// The mount point of the file system holding ProgramFolder (the platform's).
std::string PlayerMountPoint();

// The player's folder as a working path.
std::string WorkingProgramFolder();

std::string Lower(std::string text);

}  // namespace player
