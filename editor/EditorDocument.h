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

class EditorDocument : public QObject {
    Q_OBJECT
public:
    explicit EditorDocument(QObject* parent = nullptr) : QObject(parent) {}

    model::TMenuDoc doc;

    // Name (no folder) and folder (ending in "/") of the file last opened or
    // saved; empty until the first open or save.
    std::string MenuFileName;
    std::string MenuFileFolder;

    bool Modified = false;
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

signals:
    void changed(editor::DocumentPart part);
};

}  // namespace editor
