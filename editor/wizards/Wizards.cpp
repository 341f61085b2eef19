#include "editor/wizards/Wizards.h"

#include "editor/EditorHooks.h"
#include "editor/wizards/frmbtnwiz.h"
#include "editor/wizards/frmexewiz.h"

namespace editor {

void attachWizards(QWidget& window, EditorDocument& document, EditorHooks& hooks) {
    hooks.autorunWizard = [&window, &document] {
        TfrmEXEWizCls wizard(document, &window);
        wizard.exec();
        return true;
    };
    hooks.commandWizard = [&window, &document] {
        TfrmBtnWizCls wizard(document, &window);
        wizard.exec();
    };
}

}  // namespace editor
