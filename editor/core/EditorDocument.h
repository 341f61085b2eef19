// The editor's one document and its working state, kept apart from every
// window so that commands, the reader and writer, undo and the wizards work
// on plain values and a test can build it without a screen.
//
// The palettes and the preview are views: they show what is here, and turn a
// person's edits into calls that change it and then announce the change.
#pragma once

#include <QObject>
#include <string>

#include "model/MenuType.h"

namespace editor {

// What changed, so a view redraws only what it shows.
enum class DocumentPart {
    Everything,  // a new or opened menu, an undo
    MenuSettings,
    Frames,
    Position,
    Expiry,
    Buttons,
    FileName,
};

class EditorDocument;

// Modified is set and cleared all over the editor; the main window's caption
// follows it, so a change of its value is announced.
class ModifiedFlag {
public:
    explicit ModifiedFlag(EditorDocument& owner) : m_owner(owner) {}
    ModifiedFlag(const ModifiedFlag&) = delete;
    ModifiedFlag& operator=(const ModifiedFlag&) = delete;
    ModifiedFlag& operator=(bool value);
    operator bool() const { return m_value; }

private:
    EditorDocument& m_owner;
    bool m_value = false;
};

class EditorDocument : public QObject {
    Q_OBJECT
public:
    explicit EditorDocument(QObject* parent = nullptr) : QObject(parent) {}

    model::TMenuDoc doc;

    // Name (no folder) and folder (ending in "/") of the file last opened or
    // saved; empty until the first open or save.
    std::string MenuFileName;
    std::string MenuFileFolder;

    ModifiedFlag Modified{*this};
    // The editor is filling controls itself: change handlers leave the
    // document alone while it is set.
    bool Updating = false;
    // A menu file is being read; a second open and snapshots are refused.
    bool Loading = false;

    int CurrentButton = 0;  // 1-based; 0: none
    int CurrentFrame = 1;   // 1-based
    int DefaultHeight = model::kDefaultButtonHeight;
    int UndoCount = 0;
    int RedoCount = 0;

    // Announces a change made to `doc` or the state above.
    void announce(DocumentPart part) { emit changed(part); }
    // A person's edit of what the menu file holds: unsaved work, so closing
    // asks about it, and the views hear of it.
    void edited(DocumentPart part) {
        Modified = true;
        announce(part);
    }

signals:
    void changed(editor::DocumentPart part);
    void modifiedChanged(bool modified);
};

inline ModifiedFlag& ModifiedFlag::operator=(bool value) {
    if (value != m_value) {
        m_value = value;
        emit m_owner.modifiedChanged(value);
    }
    return *this;
}

}  // namespace editor
