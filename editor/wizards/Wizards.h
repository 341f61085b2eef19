// The Create Autorun Application wizard and the Button Command wizard, run
// modally over the editor's window on its document.
#pragma once

class QWidget;

namespace editor {

class EditorDocument;

// `window` parents the wizard. False when the wizard failed.
bool runAutorunWizard(QWidget& window, EditorDocument& document);
void runCommandWizard(QWidget& window, EditorDocument& document);

}  // namespace editor
