// The small window that shows the target search's drive-wide walk
// (TargetSearch.h) and lets the user cancel it: the walk makes it, shows each
// folder in it and reads its SearchCancelled.
#pragma once

#include <QWidget>
#include <string>

#include "player/TargetSearch.h"

class QLabel;
class QPushButton;

namespace player {

class TfrmSearchCls : public QWidget, public SearchProgress {
public:
    TfrmSearchCls();
    QLabel* lblDir;
    QPushButton* Command1;
    void Command1_Click();
    void showFolder(const std::string& realFolder) override;
};

// Makes this window the one the search shows.
void UseSearchWindow();

}  // namespace player
