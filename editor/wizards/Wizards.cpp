#include "editor/wizards/Wizards.h"

#include <QCheckBox>
#include <QLineEdit>

#include "editor/Unit1.h"
#include "editor/palettes/PaletteColumn.h"
#include "editor/wizards/frmbtnwiz.h"
#include "editor/wizards/frmexewiz.h"

namespace editor {

bool runAutorunWizard(TForm1& window) {
    TfrmEXEWizCls wizard(window.document(), &window);
    wizard.exec();
    return true;
}

void runCommandWizard(TForm1& window) {
    PaletteColumn* column = window.palettes();
    ButtonCommandControls controls;
    controls.Edit4 = column->findChild<QLineEdit*>(QStringLiteral("Edit4"));
    controls.Edit3 = column->findChild<QLineEdit*>(QStringLiteral("Edit3"));
    controls.CheckBox3 = column->findChild<QCheckBox*>(QStringLiteral("CheckBox3"));
    controls.CheckBox4 = column->findChild<QCheckBox*>(QStringLiteral("CheckBox4"));
    controls.CheckBox8 = column->findChild<QCheckBox*>(QStringLiteral("CheckBox8"));
    controls.discFolder = window.document().MenuFileFolder;
    if (!controls.Edit4 || !controls.Edit3 || !controls.CheckBox3 || !controls.CheckBox4) return;
    TfrmBtnWizCls wizard(controls, &window);
    wizard.exec();
}

}  // namespace editor
