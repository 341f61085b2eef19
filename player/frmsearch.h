// The search for a command's target that is not where the menu says, and the
// small window that shows the drive-wide walk and lets the user cancel it.
//
// Paths here are working paths (DiscPath.h): "\" separators, "D:" the
// player's drive.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace player {

// Set by the search window's Cancel, cleared when a walk starts.
extern bool SearchCancelled;

class TfrmSearchCls : public QWidget {
public:
    TfrmSearchCls();
    QLabel* lblDir;
    QPushButton* Command1;
    void Command1_Click();
};

// The path to open for target T: the first hit of the five stages (the
// player's folder, the menu's folders on the player's drive, the folders
// holding T, a walk below the player's folder, a walk of the whole drive when
// the player runs from removable media), or T itself. Never fails.
std::string FindTarget(const std::string& target);

// The candidate paths of stages 1 to 3 for target T, in order, before the
// check that drops any holding "\\". `programFolder` is a working path.
std::vector<std::string> TargetCandidates(int stage, const std::string& target,
                                          const std::string& programFolder);

// Walks the tree below `root` breadth first, in the order the file system
// lists each folder, and returns the working path of the first entry named
// `name` (lower case; files and folders alike), "-1" when there is none, or
// `name` alone after a cancel. Names beginning with "." and all below them are
// passed over; links to folders are not followed and other file systems
// mounted below `root` are not entered, so every walk ends on its drive. With
// `showProgress` the search window appears at the 21st folder.
std::string SearchTree(const std::string& name, bool showProgress, const std::string& root);

}  // namespace player
