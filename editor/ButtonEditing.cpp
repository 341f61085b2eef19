#include "editor/ButtonEditing.h"

#include <QApplication>
#include <QLineEdit>
#include <QObject>
#include <memory>

#include "editor/Menu.h"
#include "editor/Unit1.h"
#include "editor/palettes/ButtonPropertiesPalette.h"
#include "editor/palettes/PaletteColumn.h"

namespace editor {

namespace {

// Kept by the window as a child, so it lives as long as the window.
class ButtonEditingHolder : public QObject {
public:
    explicit ButtonEditingHolder(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("ButtonEditing"));
    }
    ButtonEditing parts;
};

}  // namespace

void createPreview(TForm1& window, ButtonEditing& parts) {
    if (parts.preview) return;
    auto* preview = new TfrmMenu(window.document(), &window);
    parts.preview = preview;
    ButtonPropertiesPalette* palettes = parts.palettes;
    PaletteColumn* column = window.palettes();
    QObject::connect(preview, &TfrmMenu::buttonPressed, palettes,
                     [palettes] { palettes->ShowButtonProps(); });
    // The keyboard goes on in the caption box of the editor's window, its
    // text selected for typing over.
    QObject::connect(preview, &TfrmMenu::buttonClicked, column, [preview, column] {
        column->openPalette(static_cast<int>(Palette::ButtonProperties));
        preview->handKeyboardTo(column->findChild<QLineEdit*>(QStringLiteral("Edit2")));
        column->scrollPaletteIntoView(static_cast<int>(Palette::AdvancedButtonProperties));
    });
    QObject::connect(preview, &TfrmMenu::addButtonWanted, palettes,
                     &ButtonPropertiesPalette::ToolButton35Click);
    QObject::connect(preview, &TfrmMenu::deleteButtonWanted, palettes,
                     &ButtonPropertiesPalette::ToolButton36Click);
    QObject::connect(preview, &TfrmMenu::moveUpWanted, palettes, &ButtonPropertiesPalette::ToolButton32Click);
    QObject::connect(preview, &TfrmMenu::moveDownWanted, palettes,
                     &ButtonPropertiesPalette::ToolButton33Click);
    QObject::connect(preview, &TfrmMenu::commandWizardWanted, palettes,
                     &ButtonPropertiesPalette::Button3Click);
    // The menu's own settings that change the preview.
    QObject::connect(column, &PaletteColumn::previewCaptionChanged, preview, &QWidget::setWindowTitle);
    QObject::connect(column, &PaletteColumn::previewRedrawWanted, preview, &TfrmMenu::DrawMenu);
    // The document's changes it shows: after the palettes have shown them.
    QObject::connect(&window.document(), &EditorDocument::changed, preview, [preview](DocumentPart part) {
        if (part == DocumentPart::Everything || part == DocumentPart::Frames || part == DocumentPart::Buttons)
            preview->DrawMenu();
    });
    // The person cannot close the preview; the editor's end can.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, preview, &TfrmMenu::allowClose);
    preview->DrawMenu();
    preview->show();
}

ButtonEditing* attachButtonEditing(TForm1& window) {
    auto* holder = new ButtonEditingHolder(&window);
    ButtonEditing& parts = holder->parts;
    PaletteColumn* column = window.palettes();
    parts.palettes = new ButtonPropertiesPalette(
        window.session(), column->body(static_cast<int>(Palette::ButtonProperties)),
        column->body(static_cast<int>(Palette::AdvancedButtonProperties)));
    return &parts;
}

}  // namespace editor
