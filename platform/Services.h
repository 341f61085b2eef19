// The seam between Lorikeet and the operating system.
//
// Every service that reaches outside the process is one small interface here.
// Programs install the Linux implementations at start (platform/linux); tests
// install a recording double (platform/testing) and script its answers. When
// nothing is installed the null services answer: silent, no desktop, no files
// associated. This header knows nothing of Qt, GLib or SDL, so the model and
// the fuzzers can use it without a screen.
//
// Texts that reach a person (message text, captions) are UTF-8 here; the model
// decides how a menu's 8-bit texts become UTF-8 (model/AnsiText.h). Paths are
// the file system's bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Message boxes ----------------------------------------------------------

// Kinds, button values and results keep the numbers the programs pass.
enum MessageKind : int {
    MsgWarning = 0,
    MsgError = 1,
    MsgInformation = 2,
    MsgConfirmation = 3,
    MsgCustom = 4,
};

enum MessageButton : int {
    BtnYes = 1,
    BtnNo = 2,
    BtnOK = 4,
    BtnCancel = 8,
    BtnAbort = 16,
    BtnRetry = 32,
    BtnIgnore = 64,
    BtnAll = 128,
    BtnNoToAll = 256,
    BtnYesToAll = 512,
    BtnHelp = 1024,
};

enum MessageResult : int {
    ResNone = 0,
    ResOK = 1,
    ResCancel = 2,
    ResAbort = 3,
    ResRetry = 4,
    ResIgnore = 5,
    ResYes = 6,
    ResNo = 7,
    ResAll = 8,
    ResNoToAll = 9,
    ResYesToAll = 10,
};

struct MessageRequest {
    std::string text;  // UTF-8; "\r" breaks lines, as the programs write it
    int kind = MsgInformation;
    int buttons = BtnOK;
    int helpContext = 0;
    int defaultButton = -1;  // -1: the box's own default; n: the n-th push button
    std::string caption;     // UTF-8; empty: the kind's standard caption
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual int show(const MessageRequest& request) = 0;
};

// The event loop: processing pending events, beeping ------------------------

class EventLoop {
public:
    virtual ~EventLoop() = default;
    virtual void processEvents() = 0;
    virtual void beep() = 0;
};

// Debug trace (the system log at debug priority) ------------------------------

class Trace {
public:
    virtual ~Trace() = default;
    virtual void write(const std::string& line) = 0;
};

// Resources of the running program ----------------------------------------

class Resources {
public:
    virtual ~Resources() = default;
    // The bytes of resource `name` of `type`, both matched without regard to
    // letter case; nullopt when there is none.
    virtual std::optional<std::vector<std::uint8_t>> load(const std::string& name,
                                                          const std::string& type) = 0;
};

// The running program and the screen --------------------------------------

struct ScreenSize {
    int width = 0;
    int height = 0;
};

class System {
public:
    virtual ~System() = default;
    // Full path of the running program's own file.
    virtual std::string programFile() = 0;
    virtual ScreenSize primaryScreen() = 0;
};

// Version records of program files ------------------------------------------

struct VersionRecord {
    std::uint16_t major = 0, minor = 0, release = 0, build = 0;
    std::string companyName;
    std::string productName;
    std::string fileDescription;
    std::string fileVersion;  // empty: the record has no version; the numbers mean nothing
};

class VersionRecords {
public:
    virtual ~VersionRecords() = default;
    // nullopt when the file carries no version information.
    virtual std::optional<VersionRecord> read(const std::string& path) = 0;
};

// Sound --------------------------------------------------------------------

class Sound {
public:
    virtual ~Sound() = default;
    // A wave image in memory or a wave file. Without waiting the call returns
    // at once; waiting, it returns when the sound has ended. A new sound cuts
    // off the one playing. False when the sound could not be played (a
    // missing device is not a failure: it plays silently).
    virtual bool playMemory(std::span<const std::uint8_t> wave, bool wait) = 0;
    virtual bool playFile(const std::string& path, bool wait) = 0;
    virtual void stop() = 0;
};

// Dialogs that wait on a person ----------------------------------------------

// An open or save dialog as the programs prepare it.
struct FileDialogRequest {
    std::string title;
    // Pairs of description and patterns, "|"-separated, as the programs
    // write them: "Lorikeet Menu (*.mnf)|*.MNF". Patterns match without
    // regard to letter case.
    std::string filter;
    std::string folder;            // where the dialog starts; empty: the current folder
    std::string fileName;          // the name it proposes; may be empty
    bool overwritePrompt = false;  // save: ask before replacing a file
    bool fileMustExist = false;    // open: only an existing file is accepted
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The system's folder browser, rooted where the computer's drives are
    // listed, opened on `folder`. The chosen folder's path, or nullopt on
    // Cancel or for an item without a path.
    virtual std::optional<std::string> browseForFolder(const std::string& title,
                                                       const std::string& folder) = 0;
    // The chosen file's full path, or nullopt on Cancel.
    virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
};

// The clipboard, for pictures ---------------------------------------------------

// A picture in the frames' pixel form: rows from the top, each pixel the
// 32-bit word blue, green, red, fourth byte.
struct ClipboardPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Pictures on the clipboard are opaque: the fourth byte is not carried out,
// and a picture read back has it 0, as the editor's frames keep it.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // False when the clipboard could not take it.
    virtual bool setPicture(const ClipboardPicture& picture) = 0;
    // The picture on the clipboard; nullopt when it holds none.
    virtual std::optional<ClipboardPicture> picture() = 0;
};

// The desktop's special folders ----------------------------------------------------

enum class SpecialFolder {
    Desktop,       // the XDG desktop directory
    Applications,  // where desktop entries go: $XDG_DATA_HOME/applications (root:
                   // /usr/local/share/applications)
    DataHome,      // $XDG_DATA_HOME (root: /usr/local/share)
    ProgramFiles,  // ~/.local/opt (root: /opt)
    Documents,     // the XDG documents directory, else HOME
    Config,        // $XDG_CONFIG_HOME
    MenuConfig,    // where menu merge files go: $XDG_CONFIG_HOME (root: /etc/xdg, for every user)
    Scratch,       // $XDG_RUNTIME_DIR, else the user's cache folder
    Commands,      // the user's own commands: ~/.local/bin (root: /usr/local/bin)
};

class Folders {
public:
    virtual ~Folders() = default;
    // The folder's path without a trailing "/", honouring HOME and the XDG_*
    // variables; empty when it cannot be found (never "/" by accident).
    virtual std::string specialFolder(SpecialFolder folder) = 0;
};

// The desktop shell: opening, starting, associations, drives ----------------

enum class ShowMode { Normal, Maximised, Hidden };

// Results of Shell::execute, the codes the launcher reads.
enum ShellResult : int {
    ShellOK = 0,
    ShellFileNotFound = 2,
    ShellNoAssociation = 31,
    ShellFailed = 5,  // any other failure
};

struct ShellRequest {
    std::string verb;        // "open" or "explore"
    std::string file;        // a path, or an address with its scheme ("mailto:", "http:")
    std::string parameters;  // for a program: its arguments as one command line
    std::string directory;   // working folder; empty: the current one
    ShowMode show = ShowMode::Normal;
};

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a document with its default application, starts a program with
    // its arguments, opens a folder or an address. ShellOK or a ShellResult.
    virtual int execute(const ShellRequest& request) = 0;
    // Why the last execute failed, in the system's words; empty when it
    // succeeded or the system gave no reason.
    virtual std::string lastFailure() { return {}; }
    // The full path of the program that opens `file` (relative to `folder`
    // when not absolute); empty when there is none or the file is missing.
    virtual std::string findExecutable(const std::string& file, const std::string& folder) = 0;
    // The full path of the web browser; empty when there is none.
    virtual std::string findBrowser() = 0;
    // The mount point of the file system holding `path` (the path's drive).
    virtual std::string mountPointOf(const std::string& path) = 0;
    // Whether the file system holding `path` is removable media (a disc, a
    // USB stick, a memory card) or a mounted disc image: what Windows calls a
    // CD or removable drive, where a whole-drive search is worth its time.
    virtual bool onRemovableMedia(const std::string& path) = 0;
};

class DesktopIntegration;  // platform/ShellLinks.h

// The set in force ----------------------------------------------------------

struct Services {
    MessageBoxes* messages = nullptr;
    EventLoop* events = nullptr;
    Trace* trace = nullptr;
    Resources* resources = nullptr;
    System* system = nullptr;
    VersionRecords* versions = nullptr;
    Sound* sound = nullptr;
    Dialogs* dialogs = nullptr;
    Shell* shell = nullptr;
    Clipboard* clipboard = nullptr;
    Folders* folders = nullptr;
    DesktopIntegration* desktop = nullptr;
};

// The services in force; every member is set (null services fill the gaps).
const Services& services();

// Installs a set; members left null fall back to the null services.
void install(const Services& set);

// Installs a set for a scope and puts the previous one back after it.
class ScopedServices {
public:
    explicit ScopedServices(const Services& set);
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Services m_previous;
};

// Shorthands for the common calls.
inline MessageBoxes& messages() {
    return *services().messages;
}
inline EventLoop& events() {
    return *services().events;
}
inline Sound& sound() {
    return *services().sound;
}
inline System& systemInfo() {
    return *services().system;
}
inline Dialogs& dialogs() {
    return *services().dialogs;
}
inline Shell& shell() {
    return *services().shell;
}
inline Clipboard& clipboard() {
    return *services().clipboard;
}
inline Folders& folders() {
    return *services().folders;
}
inline DesktopIntegration& desktop() {
    return *services().desktop;
}

}  // namespace platform
