// The editor's session: the document, the editor's settings, the recent
// menus, the undo stack and the button clipboard, with the document commands
// as its functions. No window holds any of it: the windows observe the
// document's and the session's signals, gather a person's input, call these
// and show the outcome. What only a window can do (a question, a file name,
// the other windows) the session asks of its SessionWindows.
#pragma once

#include <QObject>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditorSettings.h"
#include "editor/core/ButtonCommands.h"
#include "editor/core/EditorDocument.h"
#include "editor/core/SessionWindows.h"
#include "editor/core/Undo.h"

namespace editor {

// What a command did, for the window that ran it.
struct Outcome {
    // The command ran to its end; false when it stopped (a question was
    // declined, a file could not be read or written, a refusal).
    bool done = false;
    // What it changed, so a view that does not follow the document redraws.
    std::optional<DocumentPart> changed;
    // Why a button command did nothing.
    ButtonRefusal refusal = ButtonRefusal::None;
    // What the window tells of a command that did nothing: a beep, or an
    // information message.
    bool beep = false;
    std::string message;

    static Outcome ran(std::optional<DocumentPart> part = std::nullopt) {
        return {true, part, {}, false, {}};
    }
    static Outcome stopped() { return {}; }
    static Outcome beeped() { return {false, {}, ButtonRefusal::None, true, {}}; }
    static Outcome told(std::string text) { return {false, {}, ButtonRefusal::None, false, std::move(text)}; }
    static Outcome refused(ButtonRefusal why) {
        return {why == ButtonRefusal::None, {}, why, why == ButtonRefusal::Beep, RefusalText(why)};
    }
};

// How long the saving indicator stays with its last text.
constexpr int kIndicatorCloseMs = 600;

class EditorSession : public QObject {
    Q_OBJECT
public:
    // Messages and file names go to the platform's seam until a window
    // gives itself with setWindows.
    EditorSession();
    ~EditorSession() override;

    EditorDocument& document() { return m_document; }
    const EditorDocument& document() const { return m_document; }
    EditorSettings& settings() { return m_settings; }
    const EditorSettings& settings() const { return m_settings; }
    const std::string& settingsPath() const { return m_settingsPath; }
    UndoStack& undoStack() { return m_undo; }
    const ButtonClipboard& clipboard() const { return m_clipboard; }

    SessionWindows& windows() { return *m_windows; }
    // Null gives back the platform's seam alone.
    void setWindows(SessionWindows* windows) { m_windows = windows ? windows : &m_plainWindows; }

    // The main window's caption without the mark of unsaved changes.
    const std::string& caption() const { return m_caption; }

    // The recent menus: the menu files of the menu folder, at most 20.
    const std::vector<std::string>& RecentNames() const { return m_recentNames; }
    const std::array<std::string, 20>& RecentPaths() const { return m_recentPaths; }
    void GetMenus();

    // Settings: read from where they are found (a damaged file is told and
    // given its usual values), and written where they belong; a write that
    // fails is told once.
    void INILoad();
    bool INISave();

    // The document commands ---------------------------------------------------
    Outcome newMenu();
    // Open and the recent menus: the menu at `path`, after the question
    // about unsaved changes was asked by the caller.
    Outcome openMenu(const std::string& path);
    // File > Open whole: the question (an Open that goes on unsaved), then
    // the name its windows are asked for.
    Outcome openMenu();
    Outcome openRecent(int n);
    // Opens the menu a start names, or makes a new one when none is named
    // or it could not be read; done when the named menu was opened.
    Outcome startMenu(const std::optional<std::string>& path);
    // Save: Save As while the menu has no file name.
    Outcome saveMenu();
    // Save As: asks its windows for the name; the second form takes it.
    Outcome saveMenuAs();
    Outcome saveMenuAs(const std::string& chosenPath);
    // Create Autorun EXE: offers to save unsaved changes, then runs the wizard.
    Outcome createAutorun();
    // Asks about unsaved changes when Modified is set: false when the command
    // that asked must stop. Open goes on even when the save it offered did
    // not happen; every other command stops then, so nothing is lost.
    bool askSaveChanges(bool goOnUnsaved = false);
    // The end of the session: the question, then the snapshots go.
    bool close();

    // The Open and Save As dialogs, prepared alike.
    platform::FileDialogRequest menuDialog(const char* title, const char* filter) const;

    // Undo -------------------------------------------------------------------
    // A snapshot before a change; it sets Modified.
    void UndoMake(bool withFrames = false);
    Outcome undo();
    Outcome redo();
    void undoKill();

    // The button commands ----------------------------------------------------
    Outcome previousButton();
    Outcome nextButton();
    Outcome moveButtonUp();
    Outcome moveButtonDown();
    // Add, Cut and Paste leave Updating set from their snapshot on, so that
    // the window's showing of the result does not reach the document; the
    // window clears it once it has shown it.
    Outcome addButton();
    Outcome deleteButton();
    Outcome cutButton();
    Outcome copyButton();
    Outcome pasteButton();
    // Whether the Button Command wizard may open for the current button.
    Outcome commandWizardAllowed() const;

    // The frame commands ------------------------------------------------------
    // A change of frames takes a snapshot that keeps them; moving a frame in
    // the queue takes none.
    Outcome previousFrame();
    Outcome nextFrame();
    Outcome moveFrameBack();
    Outcome moveFrameForward();
    Outcome deleteFrame();
    // A picture after the current frame (in the placeholder's place while
    // that is the only frame), made current; a beep at 100 frames.
    Outcome addFrame(model::Picture picture, const std::string& source);
    // The current frame becomes `picture`, read from `source` (empty: none).
    Outcome replaceFrame(model::Picture picture, const std::string& source);
    // "Lock Aspect Ratio" ticked (`on`) or not, after a snapshot; with the
    // lock the image size keeps frame 1's proportions (lockedImageSize).
    // Open Image and the Menu Wizard's picture end with it, the lock as it is.
    Outcome lockAspect(bool on);
    // Open Image and Add Image once a file name is known: the picture in
    // `path` becomes the current frame, or joins after it. A picture that
    // cannot be read is told and changes nothing; one read smaller than its
    // file is told in the status line. The image folder follows the file.
    Outcome openImage(const std::string& path);
    Outcome addImage(const std::string& path);
    // The Open Image dialog, starting in the image folder.
    platform::FileDialogRequest imageDialog() const;

    // Menu files: the editor's side of opening and saving.
    bool BinMenuOpen(const std::string& fileName, const std::string& folder, bool snapshotRestore);
    bool BinMenuSave(bool write, bool askOverwrite, const std::string& fileName, const std::string& folder,
                     bool snapshot, bool omitFrames);

signals:
    void captionChanged();
    void recentMenusChanged();
    // A snapshot was asked for (it may not have been written).
    void snapshotTaken();

private:
    void setCaption(const std::string& caption);
    void fillControls(DocumentPart part);
    // The undo snapshot of add, cut and paste, which leave Updating set.
    void snapshotShowingNewButton();
    void reportSaveFailure(const std::string& path, const std::string& reason);
    void offerDiscPaths(const std::string& folder);
    bool menuFileThere(const std::string& path, const std::string& notFound);
    std::optional<model::Picture> readImage(const std::string& path);
    int message(const std::string& text, int kind, int buttons) {
        return m_windows->message(text, kind, buttons);
    }

    EditorDocument m_document;
    EditorSettings m_settings;
    std::string m_settingsPath;
    bool m_settingsWriteReported = false;
    std::array<std::string, 20> m_recentPaths;
    std::vector<std::string> m_recentNames;
    UndoStack m_undo;
    ButtonClipboard m_clipboard;
    std::string m_caption;
    std::string m_lastSaveFailure;
    SessionWindows m_plainWindows;
    SessionWindows* m_windows = &m_plainWindows;
};

}  // namespace editor
