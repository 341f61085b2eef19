#include "editor/ImageEditing.h"

#include <QObject>

#include "editor/Menu.h"
#include "editor/Unit1.h"
#include "editor/palettes/MenuImagesPalette.h"
#include "editor/palettes/PaletteColumn.h"

namespace editor {

namespace {

// Kept by the window as a child, so it lives as long as the window.
class ImageEditingHolder : public QObject {
public:
    explicit ImageEditingHolder(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("ImageEditing"));
    }
    ImageEditing parts;
};

}  // namespace

ImageEditing* attachImageEditing(TForm1& window) {
    auto* holder = new ImageEditingHolder(&window);
    ImageEditing& parts = holder->parts;
    parts.palette = new MenuImagesPalette(window.session(),
                                          window.palettes()->body(static_cast<int>(Palette::MenuImages)));
    return &parts;
}

}  // namespace editor
