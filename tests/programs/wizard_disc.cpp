// Makes a disc as a publisher does in the Create Autorun Application wizard,
// headless: the menus of a folder, all ticked, the first given shown first,
// built by the editor's program file into a disc folder. The choice of
// desktops is left as the wizard offers it. Prints that choice and the files
// the last page names; a message the wizard shows is a failure.
//
//   wizard_disc EDITOR MENU_FOLDER FIRST_MENU DISC_FOLDER
//
// EDITOR is "Lorikeet Menu Editor.exe", carrying the players.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "editor/core/EditorDocument.h"
#include "editor/wizards/frmexewiz.h"
#include "model/mdlfilebin.h"
#include "platform/testing/RecordingServices.h"

namespace {

template <typename T>
T* control(QWidget& window, const char* name) {
    auto* found = window.findChild<T*>(QLatin1String(name));
    if (!found) {
        std::cerr << "wizard_disc: no control " << name << "\n";
        std::exit(1);
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: wizard_disc EDITOR MENU_FOLDER FIRST_MENU DISC_FOLDER\n";
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::filesystem::path editorFile = std::filesystem::absolute(argv[1]);
    const std::string menus = std::filesystem::absolute(argv[2]).string() + "/";
    const std::string disc = std::filesystem::absolute(argv[4]).string();

    platform::ScopedRecording rec;
    rec->setProgramFile(editorFile.string());
    model::InitProgramValues(editorFile.string());
    editor::EditorDocument document;
    document.MenuFileFolder = menus;
    document.MenuFileName = argv[3];

    editor::TfrmEXEWizCls wizard(document);
    auto* both = control<QRadioButton>(wizard, "Option1");
    std::cout << "desktops: "
              << (both->isEnabled() && both->isChecked() ? "both"
                  : both->isEnabled()                    ? "Linux, both offered"
                                                         : "Linux")
              << "\n";
    control<QLineEdit>(wizard, "Text11")->setText(QString::fromStdString(disc + "/Autorun.exe"));
    auto* next = control<QPushButton>(wizard, "Command3001");
    next->click();
    for (int i = 1; auto* box = wizard.findChild<QCheckBox*>(QStringLiteral("ChkOptn%1").arg(i)); ++i)
        box->setChecked(true);
    next->click();
    next->click();

    int failed = wizard.page() == 4 ? 0 : 1;
    std::cout << "files:";
    for (const char* name : {"Label4", "Label15", "Label5", "Label6"})
        if (auto* label = control<QLabel>(wizard, name); !label->isHidden())
            std::cout << " " << label->text().toStdString();
    std::cout << "\n";
    for (const auto& m : rec->shownMessages()) {
        std::cerr << "message: " << m.text << "\n";
        failed = 1;
    }
    control<QPushButton>(wizard, "Command1")->click();
    return failed;
}
