/*
 * Connects palette controls to fields of the selected button by name, through the model's field
 * table. buttonField finds a field's member pointer by name. showField copies a field into a
 * control and storeField copies a control back. editField wraps storeField for a person's edit,
 * adding the Updating and selection checks and marking the document modified. placeCheckBox and
 * fitCaption lay out check boxes whose captions shrink to fit.
 */
#include "editor/palettes/ButtonPalettes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <cstring>
#include <stdexcept>

#include "editor/core/ButtonCommands.h"
#include "editor/core/EditorDocument.h"
#include "editor/palettes/PaletteControls.h"

namespace editor {

void fitCaption(QWidget* control, int width) {
    constexpr double kSmallest = 6.0;
    QFont font = control->font();
    // The font shrinks in half-point steps while the caption is too wide and stops at 6 points
    // even if it still overflows. A font set in pixels reports a point size of -1 and is left
    // unchanged.
    while (control->sizeHint().width() > width && font.pointSizeF() > kSmallest) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        control->setFont(font);
    }
}

QCheckBox* placeCheckBox(QWidget* parent, const char* name, const char* caption, int x, int y, int width) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(x, y, width, 17);
    fitCaption(box, width);
    return box;
}

const model::MenuField<model::TMenuButton>& buttonField(const char* name) {
    for (const auto& field : model::MenuButtonFields)
        if (std::strcmp(field.name, name) == 0) return field;
    // The palettes name only fields of the table; anything else is our fault.
    throw std::logic_error(std::string("no button field ") + name);
}

void showField(const TextBinding& binding, const model::TMenuButton& button) {
    showText(binding.box, screenText(button.*buttonField(binding.field).text));
}

void showField(const FlagBinding& binding, const model::TMenuButton& button) {
    binding.box->setChecked(model::FlagOn(button.*buttonField(binding.field).number));
}

void storeField(const TextBinding& binding, model::TMenuButton& button) {
    button.*buttonField(binding.field).text = storedText(binding.box->text());
}

void storeField(const FlagBinding& binding, model::TMenuButton& button) {
    button.*buttonField(binding.field).number = binding.box->isChecked() ? 1 : 0;
}

namespace {

template <class Binding>
void edit(EditorDocument& document, const Binding& binding) {
    if (document.Updating) return;
    model::TMenuButton* button = SelectedButton(document);
    if (!button) return;
    storeField(binding, *button);
    document.Modified = true;
}

}  // namespace

void editField(EditorDocument& document, const TextBinding& binding) {
    edit(document, binding);
}

void editField(EditorDocument& document, const FlagBinding& binding) {
    edit(document, binding);
}

}  // namespace editor
