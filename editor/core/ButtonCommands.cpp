/*
 * Carries out the button commands on a menu document: move, add, delete, cut, copy, paste, and set
 * every height. They all work on CurrentButton, a 1-based index into the document's buttons, where
 * a value from 1 to ButtonCount means a button is selected. A command that would change the
 * document returns a ButtonRefusal instead when the selection or the count forbids it, and
 * RefusalText turns that refusal into the message shown. Changing commands call the caller's
 * Snapshot before they change anything, then leave CurrentButton on the moved, added or pasted
 * button, or on the one before a deleted button.
 */
#include "editor/core/ButtonCommands.h"

#include <utility>

#include "editor/core/EditorDocument.h"

namespace editor {

namespace {

bool hasCurrent(const EditorDocument& document) {
    return document.CurrentButton >= 1 && document.CurrentButton <= document.doc.ButtonCount;
}

// An empty Snapshot is allowed and does nothing, so a caller may skip the snapshot.
void take(const Snapshot& snapshot) {
    if (snapshot) snapshot();
}

void swapButtons(model::TMenuDoc& doc, int a, int b) {
    std::swap(doc.button(a), doc.button(b));
}

}  // namespace

// None and Beep have no message, so both give an empty string.
const char* RefusalText(ButtonRefusal refusal) {
    switch (refusal) {
        case ButtonRefusal::NoButtonToMove:
            return "You must first select a button to move.";
        case ButtonRefusal::NoButtonToDelete:
            return "You must first select a button to delete.";
        case ButtonRefusal::NoButton:
            return "You must first select a button.";
        case ButtonRefusal::LastButton:
            return "You must have at least one button on your menu.";
        case ButtonRefusal::NoButtonForWizard:
            return "You must first select a button to add the command for.";
        case ButtonRefusal::None:
        case ButtonRefusal::Beep:
            break;
    }
    return "";
}

model::TMenuButton* SelectedButton(EditorDocument& document) {
    return hasCurrent(document) ? &document.doc.button(document.CurrentButton) : nullptr;
}

// Keeps the old selection when it still fits. Otherwise it selects the first button, or 0 when
// there are none: previous 5 with 3 buttons gives 1.
int ButtonAfterReplace(int previous, int buttonCount) {
    if (previous >= 1 && previous <= buttonCount) return previous;
    return buttonCount >= 1 ? 1 : 0;
}

// Wraps around: from button 1, or from any index out of range, it goes to the last button,
// ButtonCount.
void PreviousButton(EditorDocument& document) {
    int previous = document.CurrentButton - 1;
    if (previous <= 0 || previous > document.doc.ButtonCount) previous = document.doc.ButtonCount;
    document.CurrentButton = previous;
}

// Wraps around: with 4 buttons, from button 4 it goes to 1.
void NextButton(EditorDocument& document) {
    int next = document.CurrentButton + 1;
    if (next > document.doc.ButtonCount || next < 1) next = 1;
    document.CurrentButton = next;
}

// Each command checks, takes its snapshot, and checks again: the snapshot
// lets pending events run, and a second command may have arrived meanwhile.

ButtonRefusal MoveButtonUp(EditorDocument& document, const Snapshot& snapshot) {
    auto refusal = [&document] {
        if (document.CurrentButton < 1) return ButtonRefusal::NoButtonToMove;
        // Button 1 has nothing above it, and an index past the count matches no button; both only
        // beep.
        if (document.CurrentButton == 1 || !hasCurrent(document)) return ButtonRefusal::Beep;
        return ButtonRefusal::None;
    };
    if (const ButtonRefusal r = refusal(); r != ButtonRefusal::None) return r;
    take(snapshot);
    if (const ButtonRefusal r = refusal(); r != ButtonRefusal::None) return r;
    swapButtons(document.doc, document.CurrentButton, document.CurrentButton - 1);
    // The selection follows the button it moved, which now sits one place higher.
    PreviousButton(document);
    return ButtonRefusal::None;
}

ButtonRefusal MoveButtonDown(EditorDocument& document, const Snapshot& snapshot) {
    auto refusal = [&document] {
        if (document.CurrentButton < 1) return ButtonRefusal::NoButtonToMove;
        // Also covers an index past the count, so the swap below always stays inside
        // 1..ButtonCount.
        if (document.CurrentButton >= document.doc.ButtonCount) return ButtonRefusal::Beep;
        return ButtonRefusal::None;
    };
    if (const ButtonRefusal r = refusal(); r != ButtonRefusal::None) return r;
    take(snapshot);
    if (const ButtonRefusal r = refusal(); r != ButtonRefusal::None) return r;
    swapButtons(document.doc, document.CurrentButton, document.CurrentButton + 1);
    NextButton(document);
    return ButtonRefusal::None;
}

ButtonRefusal AddButton(EditorDocument& document, const Snapshot& snapshot) {
    if (document.doc.ButtonCount >= model::kMaxButtons) return ButtonRefusal::Beep;
    take(snapshot);
    if (document.doc.ButtonCount >= model::kMaxButtons) return ButtonRefusal::Beep;
    // The count grows first, so the new slot n is the one just past the old last button.
    const int n = ++document.doc.ButtonCount;
    document.doc.button(n) = model::AddedButton(n, document.DefaultHeight);
    document.CurrentButton = n;
    return ButtonRefusal::None;
}

ButtonRefusal DeleteButton(EditorDocument& document, const Snapshot& snapshot) {
    auto refusal = [&document] {
        if (!hasCurrent(document)) return ButtonRefusal::NoButtonToDelete;
        // A menu keeps at least one button, so the last one can't be deleted.
        if (document.doc.ButtonCount <= 1) return ButtonRefusal::LastButton;
        return ButtonRefusal::None;
    };
    if (const ButtonRefusal r = refusal(); r != ButtonRefusal::None) return r;
    take(snapshot);
    if (const ButtonRefusal r = refusal(); r != ButtonRefusal::None) return r;
    model::TMenuDoc& doc = document.doc;
    // Shifts each later button down one place. The old last slot is then reset, so no copy is left
    // past the new count.
    for (int i = document.CurrentButton; i < doc.ButtonCount; ++i)
        doc.button(i) = std::move(doc.button(i + 1));
    doc.button(doc.ButtonCount) = model::TMenuButton{};
    --doc.ButtonCount;
    // Deleting button 2 of 3 selects button 1. Deleting button 1 of 3 gives index 0, which wraps
    // to the new last button, 2.
    PreviousButton(document);
    return ButtonRefusal::None;
}

ButtonRefusal CutButton(EditorDocument& document, ButtonClipboard& clipboard, const Snapshot& snapshot) {
    auto refusal = [&document] {
        if (!hasCurrent(document)) return ButtonRefusal::NoButton;
        if (document.doc.ButtonCount <= 1) return ButtonRefusal::LastButton;
        return ButtonRefusal::None;
    };
    if (const ButtonRefusal r = refusal(); r != ButtonRefusal::None) return r;
    take(snapshot);
    if (const ButtonRefusal r = refusal(); r != ButtonRefusal::None) return r;
    // The clipboard gets the button before DeleteButton removes it. DeleteButton then runs its own
    // checks and snapshot again.
    clipboard.button = document.doc.button(document.CurrentButton);
    return DeleteButton(document, snapshot);
}

// Copying leaves the document as it is, so it takes no snapshot.
ButtonRefusal CopyButton(const EditorDocument& document, ButtonClipboard& clipboard) {
    if (!hasCurrent(document)) return ButtonRefusal::NoButton;
    clipboard.button = document.doc.button(document.CurrentButton);
    return ButtonRefusal::None;
}

ButtonRefusal PasteButton(EditorDocument& document, const ButtonClipboard& clipboard,
                          const Snapshot& snapshot) {
    if (document.doc.ButtonCount >= model::kMaxButtons) return ButtonRefusal::Beep;
    take(snapshot);
    if (document.doc.ButtonCount >= model::kMaxButtons) return ButtonRefusal::Beep;
    const int n = ++document.doc.ButtonCount;
    document.doc.button(n) = clipboard.button;
    document.CurrentButton = n;
    return ButtonRefusal::None;
}

ButtonRefusal WizardRefusal(const EditorDocument& document) {
    return hasCurrent(document) ? ButtonRefusal::None : ButtonRefusal::NoButtonForWizard;
}

bool SetAllHeights(EditorDocument& document, int height) {
    bool changed = false;
    for (int i = 1; i <= document.doc.ButtonCount; ++i) {
        // Records whether any height differs, while the assignment below still runs for every
        // button.
        changed = changed || document.doc.button(i).Height != height;
        document.doc.button(i).Height = height;
    }
    return changed;
}

}  // namespace editor
