// The menu player, "Autorun.exe": shows the menus packaged in its own file,
// or, on a disc for both desktops, those packaged in the Windows player beside
// it.
#include <QApplication>
#include <string>

#include "model/Package.h"
#include "platform/linux/HugePageBlocks.h"
#include "platform/linux/LinuxServices.h"
#include "player/LaunchWindow.h"
#include "player/frmMenu.h"

namespace {

// The running program as the player's start-up sees it: the file holding the
// package it shows, which on a disc for both desktops is "Autorun.exe" beside
// it. The player's folder, title, icon and package all follow from that file.
class PackageProgram final : public platform::System {
public:
    explicit PackageProgram(platform::System& real)
        : m_real(real), m_file(model::PackageHolder(real.programFile())) {}
    std::string programFile() override { return m_file; }
    platform::ScreenSize primaryScreen() override { return m_real.primaryScreen(); }

private:
    platform::System& m_real;
    std::string m_file;
};

}  // namespace

int main(int argc, char** argv) {
    platform::installHugePageBlocks();
    QApplication app(argc, argv);
    platform::LinuxServices services;
    platform::Services set = services.all();
    PackageProgram program(*set.system);
    set.system = &program;
    platform::install(set);

    player::TfrmMenuCls window;
    player::ConnectLauncher(window);
    window.FormCreate();
    // A failed start has shown its messages and played the exit sound.
    if (window.ending()) return 0;
    // A default menu that could not be read leaves the window empty but shown.
    if (!window.isVisible()) window.show();
    return app.exec();
}
