// Joins the Create Autorun Application wizard and the Button Command wizard
// to the editor's main window by filling its autorunWizard and commandWizard
// hooks.
#pragma once

namespace editor {

class TForm1;

// Called once while the main window is built, after the button palettes.
void attachWizards(TForm1& window);

}  // namespace editor
