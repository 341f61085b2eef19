// The menu editor, "Lorikeet Menu Editor.exe": builds menus and, with the
// player it carries, autorun applications.
#include <QApplication>
#include <optional>
#include <string>

#include "editor/Unit1.h"
#include "model/mdlfilebin.h"
#include "platform/linux/HugePageBlocks.h"
#include "platform/linux/LinuxServices.h"

int main(int argc, char** argv) {
    platform::installHugePageBlocks();
    QApplication app(argc, argv);
    platform::LinuxServices services;
    platform::install(services.all());

    model::InitProgramValues();
    std::optional<std::string> argument;
    if (argc > 1) argument = argv[1];
    // The session outlives its window.
    editor::EditorSession session;
    editor::TForm1 window(session, argument);
    window.show();
    return app.exec();
}
