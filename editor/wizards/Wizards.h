// Joins the Create Autorun Application wizard and the Button Command wizard
// to the editor's main window by filling its autorunWizard and commandWizard
// hooks.
#pragma once

class QWidget;

namespace editor {

class EditorDocument;
struct EditorHooks;

// Called once while the main window is built; `window` parents the wizards.
void attachWizards(QWidget& window, EditorDocument& document, EditorHooks& hooks);

}  // namespace editor
