// The menu player, "Autorun.exe": shows the menus packaged in its own file,
// or, on a disc for both desktops, those packaged in the Windows player beside
// it (MenuSession::InitPlayerValues).
#include <QApplication>

#include "platform/linux/HugePageBlocks.h"
#include "platform/linux/LinuxServices.h"
#include "player/LaunchWindow.h"
#include "player/MenuSession.h"
#include "player/frmMenu.h"

int main(int argc, char** argv) {
    platform::installHugePageBlocks();
    QApplication app(argc, argv);
    platform::LinuxServices services;
    platform::install(services.all());

    player::MenuSession::InitPlayerValues();
    player::TfrmMenuCls window;
    player::ConnectLauncher(window);
    window.FormCreate();
    // A failed start has shown its messages and played the exit sound.
    if (window.ending()) return 0;
    // A default menu that could not be read leaves the window empty but shown.
    if (!window.isVisible()) window.show();
    return app.exec();
}
