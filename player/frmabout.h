// The player's About window: names the product and closes with "&Close".
#pragma once

#include <QDialog>

namespace player {

class TfrmAboutCls : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAboutCls(QWidget* parent = nullptr);
};

}  // namespace player
