// Joins the Menu Images palette and undo and redo to the editor's main
// window: builds the palette into the palette column, keeps the undo stack,
// and fills the window's undo, redo, undoKill and takeSnapshot hooks.
#pragma once

namespace editor {

class MenuImagesPalette;
class TForm1;
class UndoStack;

struct ImageEditing {
    MenuImagesPalette* palette = nullptr;
    UndoStack* undo = nullptr;
};

// Called once while the main window is built. The window owns everything made.
ImageEditing* attachImageEditing(TForm1& window);

}  // namespace editor
