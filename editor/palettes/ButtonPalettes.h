// How the two button palettes' controls are bound to the fields of the
// current button.
#pragma once

#include <QString>

#include "model/MenuFields.h"

class QCheckBox;
class QLineEdit;
class QWidget;

namespace editor {

class EditorDocument;

// A box or check box of a palette and the button field it edits, named as in
// the model's field table.
struct TextBinding {
    QLineEdit* box;
    const char* field;
};
struct FlagBinding {
    QCheckBox* box;
    const char* field;
};

// The captions were laid out for an 8-point Tahoma; where the font standing
// in for it is wider, a caption is set smaller rather than cut off.
void fitCaption(QWidget* control, int width);

// A check box with the design's caption at (x, y), `width` wide.
QCheckBox* placeCheckBox(QWidget* parent, const char* name, const char* caption, int x, int y, int width);

// The field of the model's table called `name`.
const model::MenuField<model::TMenuButton>& buttonField(const char* name);

// Shows a button's field in its control, and stores the control's value in
// the field (a flag as 1 or 0).
void showField(const TextBinding& binding, const model::TMenuButton& button);
void showField(const FlagBinding& binding, const model::TMenuButton& button);
void storeField(const TextBinding& binding, model::TMenuButton& button);
void storeField(const FlagBinding& binding, model::TMenuButton& button);

// A person's edit of a bound control: stored in the current button, which
// then counts as modified. Ignored while Updating is set or no button is
// selected.
void editField(EditorDocument& document, const TextBinding& binding);
void editField(EditorDocument& document, const FlagBinding& binding);

}  // namespace editor
