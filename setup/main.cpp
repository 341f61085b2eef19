// The setup program, "Lorikeet Software Setup.exe": installs Lorikeet from the
// folder it runs in, or uninstalls it when started with any first argument.
#include <QApplication>
#include <string>
#include <vector>

#include "platform/linux/LinuxServices.h"
#include "setup/form1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(
        QString::fromUtf8(setup::kProductTitle.data(), static_cast<qsizetype>(setup::kProductTitle.size())));
    platform::LinuxServices services;
    platform::install(services.all());

    setup::TForm1Cls form(std::vector<std::string>(argv + 1, argv + argc));
    form.Form_Load();
    form.show();
    return app.exec();
}
