// The Create Autorun Application wizard and the Button Command wizard, run
// modally from the editor's main window.
#pragma once

namespace editor {

class TForm1;

// False when the wizard failed.
bool runAutorunWizard(TForm1& window);
void runCommandWizard(TForm1& window);

}  // namespace editor
