// Joins the button palettes and the preview window to the editor's main
// window: builds them, fills the window's hooks (the preview, the Edit
// menu's button commands) and connects the preview's events.
#pragma once

namespace editor {

class ButtonPropertiesPalette;
class TForm1;
class TfrmMenu;

struct ButtonEditing {
    ButtonPropertiesPalette* palettes = nullptr;
    TfrmMenu* preview = nullptr;  // created by the window's createPreview hook
};

// Called once while the main window is built. The window owns everything made.
ButtonEditing* attachButtonEditing(TForm1& window);

}  // namespace editor
