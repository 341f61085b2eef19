/*
 * Each wizard runs as a modal dialog over the editor window; the autorun runner ignores exec's
 * result and always returns true.
 */
#include "editor/wizards/Wizards.h"

#include "editor/wizards/frmbtnwiz.h"
#include "editor/wizards/frmexewiz.h"

namespace editor {

bool runAutorunWizard(QWidget& window, EditorDocument& document) {
    TfrmEXEWizCls wizard(document, &window);
    wizard.exec();
    return true;
}

void runCommandWizard(QWidget& window, EditorDocument& document) {
    TfrmBtnWizCls wizard(document, &window);
    wizard.exec();
}

}  // namespace editor
