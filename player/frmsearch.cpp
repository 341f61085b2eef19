/*
 * Gives the drive-wide target search its progress window: a fixed-size tool window with a label
 * for the folder being walked and a Cancel button. UseSearchWindow registers a maker with
 * TargetSearch; the walk calls it at its 21st folder, passes each later folder to showFolder, and
 * reads SearchCancelled before the next one.
 */
#include "player/frmsearch.h"

#include <QLabel>
#include <QPushButton>
#include <memory>

#include "gui/MenuWidgets.h"

namespace player {

// No close-button hint is given, so the title bar offers no close box and Cancel is the way to
// stop the walk.
TfrmSearchCls::TfrmSearchCls() : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("frmSearch");
    setWindowTitle(" Target not found... searching:");
    setFont(gui::menuFont());
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setFixedSize(466, 58);
    move(180, 173);

    lblDir = new QLabel(this);
    lblDir->setObjectName("lblDir");
    lblDir->setGeometry(8, 8, 450, 13);

    Command1 = new QPushButton("&Cancel", this);
    Command1->setObjectName("Command1");
    Command1->setGeometry(357, 27, 101, 26);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

// The button is disabled at once, so further clicks do nothing; the walk sees the flag only when
// it reaches its next folder, hence "Wait...".
void TfrmSearchCls::Command1_Click() {
    Command1->setEnabled(false);
    Command1->setText("Wait...");
    SearchCancelled = true;
}

void TfrmSearchCls::showFolder(const std::string& realFolder) {
    lblDir->setText(QString::fromStdString(realFolder));
}

// The window returned is owned by the walk's watcher; when the walk drops it, the window is
// destroyed and so closes.
void UseSearchWindow() {
    SetSearchProgressMaker([]() -> std::unique_ptr<SearchProgress> {
        auto window = std::make_unique<TfrmSearchCls>();
        window->show();
        return window;
    });
}

}  // namespace player
