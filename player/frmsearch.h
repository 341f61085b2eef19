// The small window that shows the drive-wide walk of the target search
// (TargetSearch.h) and lets the user cancel it.
#pragma once

#include <QWidget>
#include <string>

#include "player/TargetSearch.h"

class QLabel;
class QPushButton;

namespace player {

class TfrmSearchCls : public QWidget, public SearchWindow {
public:
    TfrmSearchCls();
    QLabel* lblDir;
    QPushButton* Command1;
    void Command1_Click();
    void showFolder(const std::string& realFolder) override;
};

// Makes the walk show this window.
void UseSearchWindow();

}  // namespace player
