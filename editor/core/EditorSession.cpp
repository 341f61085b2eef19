/*
 * Implements EditorSession, which holds the document, the button clipboard, the undo store and the
 * settings, and runs each menu command against them. Each command returns an Outcome that names
 * the part of the document it changed, or says that it stopped, beeped or showed a message; the
 * session reaches the screen only through m_windows and message(). Every open goes through
 * BinMenuOpen and every save through BinMenuSave. The undo store is given a callback into
 * BinMenuOpen in snapshot-restore mode, so restoring a snapshot follows the same reading path but
 * leaves the file name, caption and undo counts alone. INILoad reads the settings and fixes
 * m_settingsPath, and INISave later writes to that path.
 */
#include "editor/core/EditorSession.h"

#include <QFileInfo>
#include <filesystem>

#include "editor/core/EditorCommands.h"
#include "editor/core/FrameCommands.h"
#include "editor/core/MenuFileIO.h"
#include "gui/Frames.h"
#include "model/AnsiText.h"
#include "model/CorvexUtils.h"
#include "model/Limits.h"
#include "model/MenuFormat.h"
#include "model/mdlfilebin.h"
#include "platform/FileEntries.h"
#include "platform/WholeFiles.h"

namespace fs = std::filesystem;

namespace editor {

namespace {

constexpr int kYesNoCancel = platform::BtnYes | platform::BtnNo | platform::BtnCancel;

const char* const kSaveProblemMessage = "A problem occurred when saving the menu.";
const char* const kNoButtonsMessage = "This menu has no buttons, so it cannot be edited.";
const char* const kOneImageMessage = "You must have at least one image for your menu";
// Every kind of picture the editor reads: JPEG itself, the rest through Qt.
const char* const kImageFilter = "Image (*.jpg;*.jpeg;*.png;*.bmp;*.gif)|*.JPG;*.JPEG;*.PNG;*.BMP;*.GIF";

// Only a regular file counts; an error while checking counts as absent.
bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Something that is there but is no plain file (a folder, a pipe): telling
// the publisher it was not found would be untrue.
bool presentButNoFile(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // If the status cannot be read, the entry counts as absent, and the caller reports it as not
    // found.
    return !ec && fs::exists(status) && !fs::is_regular_file(status);
}

bool folderWritable(const std::string& folder) {
    // Qt is asked whether this process may write the folder; the path is converted from the local
    // 8-bit encoding first.
    return QFileInfo(QString::fromLocal8Bit(folder.c_str())).isWritable();
}

std::string withSlash(std::string folder) {
    // An empty folder stays empty instead of becoming "/".
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

EditorSession::EditorSession()
    : m_undo(m_document, [this](const std::string& name, const std::string& folder) {
          return BinMenuOpen(name, folder, true);
      }) {
    m_document.DefaultHeight = model::kDefaultButtonHeight;
    m_caption = kEditorCaption;
}

EditorSession::~EditorSession() = default;

// Settings and the recent menus ----------------------------------------------------

void EditorSession::INILoad() {
    const std::string programFolder = model::Program().ProgramFolder;
    const std::string besideName = SettingsFileName(model::Program().PlayerFileName);
    // Beside the program only in a folder of the user's that nobody else may
    // write into, and never through a link there: anyone who can write into a
    // shared program folder could otherwise make this user's save replace
    // another file of theirs.
    const std::optional<platform::EntryKind> beside = platform::entryKind(programFolder + besideName);
    // Only an entry of kind Link counts; a missing entry gives nullopt and leaves this false.
    const bool besideIsLink = beside && *beside == platform::EntryKind::Link;
    const bool programFolderWritable = folderWritable(programFolder);
    // Example: a writable program folder that is not private is shared, so writable is false and
    // nothing is written beside the program. A private, writable folder with no link in it gives
    // writable true.
    const bool shared = programFolderWritable && !platform::privateFolder(programFolder);
    const bool writable = programFolderWritable && !shared && !besideIsLink;
    // Menus are the publisher's documents: never the program's folder, which
    // is read-only once installed.
    std::string defaultFolder = programFolder;
    const std::string documents = platform::folders().specialFolder(platform::SpecialFolder::Documents);
    if (!documents.empty()) defaultFolder = withSlash(documents);
    const std::string config = platform::folders().specialFolder(platform::SpecialFolder::Config);
    // PlaceSettings decides the write path and the order in which places are read. The config
    // place is a subfolder of the config folder, or empty when there is no config folder.
    SettingsPlacement placement =
        PlaceSettings(programFolder, besideName, writable, config.empty() ? "" : config + "/Lorikeet/");
    m_settingsPath = placement.writePath;
    // The file beside the program is set aside only when a config place exists to use instead. The
    // person is told about it as long as nothing can be read yet at the new write path, so the
    // message stops once settings have been saved there.
    if ((shared || besideIsLink) && !config.empty()) {
        // What another user may have put there is not read either.
        std::erase(placement.readOrder, programFolder + besideName);
        if (!ReadSettingsText(m_settingsPath))
            message("The editor keeps its settings in \"" + m_settingsPath + "\": " +
                        (besideIsLink ? "the settings file beside the program is a link"
                                      : "other users may write into the program's folder") +
                        ", so it is not used.",
                    platform::MsgInformation, platform::BtnOK);
    }

    EditorSettings defaults = DefaultSettings(defaultFolder);
    // Pictures too, unless the program's folder is the publisher's own.
    if (writable) defaults.ImageFolder = programFolder;
    std::optional<std::string> stored;
    std::string readPath;
    // The first place in the read order that yields text is used; the places after it are not
    // read.
    for (const auto& path : placement.readOrder) {
        if ((stored = ReadSettingsText(path))) {
            readPath = path;
            break;
        }
    }
    // With no stored text, the defaults stand, and nothing is parsed or reported.
    if (!stored) {
        m_settings = defaults;
        return;
    }
    // Entries that cannot be read take their values from defaults, which is what the message below
    // tells the person.
    const SettingsReadResult read = ParseSettings(*stored, defaults);
    m_settings = read.settings;
    // The recent-menu list is rebuilt from the menu folder just read.
    GetMenus();
    if (read.damaged())
        message("Some settings in \"" + readPath +
                    "\" could not be read; they have been given their usual values.",
                platform::MsgInformation, platform::BtnOK);
}

bool EditorSession::INISave() {
    const std::string reason = WriteSettingsText(m_settingsPath, FormatSettings(m_settings));
    // An empty reason means the write succeeded.
    if (reason.empty()) return true;
    // Only the first failed write of this session object is reported; later failures just return
    // false.
    if (!m_settingsWriteReported) {
        m_settingsWriteReported = true;
        message("The editor's settings could not be saved to \"" + m_settingsPath + "\".\r\r" + reason,
                platform::MsgWarning, platform::BtnOK);
    }
    return false;
}

void EditorSession::GetMenus() {
    m_recentNames = ListMenus(m_settings.MenuFolder);
    for (std::size_t i = 0; i < m_recentNames.size() && i < m_recentPaths.size(); ++i)
        m_recentPaths[i] = m_settings.MenuFolder + m_recentNames[i];
    emit recentMenusChanged();
}

// Document commands ------------------------------------------------------------

bool EditorSession::askSaveChanges(bool goOnUnsaved) {
    // With nothing unsaved, the caller goes on and no question is asked.
    if (!m_document.Modified) return true;
    const int answer = message(SaveChangesQuestion(m_document.MenuFileName, m_document.doc.Title),
                               platform::MsgWarning, kYesNoCancel);
    // Cancel stops the caller; No lets it go on and drops the changes.
    if (answer == platform::ResCancel) return false;
    if (answer != platform::ResYes) return true;
    // With goOnUnsaved, a Yes runs Save As and the caller goes on whether or not anything was
    // saved. Otherwise the caller goes on only if the save succeeded, and Save falls back to Save
    // As for a menu that was never saved.
    if (goOnUnsaved) {
        saveMenuAs();
        return true;
    }
    return saveMenu().done;
}

Outcome EditorSession::newMenu() {
    NewMenu(m_document);
    setCaption(kEditorCaption);
    // fillControls raises Updating while the views refill, so their change handlers leave the new
    // document alone.
    fillControls(DocumentPart::Everything);
    // Filling the palettes may pass through their change handlers; a new
    // menu has nothing to save yet.
    m_document.Modified = false;
    return Outcome::ran(DocumentPart::Everything);
}

platform::FileDialogRequest EditorSession::menuDialog(const char* title, const char* filter) const {
    // Both dialogs are prepared alike, starting in the menu folder while it
    // is there, else among the user's documents.
    platform::FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.folder = MenuDialogFolder(m_settings.MenuFolder,
                                      platform::folders().specialFolder(platform::SpecialFolder::Documents));
    request.overwritePrompt = true;
    request.fileMustExist = true;
    return request;
}

Outcome EditorSession::openMenu(const std::string& path) {
    const PathParts parts = SplitPath(path);
    // The menu folder is set from the path before any check. Once the file is found, GetMenus
    // lists that folder whether or not the read succeeds.
    m_settings.MenuFolder = parts.folder;
    m_windows->showIndicator("Loading Menu...");
    if (!menuFileThere(path, "The menu \"" + path + "\" could not be found.")) {
        m_windows->closeIndicator();
        return Outcome::stopped();
    }
    const bool opened = BinMenuOpen(parts.name, parts.folder, false);
    GetMenus();
    if (!opened) {
        m_windows->closeIndicator();
        return Outcome::stopped();
    }
    // The indicator shows "Menu Loaded." and closes after kIndicatorCloseMs; both failure paths
    // above close it at once instead.
    m_windows->finishIndicator("Menu Loaded.", kIndicatorCloseMs);
    return Outcome::ran(DocumentPart::Everything);
}

Outcome EditorSession::openMenu() {
    if (!askSaveChanges(true)) return Outcome::stopped();
    const auto chosen = m_windows->chooseOpenName(menuDialog("Open Menu...", kMenuFileFilterOpen));
    if (!chosen) return Outcome::stopped();
    return openMenu(*chosen);
}

Outcome EditorSession::openRecent(int n) {
    // An index outside 0 to kRecentMenuCount - 1 does nothing.
    if (n < 0 || n >= kRecentMenuCount) return Outcome::stopped();
    const std::string path = m_recentPaths[static_cast<std::size_t>(n)];
    if (!menuFileThere(path, "The following menu could not be found:\r\r" + path)) return Outcome::stopped();
    const PathParts parts = SplitPath(path);
    if (!BinMenuOpen(parts.name, parts.folder, false)) return Outcome::stopped();
    return Outcome::ran(DocumentPart::Everything);
}

Outcome EditorSession::startMenu(const std::optional<std::string>& path) {
    bool opened = false;
    // The file check runs only when a path was given, so a path that cannot be found shows its
    // message and then falls through to a new menu.
    if (path && menuFileThere(*path, "The menu \"" + *path + "\" could not be found.")) {
        const PathParts parts = SplitPath(*path);
        opened = BinMenuOpen(parts.name, parts.folder, false);
    }
    // A named menu that could not be read leaves the editor with a new one.
    if (!opened) newMenu();
    Outcome outcome = Outcome::ran(DocumentPart::Everything);
    // The outcome always reports Everything, since a new menu replaces the document in the other
    // case; done tells the caller whether the named menu was opened.
    outcome.done = opened;
    return outcome;
}

Outcome EditorSession::saveMenu() {
    // A name that does not end in ".mnf", in any case, means the menu was never opened or saved,
    // so Save As asks where to put it.
    if (!HasMenuFileName(m_document.MenuFileName)) return saveMenuAs();
    // This is a real save: no overwrite question, not a snapshot, and with its frames.
    if (BinMenuSave(true, false, m_document.MenuFileName, m_document.MenuFileFolder, false, false))
        return Outcome::ran(DocumentPart::FileName);
    // m_lastSaveFailure was just set by BinMenuSave, and it stays empty when a question was
    // declined.
    reportSaveFailure(m_document.MenuFileFolder + m_document.MenuFileName, m_lastSaveFailure);
    return Outcome::stopped();
}

Outcome EditorSession::saveMenuAs() {
    platform::FileDialogRequest request = menuDialog("Save Menu As...", kMenuFileFilterSave);
    // The title is converted from ANSI to UTF-8, which is what MenuNameFromTitle expects.
    request.fileName = MenuNameFromTitle(model::AnsiToUtf8(m_document.doc.Title));
    const auto chosen = m_windows->chooseSaveName(request);
    if (!chosen) return Outcome::stopped();
    return saveMenuAs(*chosen);
}

Outcome EditorSession::saveMenuAs(const std::string& chosenPath) {
    const std::string path = MenuSaveName(chosenPath);
    // The dialog asked about the name it showed, not about the one arrived at.
    const bool ask = path != chosenPath && fs::exists(path);
    const PathParts parts = SplitPath(path);
    // The offer is made only for a save into a different folder. Accepting it changes the buttons
    // before they are written, so the saved file holds the disc paths.
    if (parts.folder != m_document.MenuFileFolder) offerDiscPaths(parts.folder);
    // The menu takes the new name only once it is written there.
    const bool saved = BinMenuSave(true, ask, parts.name, parts.folder, false, false);
    // The menu folder follows only a successful save.
    if (saved)
        m_settings.MenuFolder = parts.folder;
    else
        reportSaveFailure(path, m_lastSaveFailure);
    platform::events().processEvents();
    // The recent list is rebuilt after either outcome.
    GetMenus();
    return saved ? Outcome::ran(DocumentPart::FileName) : Outcome::stopped();
}

// Targets chosen before the menu had a folder were written as full paths;
// in the folder the menu now goes to, they can be paths on the disc.
void EditorSession::offerDiscPaths(const std::string& folder) {
    // FullPathsOnDisc returns nothing for an empty folder, so a path chosen without a folder never
    // brings up the question.
    const std::vector<FullPathOnDisc> found = FullPathsOnDisc(m_document.doc, folder);
    if (found.empty()) return;
    std::string list;
    for (const FullPathOnDisc& f : found)
        list += "Button " + std::to_string(f.button) + " \"" + f.caption + "\": " + f.command + "\r";
    const int answer = message(
        "These buttons name files in the menu's folder by their full paths, which the disc will not "
        "have:\r\r" +
            list + "\rWrite them as paths on the disc, as the player will find them?",
        platform::MsgConfirmation, platform::BtnYes | platform::BtnNo);
    // Anything but Yes leaves every command as written.
    if (answer != platform::ResYes) return;
    for (const FullPathOnDisc& f : found) m_document.doc.button(f.button).Command = f.discPath;
    // edited sets Modified; the successful save that follows clears it again and writes the
    // rewritten commands.
    m_document.edited(DocumentPart::Buttons);
}

void EditorSession::reportSaveFailure(const std::string& path, const std::string& reason) {
    // A declined question has no reason and is no failure; a failure names
    // the file and the system's reason, as an error.
    if (reason.empty()) {
        message(kSaveProblemMessage, platform::MsgInformation, platform::BtnOK);
        return;
    }
    // The path and the system's reason are each set off by blank lines under the common message.
    message(kSaveProblemMessage + std::string("\r\r") + path + "\r\r" + reason, platform::MsgError,
            platform::BtnOK);
}

Outcome EditorSession::createAutorun() {
    // The question comes only when there is unsaved work. Yes saves through Save, which becomes
    // Save As for a never-saved menu, and No goes straight to the wizard.
    if (m_document.Modified) {
        const int answer = message(
            "Your autorun application will be created using the last saved\rcopy of your menu, do you want "
            "to "
            "save your menu now?",
            platform::MsgConfirmation, kYesNoCancel);
        if (answer == platform::ResCancel) return Outcome::stopped();
        if (answer == platform::ResYes) saveMenu();
    }
    // When the wizard returns false, the person is asked to open a menu first.
    if (m_windows->autorunWizard()) return Outcome::ran();
    message("Please open a menu you wish to create an application from first.", platform::MsgInformation,
            platform::BtnOK);
    return Outcome::stopped();
}

bool EditorSession::close() {
    if (!askSaveChanges()) return false;
    // The undo history is cleared only once the unsaved-work question lets the close go on.
    undoKill();
    return true;
}

// Undo -------------------------------------------------------------------------

void EditorSession::UndoMake(bool withFrames) {
    // Listeners to snapshotTaken are signalled before the store copies the document.
    emit snapshotTaken();
    m_undo.UndoMake(withFrames);
}

Outcome EditorSession::undo() {
    const int before = m_document.UndoCount;
    m_undo.UndoUndo();
    // The undo store returns no result, so a drop in UndoCount is what shows that a step was
    // undone; with an empty history the command reports stopped.
    return m_document.UndoCount < before ? Outcome::ran(DocumentPart::Everything) : Outcome::stopped();
}

Outcome EditorSession::redo() {
    const int before = m_document.RedoCount;
    m_undo.UndoRedo();
    return m_document.RedoCount < before ? Outcome::ran(DocumentPart::Everything) : Outcome::stopped();
}

void EditorSession::undoKill() {
    m_undo.UndoKill();
}

// Button commands --------------------------------------------------------------

Outcome EditorSession::previousButton() {
    PreviousButton(m_document);
    return Outcome::ran(DocumentPart::Buttons);
}

Outcome EditorSession::nextButton() {
    NextButton(m_document);
    return Outcome::ran(DocumentPart::Buttons);
}

namespace {

// A button command's outcome: the buttons changed when it ran.
Outcome buttonsChanged(ButtonRefusal refusal) {
    Outcome outcome = Outcome::refused(refusal);
    // Only a command that ran names the buttons as the changed part; a refusal carries no part to
    // redraw.
    if (outcome.done) outcome.changed = DocumentPart::Buttons;
    return outcome;
}

}  // namespace

Outcome EditorSession::moveButtonUp() {
    return buttonsChanged(MoveButtonUp(m_document, [this] { UndoMake(); }));
}

Outcome EditorSession::moveButtonDown() {
    return buttonsChanged(MoveButtonDown(m_document, [this] { UndoMake(); }));
}

Outcome EditorSession::addButton() {
    // Add, Cut and Paste take their snapshot through snapshotShowingNewButton, so Updating stays
    // set until the palette has shown the result.
    return buttonsChanged(AddButton(m_document, [this] { snapshotShowingNewButton(); }));
}

Outcome EditorSession::deleteButton() {
    return buttonsChanged(DeleteButton(m_document, [this] { UndoMake(); }));
}

Outcome EditorSession::cutButton() {
    return buttonsChanged(CutButton(m_document, m_clipboard, [this] { snapshotShowingNewButton(); }));
}

Outcome EditorSession::copyButton() {
    return Outcome::refused(CopyButton(m_document, m_clipboard));
}

Outcome EditorSession::pasteButton() {
    return buttonsChanged(PasteButton(m_document, m_clipboard, [this] { snapshotShowingNewButton(); }));
}

void EditorSession::snapshotShowingNewButton() {
    UndoMake();
    // Left set for the palette, which clears it once it shows the result.
    m_document.Updating = true;
}

Outcome EditorSession::commandWizardAllowed() const {
    return Outcome::refused(WizardRefusal(m_document));
}

// Frame commands ----------------------------------------------------------------

Outcome EditorSession::previousFrame() {
    // Frame 1 has no previous frame, and stepping does not wrap around to the last one as the
    // button commands do.
    if (m_document.CurrentFrame <= 1) return Outcome::beeped();
    --m_document.CurrentFrame;
    return Outcome::ran(DocumentPart::Frames);
}

Outcome EditorSession::nextFrame() {
    if (m_document.CurrentFrame >= m_document.doc.FrameCount) return Outcome::beeped();
    ++m_document.CurrentFrame;
    return Outcome::ran(DocumentPart::Frames);
}

Outcome EditorSession::moveFrameBack() {
    const int current = m_document.CurrentFrame;
    // The first frame cannot move back; the text is shown and nothing changes.
    if (current <= 1) return Outcome::told("Image at beginning of list.");
    SwapFrames(m_document.doc, current, current - 1);
    m_document.CurrentFrame = current - 1;
    // The new order is unsaved work: without this, closing lost it unasked.
    m_document.Modified = true;
    return Outcome::ran(DocumentPart::Frames);
}

Outcome EditorSession::moveFrameForward() {
    const int current = m_document.CurrentFrame;
    if (current >= m_document.doc.FrameCount) return Outcome::told("Image at end of list.");
    SwapFrames(m_document.doc, current, current + 1);
    m_document.CurrentFrame = current + 1;
    m_document.Modified = true;
    return Outcome::ran(DocumentPart::Frames);
}

Outcome EditorSession::deleteFrame() {
    // The last remaining frame cannot be deleted.
    if (m_document.doc.FrameCount <= 1) return Outcome::told(kOneImageMessage);
    // Passing true puts the frame pictures into the snapshot, since this command changes them.
    UndoMake(true);
    DeleteFrame(m_document);
    return Outcome::ran(DocumentPart::Frames);
}

Outcome EditorSession::addFrame(model::Picture picture, const std::string& source) {
    // At the frame limit the command beeps before any snapshot is taken.
    if (m_document.doc.FrameCount >= model::kMaxFrames) return Outcome::beeped();
    UndoMake(true);
    // While the menu holds only the placeholder, the first image takes its place in slot 0 instead
    // of being added beside it.
    if (OnlyPlaceholder(m_document.doc)) {
        m_document.doc.Frames[0] = std::move(picture);
        m_document.doc.FrameSources[0] = source;
        m_document.CurrentFrame = 1;
    } else if (!InsertFrame(m_document, std::move(picture), source)) {
        return Outcome::beeped();
    }
    return Outcome::ran(DocumentPart::Frames);
}

Outcome EditorSession::replaceFrame(model::Picture picture, const std::string& source) {
    UndoMake(true);
    // CurrentFrame is clamped into 1 to kMaxFrames so the index stays inside the frame arrays; for
    // example, 0 writes slot 0.
    const auto at = static_cast<std::size_t>(std::clamp(m_document.CurrentFrame, 1, model::kMaxFrames) - 1);
    m_document.doc.FrameSources[at] = source;
    m_document.doc.Frames[at] = std::move(picture);
    return Outcome::ran(DocumentPart::Frames);
}

Outcome EditorSession::lockAspect(bool on) {
    UndoMake();
    // The snapshot is taken first. While the editor is filling the controls itself, the command
    // then stops and the document is left unchanged.
    if (m_document.Updating) return Outcome::stopped();
    model::TMenuDoc& doc = m_document.doc;
    doc.LockAspect = on ? 1 : 0;
    const model::Picture& first = doc.Frames[0];
    // A frame without a size has no aspect to keep.
    if (on && first.width > 0 && first.height > 0) {
        // The first frame's width and height give the aspect. The result stays within the minimum
        // and maximum image sizes passed in.
        const QSize size =
            lockedImageSize(QSize(doc.ImageWidth, doc.ImageHeight), first.width, first.height,
                            QSize(model::limits::kMinImageWidth, model::limits::kMinImageHeight),
                            QSize(model::limits::kMaxImageWidth, model::limits::kMaxImageHeight));
        doc.ImageWidth = size.width();
        doc.ImageHeight = size.height();
    }
    m_document.Modified = true;
    return Outcome::ran(DocumentPart::Frames);
}

platform::FileDialogRequest EditorSession::imageDialog() const {
    platform::FileDialogRequest request;
    request.title = "Open Image...";
    request.filter = kImageFilter;
    // The dialog starts in the folder of the last picture read.
    request.folder = m_settings.ImageFolder;
    request.fileMustExist = true;
    return request;
}

std::optional<model::Picture> EditorSession::readImage(const std::string& path) {
    // A large photograph takes seconds to decode.
    gui::DecodedPicture loaded;
    // The decode runs through runLongWork, and loaded is filled by reference inside it.
    m_windows->runLongWork([&] { loaded = gui::loadPicture(path); });
    // A failed decode shows the loader's own fault text as an error.
    if (!loaded.picture) {
        message(loaded.fault, platform::MsgError, platform::BtnOK);
        return std::nullopt;
    }
    // The image folder follows the picture just read, with a trailing "/", so the next dialog
    // starts there.
    m_settings.ImageFolder = fs::path(path).parent_path().string() + "/";
    // Told once, in the status line: the picture itself is fine to use.
    const QSize read(loaded.picture->width, loaded.picture->height);
    // A note that the picture was read reduced takes precedence; only without one is a note given
    // about stretching it to the menu's image size.
    std::string note = ReducedPictureNote(loaded.reduction, loaded.fullWidth, loaded.fullHeight, read);
    if (note.empty())
        note = StretchedPictureNote(read, QSize(m_document.doc.ImageWidth, m_document.doc.ImageHeight));
    m_windows->showStatus(note);
    return HeldAsSource(path, std::move(*loaded.picture));
}

Outcome EditorSession::openImage(const std::string& path) {
    auto picture = readImage(path);
    if (!picture) return Outcome::stopped();
    // Open replaces the current frame, while Add below adds a new one.
    return replaceFrame(std::move(*picture), path);
}

Outcome EditorSession::addImage(const std::string& path) {
    auto picture = readImage(path);
    if (!picture) return Outcome::stopped();
    return addFrame(std::move(*picture), path);
}

// Menu files --------------------------------------------------------------------

void EditorSession::setCaption(const std::string& caption) {
    m_caption = caption;
    emit captionChanged();
}

void EditorSession::fillControls(DocumentPart part) {
    // The earlier value of Updating is restored rather than cleared, so a fill nested inside
    // another leaves it set.
    const bool was = m_document.Updating;
    m_document.Updating = true;
    m_document.announce(part);
    m_document.Updating = was;
}

bool EditorSession::menuFileThere(const std::string& path, const std::string& notFound) {
    if (fileExists(path)) return true;
    // Something that exists but is no plain file gets an error saying it is not a menu file;
    // anything absent gets the caller's not-found text.
    if (presentButNoFile(path))
        message(model::NotAMenuFileMessage(path), platform::MsgError, platform::BtnOK);
    else
        message(notFound, platform::MsgInformation, platform::BtnOK);
    return false;
}

bool EditorSession::BinMenuOpen(const std::string& fileName, const std::string& folder,
                                bool snapshotRestore) {
    // Loading refuses an open while another is running. The Done guard clears the flag on every
    // return below.
    if (m_document.Loading) return false;
    m_document.Loading = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_document.Loading};

    if (!menuFileThere(folder + fileName, model::kMenuNotFoundMessage)) return false;
    // A save of this menu that was killed left its temporary file; it goes now.
    if (!snapshotRestore) platform::removeDeadTemporaries(folder + fileName);
    MenuFileRead read = ReadMenuFile(folder + fileName);
    // Each failure status returns false with the document untouched, and each is reported at most
    // once.
    switch (read.status) {
        case MenuFileRead::Status::Refused:
            return false;  // the reader has said why; a second box would only repeat it
        case MenuFileRead::Status::Damaged:
            // The reader knows what is damaged: the publisher is told too.
            message(read.fault.empty() ? std::string(model::kMenuFileNotReadMessage)
                                       : model::kMenuFileNotReadMessage + std::string("\r\r") + read.fault,
                    platform::MsgError, platform::BtnOK);
            return false;
        case MenuFileRead::Status::NoButtons:
            message(kNoButtonsMessage, platform::MsgError, platform::BtnOK);
            return false;
        case MenuFileRead::Status::Read:
            break;
    }
    if (read.snapshot) {
        // For a snapshot, CopyMenuSettings copies from the read document into the current one
        // instead of replacing it.
        CopyMenuSettings(read.doc, m_document.doc);
    } else {
        // Frames that could not be read get the placeholder before the read document replaces the
        // current one.
        CompleteOpenedMenu(read.doc);
        m_document.doc = std::move(read.doc);
    }
    if (!snapshotRestore) {
        m_document.MenuFileFolder = folder;
        m_document.MenuFileName = fileName;
    }
    // A file whose sizes had to be brought within limits is reported only on a real open, not on
    // an undo.
    if (read.broughtWithin && !snapshotRestore)
        message(model::SizesBroughtWithinMessage(fileName), platform::MsgInformation, platform::BtnOK);
    // Missing source files are reported for snapshots as well.
    if (!read.missingSources.empty())
        message(model::MissingSourcesMessage(read.missingSources), platform::MsgInformation, platform::BtnOK);
    if (!snapshotRestore)
        setCaption(WindowCaption(m_document.MenuFileName, m_document.doc.Title, model::Program().AppTitle));

    // Every open, including a restored snapshot, makes button 1 and frame 1 current.
    m_document.CurrentButton = 1;
    m_document.CurrentFrame = 1;
    // Filling every view redraws the preview too.
    fillControls(DocumentPart::Everything);
    // Modified is cleared after the views are filled, so whatever their handlers did during the
    // fill does not count as unsaved work.
    m_document.Modified = false;
    // The undo and redo counts restart only for a menu opened from a file; a restored snapshot
    // keeps the history.
    if (!snapshotRestore) m_document.UndoCount = m_document.RedoCount = 0;
    return true;
}

bool EditorSession::BinMenuSave(bool write, bool askOverwrite, const std::string& fileName,
                                const std::string& folder, bool snapshot, bool omitFrames) {
    // With write false, nothing is written and no reason is recorded.
    if (!write) return false;
    // Snapshot writes are silent: no indicator, no caption change and no messages.
    const bool interactive = !snapshot;
    if (interactive) {
        m_windows->showIndicator("Saving...");
        platform::events().processEvents();
    }
    MenuFileWrite how;
    how.snapshot = snapshot;
    how.omitFrames = omitFrames;
    how.askOverwrite = askOverwrite;
    how.fastScaling = m_settings.FastPhotoScaling;
    const model::MenuWriteResult result = WriteMenuFile(m_document.doc, fileName, folder, how);
    if (!result.saved) {
        // The reason is kept for reportSaveFailure; it is empty when a question was declined.
        m_lastSaveFailure = result.reason;
        // "Save cancelled..." only for a question declined; a failure is told
        // by its message alone.
        if (interactive && result.declined)
            m_windows->finishIndicator("Save cancelled...", kIndicatorCloseMs);
        else if (interactive)
            m_windows->closeIndicator();
        return false;
    }
    m_lastSaveFailure.clear();
    // A snapshot stops here, so the file name, caption and Modified flag keep describing the real
    // file.
    if (!interactive) return true;
    m_document.MenuFileName = fileName;
    m_document.MenuFileFolder = folder;
    setCaption(WindowCaption(m_document.MenuFileName, m_document.doc.Title, model::Program().AppTitle));
    // The writer's finding that the menu has no exit button is passed on to the publisher.
    if (!result.exitButtonFound)
        message(model::kNoExitButtonMessage, platform::MsgInformation, platform::BtnOK);
    m_windows->finishIndicator("Saved!", kIndicatorCloseMs);
    // Modified is cleared last, after the new name and caption are set.
    m_document.Modified = false;
    return true;
}

}  // namespace editor
