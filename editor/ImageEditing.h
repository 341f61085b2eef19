// Joins the Menu Images palette to the editor's main window: builds the
// palette into the palette column on the window's session.
#pragma once

namespace editor {

class MenuImagesPalette;
class TForm1;

struct ImageEditing {
    MenuImagesPalette* palette = nullptr;
};

// Called once while the main window is built. The window owns everything made.
ImageEditing* attachImageEditing(TForm1& window);

}  // namespace editor
