// Undo and redo by whole-menu snapshots: before a structural change the menu
// is written in the menu file's snapshot form to "UD<n>.und"; Undo saves the
// present state as "RD<n>.und" and restores the newest undo file, Redo the
// reverse. At most 30 steps.
//
// The files live in a private folder of this process (mode 0700) under the
// platform's scratch folder, so two editors never restore or delete each
// other's snapshots; UndoKill removes it. Snapshot files hold no frames, so a
// snapshot taken before a change of frames keeps the frame list in memory
// beside its file, and undoing it restores the frames too.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editor/core/EditorDocument.h"

namespace editor {

constexpr int kUndoSteps = 30;

// "UD001.und", "RD012.und".
std::string SnapshotFileName(char stack, int number);

class UndoStack {
public:
    // Reads folder + name back in restore mode: settings and buttons, not the
    // frames, not the file name; false when it could not be read.
    using Restore = std::function<bool(const std::string& name, const std::string& folder)>;

    UndoStack(EditorDocument& document, Restore restore);
    ~UndoStack();

    // Before a change; `withFrames` when the change touches the frames. A
    // snapshot that cannot be written lets the change go ahead without an
    // undo step, and the publisher is told so once.
    void UndoMake(bool withFrames = false);
    void UndoUndo();
    void UndoRedo();
    // Removes every snapshot file and the folder; both counts become 0.
    void UndoKill();

    bool Restoring() const { return m_restoring; }
    // The private folder, ending in "/"; empty until the first snapshot.
    const std::string& folder() const { return m_folder; }

private:
    struct FrameList;
    using Frames = std::shared_ptr<FrameList>;

    bool ensureFolder(std::string& reason);
    void removeFiles();
    // False with the system's reason when the file could not be written.
    bool writeSnapshot(const std::string& name, std::string& reason);
    Frames takeFrames() const;
    void swapFrames(FrameList& frames);
    bool step(char fromStack, int& fromCount, std::array<Frames, kUndoSteps + 1>& fromFrames, char toStack,
              int& toCount, std::array<Frames, kUndoSteps + 1>& toFrames);

    EditorDocument& m_document;
    Restore m_restore;
    std::string m_folder;
    bool m_restoring = false;
    // The publisher has been told that changes cannot be undone; told again
    // only after a snapshot has worked in between.
    bool m_failureTold = false;
    // The frames kept beside each snapshot file, by its number (0 unused).
    std::array<Frames, kUndoSteps + 1> m_undoFrames{};
    std::array<Frames, kUndoSteps + 1> m_redoFrames{};
};

}  // namespace editor
