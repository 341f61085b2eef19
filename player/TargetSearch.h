// The search for a command's target that is not where the menu says, run
// from the player's folder on the player's drive. The stages and the walk
// are the disc's rules (model/DiscTargets.h); the player adds its window.
//
// Paths here are working paths (DiscPath.h): "\" separators, "D:" the
// player's drive.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/DiscTargets.h"

namespace player {

using model::disc::TargetCandidates;

// The window a drive-wide walk shows from its 21st folder on. Each player
// brings its own (frmsearch.h); without one the walk shows nothing.
class SearchProgress {
public:
    virtual ~SearchProgress() = default;
    // The real path of the folder being looked at.
    virtual void showFolder(const std::string& realFolder) = 0;

    // Set by the window's Cancel; the walk that made the window stops at its
    // next folder.
    bool SearchCancelled = false;
};
// Makes and shows the window; it closes when the walk drops it.
using SearchProgressMaker = std::unique_ptr<SearchProgress> (*)();
void SetSearchProgressMaker(SearchProgressMaker maker);

// The path to open for target T: the first hit of the five stages (the
// player's folder, the menu's folders on the player's drive, the folders
// holding T, a walk below the player's folder, a walk of the whole drive when
// the player runs from removable media), or T itself. Never fails.
std::string FindTarget(const std::string& target);

// Walks the tree below `root` breadth first, in the order the file system
// lists each folder, and returns the working path of the first entry named
// `name` (letter case ignored; files and folders alike), "-1" when there is
// none, or `name` alone after a cancel. Names beginning with "." and all below
// them are passed over; links to folders are not followed and other file
// systems mounted below `root` are not entered, so every walk ends on its
// drive. With `showProgress` the search window appears at the 21st folder.
std::string SearchTree(const std::string& name, bool showProgress, const std::string& root);

}  // namespace player
