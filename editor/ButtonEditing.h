// Joins the button palettes and the preview window to the editor's main
// window: builds them on the window's session and connects the preview's
// events.
#pragma once

namespace editor {

class ButtonPropertiesPalette;
class TForm1;
class TfrmMenu;

struct ButtonEditing {
    ButtonPropertiesPalette* palettes = nullptr;
    TfrmMenu* preview = nullptr;  // made by createPreview
};

// Called once while the main window is built. The window owns everything made.
ButtonEditing* attachButtonEditing(TForm1& window);
// Makes the preview window once, joined to the palettes, and shows it.
void createPreview(TForm1& window, ButtonEditing& parts);

}  // namespace editor
