// The main window's hooks: the windows of later work (splash, saving
// indicator, wizards, preview, undo, button editing) are reached through
// them; a hook left empty does nothing.
#pragma once

#include <functional>
#include <string>

namespace editor {

struct EditorHooks {
    // Start-up: shows the splash, which calls `closedByTimer` when its timer
    // (`closeAfterMs`) closes it. Without a hook the timer alone runs.
    std::function<void(int closeAfterMs, std::function<void()> closedByTimer)> showSplash;
    // Help > About: the splash as a modal About box.
    std::function<void()> showAbout;
    // The saving indicator: shown with a text; then given its last text and
    // the time after which it closes.
    std::function<void(const std::string& text)> showIndicator;
    std::function<void(const std::string& text, int closeAfterMs)> finishIndicator;
    std::function<void()> closeIndicator;
    // The Menu Wizard, modally.
    std::function<void()> menuWizard;
    // The Create Autorun Application wizard, modally; false when it failed.
    std::function<bool()> autorunWizard;
    // The preview window: created at start-up, redrawn after a change.
    std::function<void()> createPreview;
    std::function<void()> drawPreview;
    // The preview's caption follows the menu title as it is typed.
    // Undo and redo, and removing the snapshot files at close.
    std::function<void()> undo;
    std::function<void()> redo;
    std::function<void()> undoKill;
    // An undo snapshot before a change (UndoMake); it sets Modified.
    std::function<void()> takeSnapshot;
    // The Button Command wizard, modally.
    std::function<void()> commandWizard;
    // The Edit menu's button commands.
    std::function<void()> cutButton;
    std::function<void()> copyButton;
    std::function<void()> pasteButton;
    std::function<void()> addButton;
    std::function<void()> deleteButton;
};

}  // namespace editor
