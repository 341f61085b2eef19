// The button commands of the editor (Previous, Next, Move, Add, Delete, Cut,
// Copy, Paste, Set All Heights, Set as Default) as plain functions of the
// document, and the button clipboard they share. The windows call these,
// then tell the person about a refusal and redraw.
#pragma once

#include <functional>

#include "model/MenuType.h"

namespace editor {

class EditorDocument;

// Why a command did nothing; None when it ran.
enum class ButtonRefusal {
    None,
    Beep,               // the first button moved up, the last down, a 21st button
    NoButtonToMove,     // "You must first select a button to move."
    NoButtonToDelete,   // "You must first select a button to delete."
    NoButton,           // "You must first select a button."
    LastButton,         // "You must have at least one button on your menu."
    NoButtonForWizard,  // "You must first select a button to add the command for."
};

// The information text of a refusal; empty for None and Beep.
const char* RefusalText(ButtonRefusal refusal);

// Copy and Cut fill it, Paste reads it; it is not part of undo. Until the
// first Copy every field is empty or zero, the height too.
struct ButtonClipboard {
    model::TMenuButton button = emptyButton();

    static model::TMenuButton emptyButton() {
        model::TMenuButton b;
        b.Height = 0;
        return b;
    }
};

// Takes an undo snapshot. It may let pending events run, so a command checks
// its limits again after calling it.
using Snapshot = std::function<void()>;

// The current button, or nullptr while none is selected (CurrentButton
// outside 1 to the button count, as after an undo): edits then reach nothing.
model::TMenuButton* SelectedButton(EditorDocument& document);

// The button current once the menu was replaced by an undo or a redo: the
// one current before while the menu still has it, else button 1.
int ButtonAfterReplace(int previous, int buttonCount);

// The button before the current one; before button 1 (or with none), the last.
void PreviousButton(EditorDocument& document);
// The button after the current one; after the last (or with none), the first.
void NextButton(EditorDocument& document);

ButtonRefusal MoveButtonUp(EditorDocument& document, const Snapshot& snapshot);
ButtonRefusal MoveButtonDown(EditorDocument& document, const Snapshot& snapshot);
// A new last button "Button n" of the default height, made current.
ButtonRefusal AddButton(EditorDocument& document, const Snapshot& snapshot);
// The buttons after the current one move up; the one before it (after
// deleting button 1, the last) becomes current.
ButtonRefusal DeleteButton(EditorDocument& document, const Snapshot& snapshot);
// Copies the current button into the clipboard, then deletes it with a
// snapshot of its own.
ButtonRefusal CutButton(EditorDocument& document, ButtonClipboard& clipboard, const Snapshot& snapshot);
ButtonRefusal CopyButton(const EditorDocument& document, ButtonClipboard& clipboard);
// A new last button holding the clipboard, made current. At 20 buttons it
// beeps, as Add does, instead of making a 21st.
ButtonRefusal PasteButton(EditorDocument& document, const ButtonClipboard& clipboard,
                          const Snapshot& snapshot);
// Whether the Button Command wizard may open for the current button.
ButtonRefusal WizardRefusal(const EditorDocument& document);

// Every button gets `height`; true when any had another.
bool SetAllHeights(EditorDocument& document, int height);

}  // namespace editor
