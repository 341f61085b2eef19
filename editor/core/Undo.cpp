/*
 * Keeps undo and redo as numbered snapshot files in a private folder, plus in-memory frame lists
 * under the same numbers for steps that touched frames. UndoMake writes a pending file, renames it
 * to the next undo number (shifting the oldest out when full) and clears the redo side. UndoUndo
 * and UndoRedo both go through step, which saves the present state onto the other stack, swaps
 * frames and calls the restore callback. m_restoring keeps UndoMake from recording while a restore
 * runs.
 */
#include "editor/core/Undo.h"

#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "editor/core/ButtonCommands.h"
#include "editor/core/MenuFileIO.h"
#include "model/CorvexUtils.h"
#include "model/mdlfilebin.h"
#include "platform/Services.h"

namespace fs = std::filesystem;

namespace editor {

namespace {

// A snapshot is written here first, so that a failed write drops no step.
constexpr const char* kPendingName = "UDnew.und";

}  // namespace

// The count is the document's frame count as it was, while the vectors hold at most kMaxFrames
// entries.
struct UndoStack::FrameList {
    std::vector<model::Picture> frames;
    std::vector<std::string> sources;
    int count = 0;
};

// Stack 'R' and number 12 give "RD012.und"; the second letter D is what removeFiles matches.
std::string SnapshotFileName(char stack, int number) {
    char name[16];
    std::snprintf(name, sizeof name, "%cD%03d.und", stack, number);
    return name;
}

UndoStack::UndoStack(EditorDocument& document, Restore restore)
    : m_document(document), m_restore(std::move(restore)) {}

UndoStack::~UndoStack() {
    // The document may be gone by now: only the files go.
    removeFiles();
}

// Makes the private folder once and then reuses it; on failure `reason` gets the system's message
// and m_folder stays empty, so the next snapshot tries again.
bool UndoStack::ensureFolder(std::string& reason) {
    if (!m_folder.empty()) return true;
    const std::string scratch = platform::folders().specialFolder(platform::SpecialFolder::Scratch);
    if (scratch.empty()) {
        reason = "there is no folder for temporary files";
        return false;
    }
    std::error_code ec;
    fs::create_directories(scratch, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    // QTemporaryDir makes the folder with mode 0700 under a name no other
    // process holds.
    QTemporaryDir dir(QString::fromLocal8Bit((scratch + "/lorikeet-undo-XXXXXX").c_str()));
    if (!dir.isValid()) {
        reason = dir.errorString().toLocal8Bit().toStdString();
        return false;
    }
    dir.setAutoRemove(false);
    m_folder = dir.path().toLocal8Bit().toStdString() + "/";
    return true;
}

// Written in snapshot form, so the file holds settings and buttons without frames.
bool UndoStack::writeSnapshot(const std::string& name, std::string& reason) {
    if (!ensureFolder(reason)) return false;
    MenuFileWrite how;
    how.snapshot = true;
    const model::MenuWriteResult written = WriteMenuFile(m_document.doc, name, m_folder, how);
    if (!written.saved) reason = written.reason;
    return written.saved;
}

// Copies the present frames and their sources into a new list; the document keeps its own.
UndoStack::Frames UndoStack::takeFrames() const {
    auto list = std::make_shared<FrameList>();
    const model::TMenuDoc& doc = m_document.doc;
    list->count = doc.FrameCount;
    for (int k = 0; k < doc.FrameCount && k < model::kMaxFrames; ++k) {
        list->frames.push_back(doc.Frames[static_cast<std::size_t>(k)]);
        list->sources.push_back(doc.FrameSources[static_cast<std::size_t>(k)]);
    }
    return list;
}

// Exchanges the document's frames with `list`: the document takes the list's frames (later slots
// emptied) and `list` takes what the document had, so a second call undoes the first.
void UndoStack::swapFrames(FrameList& list) {
    model::TMenuDoc& doc = m_document.doc;
    FrameList present;
    present.count = doc.FrameCount;
    for (int k = 0; k < doc.FrameCount && k < model::kMaxFrames; ++k) {
        present.frames.push_back(std::move(doc.Frames[static_cast<std::size_t>(k)]));
        present.sources.push_back(std::move(doc.FrameSources[static_cast<std::size_t>(k)]));
    }
    for (std::size_t k = 0; k < static_cast<std::size_t>(model::kMaxFrames); ++k) {
        doc.Frames[k] = k < list.frames.size() ? std::move(list.frames[k]) : model::Picture{};
        doc.FrameSources[k] = k < list.sources.size() ? std::move(list.sources[k]) : std::string{};
    }
    doc.FrameCount = list.count;
    list = std::move(present);
}

void UndoStack::UndoMake(bool withFrames) {
    // Skipped while a step restores or a file loads, so those changes record no undo step.
    if (m_restoring || m_document.Loading) return;
    m_document.Modified = true;
    std::string reason;
    if (!writeSnapshot(kPendingName, reason)) {
        if (!m_failureTold) {
            m_failureTold = true;
            std::string text = "This change cannot be undone: its undo snapshot could not be written";
            if (!reason.empty()) text += " (" + reason + ")";
            model::ShowMessageBox(text + ".", platform::MsgWarning, platform::BtnOK, 0, -1,
                                  model::Program().AppTitle);
        }
        return;
    }
    int number = m_document.UndoCount + 1;
    // With 30 steps kept, the next snapshot shifts UD002..UD030 down one number, overwriting
    // UD001, and takes number 30 itself; the frame lists move with their files.
    if (number > kUndoSteps) {
        number = kUndoSteps;
        std::error_code ec;
        for (int i = 1; i < kUndoSteps; ++i) {
            fs::rename(m_folder + SnapshotFileName('U', i + 1), m_folder + SnapshotFileName('U', i), ec);
            m_undoFrames[static_cast<std::size_t>(i)] =
                std::move(m_undoFrames[static_cast<std::size_t>(i + 1)]);
        }
    }
    std::error_code ec;
    // Only a successful rename counts; on failure the counts and the redo stack stay as they were.
    fs::rename(m_folder + kPendingName, m_folder + SnapshotFileName('U', number), ec);
    if (ec) return;
    m_failureTold = false;
    m_document.UndoCount = number;
    m_document.RedoCount = 0;
    // The redo steps are gone: so are the pictures kept for them.
    m_redoFrames.fill(nullptr);
    // Frames are kept only when the change touches them; otherwise undoing this step leaves the
    // frames alone.
    m_undoFrames[static_cast<std::size_t>(number)] = withFrames ? takeFrames() : nullptr;
    platform::events().processEvents();
}

// The present state is saved as the next number on the target stack, then the source's newest
// snapshot is restored. False, with both counts unchanged, when there is no step, a load runs, the
// target is full, or writing or restoring fails.
bool UndoStack::step(char fromStack, int& fromCount, std::array<Frames, kUndoSteps + 1>& fromFrames,
                     char toStack, int& toCount, std::array<Frames, kUndoSteps + 1>& toFrames) {
    if (fromCount < 1 || fromCount > kUndoSteps || m_document.Loading) return false;
    m_restoring = true;
    // Clears m_restoring on every return path.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_restoring};
    platform::events().processEvents();
    // The palettes show the button that was current, while the menu has it.
    const int current = m_document.CurrentButton;
    m_document.CurrentButton = -1;
    // With RedoCount 2, an undo writes RD003.und; with UndoCount 30, a redo is refused because 31
    // exceeds kUndoSteps.
    const int saved = toCount + 1;
    std::string reason;
    if (saved > kUndoSteps || !writeSnapshot(SnapshotFileName(toStack, saved), reason)) {
        m_document.CurrentButton = current;
        return false;
    }

    // The frames go in before the settings are read back, so that the restore
    // fills every view from the finished state.
    Frames frames = fromFrames[static_cast<std::size_t>(fromCount)];
    if (frames) swapFrames(*frames);
    if (!m_restore(SnapshotFileName(fromStack, fromCount), m_folder)) {
        // Swapping again puts the present frames back, as the restore failed.
        if (frames) swapFrames(*frames);
        m_document.CurrentButton = ButtonAfterReplace(current, m_document.doc.ButtonCount);
        return false;
    }
    // `frames` now holds the state before this step: what the way back needs.
    toFrames[static_cast<std::size_t>(saved)] = std::move(frames);
    fromFrames[static_cast<std::size_t>(fromCount)] = nullptr;
    toCount = saved;
    --fromCount;
    m_document.CurrentButton = ButtonAfterReplace(current, m_document.doc.ButtonCount);
    // The menu now differs from its file.
    m_document.Modified = true;
    return true;
}

void UndoStack::UndoUndo() {
    // The restore filled every view; only the selection changed after it.
    if (step('U', m_document.UndoCount, m_undoFrames, 'R', m_document.RedoCount, m_redoFrames))
        m_document.announce(DocumentPart::Buttons);
}

void UndoStack::UndoRedo() {
    if (step('R', m_document.RedoCount, m_redoFrames, 'U', m_document.UndoCount, m_undoFrames))
        m_document.announce(DocumentPart::Buttons);
}

void UndoStack::UndoKill() {
    removeFiles();
    m_document.UndoCount = m_document.RedoCount = 0;
    m_undoFrames.fill(nullptr);
    m_redoFrames.fill(nullptr);
}

void UndoStack::removeFiles() {
    if (!m_folder.empty()) {
        std::error_code ec;
        // Only our own names: "?D*.und", then the folder when nothing else is left.
        for (const auto& entry : fs::directory_iterator(m_folder, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.size() >= 6 && name[1] == 'D' && name.ends_with(".und")) fs::remove(entry.path(), ec);
        }
        // m_folder is cleared even if the folder could not be removed, so the next snapshot makes
        // a fresh one.
        fs::remove(m_folder, ec);
        m_folder.clear();
    }
}

}  // namespace editor
