/*
 * Carries out a menu button's command. LaunchButton sets the shared LaunchBusy flag, then a Launch
 * copies the button and sorts its command: a no-action sound, a message box, a sub-menu read from
 * the package, a click with no action, or a target to open. A target is located by the disc rules,
 * with a search if needed. The viewer may then be checked, a web address sent to the browser, or a
 * "pdx" file to its program. MakeShellRequest turns the result into real paths and quoted
 * arguments, and afterExecute chooses the next step from the shell's answer. Every path ends with
 * LaunchBusy cleared.
 */
#include "player/launch.h"

#include <cctype>
#include <exception>
#include <string_view>

#include "model/AnsiText.h"
#include "model/CorvexUtils.h"
#include "model/MenuBehaviour.h"
#include "model/Package.h"
#include "model/mdlfilebin.h"
#include "platform/AsciiText.h"
#include "platform/Services.h"
#include "player/DiscPath.h"
#include "player/TargetSearch.h"

namespace player {
namespace {

using platform::BtnOK;
using platform::MsgInformation;
using platform::MsgWarning;

using model::disc::IsLocalPath;
using model::disc::IsWebAddress;

// A piece of an argument line that the split must keep whole: as it is when
// it holds nothing the split treats specially, else in single quotes.
std::string keepWhole(const std::string& text) {
    // An empty piece is never plain, so it becomes "''". "/cd/a.pdf" stays as it is; "my file"
    // becomes "'my file'", and a backslash also forces the quotes.
    bool plain = !text.empty();
    for (unsigned char c : text)
        if (!(std::isalnum(c) ||
              std::string_view("/._-+:,@%=").find(static_cast<char>(c)) != std::string_view::npos))
            plain = false;
    if (plain) return text;
    std::string out = "'";
    // Each single quote closes the quotes, adds an escaped quote and opens them again: "it's"
    // becomes "'it'\''s'".
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Inside double quotes the split reads "\", "\"", "$" and "`" as escapes.
std::string escapeInDoubleQuotes(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == '"' || c == '$' || c == '`') out += '\\';
        out += c;
    }
    return out;
}

// Drops trailing slashes but keeps a lone "/": "/media/cd/" gives "/media/cd" and "D:/" gives
// "D:".
std::string mountPrefix(const std::string& mountPoint) {
    std::string m = mountPoint;
    while (m.size() > 1 && m.back() == '/') m.pop_back();
    return m;
}

// A drive's root ("D:" or "D:/"), as the platform names the player's drive on
// Windows: a bare "%CD%" there is the letter alone, as menus were written.
bool isDriveRoot(const std::string& mount) {
    return (mount.size() == 2 || (mount.size() == 3 && mount[2] == '/')) &&
           std::isalpha(static_cast<unsigned char>(mount[0])) && mount[1] == ':';
}

// "%CD%" as the mount point (on a drive, its letter), "%CD%:" + a Windows
// path as the mount point and that path with "/" separators. One pass from
// left to right: a mount point that itself holds "%CD%" is not replaced
// again. The path runs to the next double quote, and in arguments that are
// not quoted as a whole also to the next blank, as the program would have
// split it.
std::string translateCD(const std::string& args, const std::string& mountPoint, bool quoted) {
    const std::string mount = mountPrefix(mountPoint);
    // For "D:/" the mount is "D:" and a bare "%CD%" gives "D". A mount point such as "/media/cd"
    // is used whole.
    const std::string bare = isDriveRoot(mountPoint) ? mount.substr(0, 1) : mount;
    std::string out;
    std::size_t at = 0;
    while (true) {
        std::size_t hit = args.find("%CD%", at);
        if (hit == std::string::npos) break;
        out += args.substr(at, hit - at);
        at = hit + 4;
        std::string piece = bare;
        // Worked case: `%CD%:\docs\a.pdf x` on "/media/cd", not quoted. The path stops at the
        // blank and becomes "/docs/a.pdf", so the result is "/media/cd/docs/a.pdf x".
        if (at < args.size() && args[at] == ':') {
            piece = mount;
            std::size_t end = at + 1;
            while (end < args.size() && args[end] != '"' &&
                   (quoted || !std::isspace(static_cast<unsigned char>(args[end]))))
                ++end;
            std::string path = args.substr(at + 1, end - at - 1);
            for (char& c : path)
                if (c == '\\') c = '/';
            // On mount "/" a path starting with "/" replaces the mount, so the result is "/docs"
            // and not "//docs".
            if (piece == "/" && !path.empty() && path.front() == '/') piece.clear();
            // A path without a leading "/" gets one: "%CD%:docs" on "/m" gives "/m/docs". An empty
            // path leaves the mount alone.
            if (!path.empty() && path.front() != '/' && (piece.empty() || piece.back() != '/')) piece += '/';
            piece += path;
            at = end;
        }
        // Quoted lines are escaped as a whole later by ShellParameters, so here each piece is
        // protected only in unquoted lines.
        out += quoted ? piece : keepWhole(piece);
    }
    return out + args.substr(at);
}

// Working folders begin with their drive letter; an empty folder falls back to kDriveLetter.
int driveLetterOf(const std::string& workingFolder) {
    return workingFolder.empty() ? kDriveLetter : workingFolder[0];
}

}  // namespace

std::string ExpandLineBreaks(const std::string& text) {
    // A text written here may be UTF-8, where "¶" is two bytes.
    const std::string pilcrow = model::IsValidUtf8(text) ? "\xc2\xb6" : "\xb6";
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // Each pilcrow becomes a carriage return, the line break the player's message boxes are
        // given elsewhere too. All other bytes are copied unchanged.
        if (text.compare(i, pilcrow.size(), pilcrow) == 0) {
            out += '\r';
            i += pilcrow.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

// Each "%CD%" shrinks to the one letter, and the search starts again from the front each time:
// "%CD%\setup" with 'E' gives "E\setup".
std::string ReplaceCD(const std::string& args, char driveLetter) {
    std::string out = args;
    for (auto at = out.find("%CD%"); at != std::string::npos; at = out.find("%CD%"))
        out.replace(at, 4, 1, driveLetter);
    return out;
}

// Arguments are quoted as a whole unless there are none, the file is already quoted, or they start
// like switches or an absolute path. "-x" and "/s" stay bare; "my file.txt" is quoted.
bool QuoteArguments(const std::string& file, const std::string& args) {
    return !args.empty() && !file.starts_with('"') && !args.starts_with('\\') && !args.starts_with('/') &&
           !args.starts_with('-');
}

std::string ShellParameters(const std::string& args, bool translate, const std::string& mountPoint,
                            bool quoted) {
    std::string text = translate ? translateCD(args, mountPoint, quoted) : args;
    if (!quoted) return text;
    std::string out(1, '"');
    out += escapeInDoubleQuotes(text);
    out += '"';
    return out;
}

// Only spaces are trimmed. A sign may lead, and "." or "," may appear once as the decimal point.
// At least one digit is needed: "1,5" gives 1.5 and " -2. " gives -2, while ".", "+", "1.2.3" and
// "1e3" give nothing.
std::optional<double> ReadDecimal(const std::string& text) {
    std::size_t i = 0, end = text.size();
    while (i < end && text[i] == ' ') ++i;
    while (end > i && text[end - 1] == ' ') --end;
    if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
    std::string digits = text.substr(i, end - i);
    bool sawDigit = false, sawPoint = false;
    std::string normal;
    for (char c : digits) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            sawDigit = true;
            normal += c;
        } else if ((c == '.' || c == ',') && !sawPoint) {
            sawPoint = true;
            normal += '.';
        } else {
            return std::nullopt;
        }
    }
    if (!sawDigit) return std::nullopt;
    double value = 0, scale = 0;
    for (char c : normal) {
        if (c == '.') {
            scale = 1;
        } else if (scale == 0) {
            value = value * 10 + (c - '0');
        } else {
            scale /= 10;
            value += (c - '0') * scale;
        }
    }
    // With leading spaces and no sign, text[i-1] is a space, so the value stays positive.
    return i > 0 && text[i - 1] == '-' ? -value : value;
}

// Names match ignoring case. Unless ViewerOrAbove is 1, the name alone is enough; otherwise wanted
// "5.0" against installed "5,1" passes, because 5.0 ≤ 5.1.
bool ViewerSuitable(const model::TMenuButton& button, const std::string& name, const std::string& version) {
    if (Lower(name) != Lower(button.ViewerName)) return false;
    if (button.ViewerOrAbove != 1) return true;
    // A version that is not a number cannot be shown to be high enough.
    auto wanted = ReadDecimal(button.ViewerVersion), have = ReadDecimal(version);
    return wanted && have && *wanted <= *have;
}

// "file.pdf" gives "pdf". A command with no dot loses only its first character, and an empty one
// stays empty.
std::string ViewerMenuExtension(const std::string& command) {
    auto dot = command.rfind('.');
    if (dot != std::string::npos) return command.substr(dot + 1);
    return command.empty() ? command : command.substr(1);
}

std::string FindBrowser(const std::string& target) {
    // An existing page or folder is its own probe; otherwise the desktop's
    // handler of web addresses. No probe page is written anywhere.
    if (!target.empty() && (FileExists(target) || FolderExists(target)))
        return platform::shell().findExecutable(target, {});
    return platform::shell().findBrowser();
}

std::string FindAssociatedProgram(const std::string& file) {
    return platform::shell().findExecutable(file, {});
}

// Unless the command is a web address, it is changed in place to its lower-case name after the
// last "\" or ":". Worked case: "D:\View\Acro.exe" gives folder "d:\view\" and command "acro.exe".
// openTarget goes on with this name, and RealTarget later puts command.folder in front of a bare
// name.
bool CheckViewer(LaunchHost& host, int n, std::string& command) {
    const model::TMenuButton& button = host.menuButton(n);
    std::string name = "N/A", version = "0";
    if (!command.empty()) {
        std::string program;
        if (IsWebAddress(command)) {
            // The address is kept as written: its path may depend on case.
            program = FindBrowser(command);
        } else {
            std::string lower = Lower(command);
            auto at = lower.find_last_of("\\:");
            std::string folder = at == std::string::npos ? std::string() : lower.substr(0, at + 1);
            command = at == std::string::npos ? lower : lower.substr(at + 1);
            const std::string mount = PlayerMountPoint();
            program = platform::shell().findExecutable(
                RealPath(folder + command, mount), folder.empty() ? std::string() : RealPath(folder, mount));
        }
        if (!program.empty()) {
            std::string v = model::GetFileVersionText(program, 3).text;
            std::string nm = model::GetViewerName(program, false);
            // Name and version replace the defaults "N/A" and "0" only when both are found.
            // Otherwise the check compares the button's viewer name against "N/A".
            if (!v.empty() && !nm.empty()) name = nm, version = v;
        }
    }
    return ViewerSuitable(button, name, version);
}

void MenBtnClick(LaunchHost& host, const std::string& senderName) {
    // The button number comes from the control's name; numbers outside 1 to kMaxButtons are
    // ignored.
    const int n = model::controlNumber(senderName);
    if (n >= 1 && n <= model::kMaxButtons) LaunchButton(host, n);
}

std::string RealTarget(const ShellCommand& command, const std::string& mountPoint) {
    // A chosen program or a non-local target is already a real path or an address, so it is passed
    // on unchanged.
    if (!command.local || command.programChosen) return command.target;
    const std::string& c = command.target;
    // A bare name, with no "\", "/" or ":", is joined to the command's folder before being mapped
    // to a real path.
    const bool bare = c.find_first_of("\\/:") == std::string::npos;
    return RealPath(bare && !command.folder.empty() ? command.folder + c : c, mountPoint);
}

platform::ShellRequest MakeShellRequest(const ShellCommand& command, const std::string& mountPoint) {
    platform::ShellRequest request;
    // A target ending in "\" names a folder and is explored rather than opened.
    request.verb = command.target.ends_with('\\') ? "explore" : "open";
    request.file = RealTarget(command, mountPoint);
    // Quoting is decided on the written form (argsWritten, "%CD%" already a letter), while the
    // parameters themselves are built from args.
    const bool quoted = QuoteArguments(command.target, command.argsWritten);
    if (!command.args.empty())
        request.parameters = ShellParameters(command.args, command.translateArgs, mountPoint, quoted);
    if (!command.folder.empty())
        request.directory = command.folderIsReal ? command.folder : RealPath(command.folder, mountPoint);
    // MaximiseWindow 0 is a normal window, 1 and -1 are maximised, and any other value hides the
    // window.
    request.show = command.maximiseWindow == 0 ? platform::ShowMode::Normal
                   : command.maximiseWindow == 1 || command.maximiseWindow == -1
                       ? platform::ShowMode::Maximised
                       : platform::ShowMode::Hidden;
    return request;
}

namespace {

// One Launch serves one click; it holds the host and its PlayerState by reference for the whole
// run.
class Launch {
public:
    Launch(LaunchHost& host, int n)
        : m_host(host), m_state(host.playerState()), m_n(n), m_button(host.menuButton(n)) {}

    void run();

private:
    void noActionSound();
    void showMessage(const std::string& command);
    void openSubMenu(const std::string& command);
    void openTarget();
    ShellCommand locateTarget(const std::string& programFolder, const std::string& mountPoint);
    void useBrowser(ShellCommand& command);
    void useAssociatedProgram(ShellCommand& command, const std::string& mountPoint);
    void afterExecute(int result, const std::string& target);
    void menuAction();
    void viewerMenu(const std::string& command);
    void clickSound(bool wait);
    void message(const std::string& text, int kind) {
        model::ShowMessageBox(text, kind, BtnOK, 0, -1, model::Program().AppTitle);
    }

    LaunchHost& m_host;
    PlayerState& m_state;
    int m_n;
    // A copy: a sub-menu replaces the window's buttons during the launch.
    const model::TMenuButton m_button;
    // The click sound plays at most once a launch, however many steps ask.
    bool ClickPlayed = false;
};

void Launch::run() {
    const std::string& c = m_button.Command;
    // Only the no-action click plays its sound without waiting. Anything ClassifyCommand does not
    // single out is treated as a target to open.
    switch (ClassifyCommand(c)) {
        case CommandKind::NoActionSound:
            return noActionSound();
        case CommandKind::Message:
            return showMessage(c);
        case CommandKind::SubMenu:
            return openSubMenu(c);
        case CommandKind::NoAction:
            clickSound(false);
            return menuAction();
        default:
            return openTarget();
    }
}

void Launch::clickSound(bool wait) {
    if (ClickPlayed) return;
    ClickPlayed = true;
    // The first request decides whether the host waits for the sound; later requests in the same
    // launch are dropped.
    m_host.PlayClickSound(m_n, wait);
}

void Launch::noActionSound() {
    // Plays the program folder's no-action sound if one is chosen. No click sound or menu action
    // follows.
    if (auto sound =
            model::chooseSoundFile(model::SoundEvent::NoAction, model::Program().ProgramFolder, {}, 0))
        platform::sound().playFile(*sound, true);
    m_state.LaunchBusy = false;
}

void Launch::showMessage(const std::string& command) {
    const std::string text = ExpandLineBreaks(command);
    clickSound(true);
    // The command's first character is dropped from the text shown. The click plays and finishes
    // before the box appears, and the menu action follows once the box is closed.
    message(text.substr(1), MsgInformation);
    m_state.LaunchBusy = false;
    menuAction();
}

void Launch::openSubMenu(const std::string& command) {
    clickSound(true);
    std::string name = command;
    // IsPackageMember may rewrite name, which is then opened and used for the change sound.
    if (model::IsPackageMember(m_host.packageIndex(), name)) {
        m_host.BinMenuOpen(name);
        // Busy is cleared before pending events run, so the new menu's buttons answer at once.
        m_state.LaunchBusy = false;
        platform::events().processEvents();
        m_host.PlayChangeSound(name);
    } else {
        // A missing sub-menu only warns; the current menu and its window stay as they were.
        message("Could not find menu:\r" + Lower(command), MsgWarning);
        m_state.LaunchBusy = false;
    }
}

void Launch::openTarget() {
    const std::string mount = PlayerMountPoint();
    const std::string programFolder = WorkingFolder(model::Program().ProgramFolder, mount);
    ShellCommand command = locateTarget(programFolder, mount);
    // A failed viewer check replaces the launch with the viewer menu or message. command.target
    // has by then been cut to a name by CheckViewer.
    if (m_button.NeedsViewer == 1 && !CheckViewer(m_host, m_n, command.target))
        return viewerMenu(command.target);
    if (IsWebAddress(command.target)) useBrowser(command);
    // The test ignores case and needs no dot, so any target ending in "pdx" goes to its associated
    // program.
    if (platform::asciiEndsWithNoCase(command.target, "pdx")) useAssociatedProgram(command, mount);
    const int result = platform::shell().execute(MakeShellRequest(command, mount));
    platform::events().processEvents();
    // The click sound waits and plays after the shell call, unless the target search has already
    // played it.
    clickSound(true);
    afterExecute(result, command.target);
}

ShellCommand Launch::locateTarget(const std::string& programFolder, const std::string& mount) {
    ShellCommand command;
    // argsWritten holds the letter form used to decide on quoting; args keeps "%CD%" for
    // ShellParameters to translate against the mount point.
    command.argsWritten = ReplaceCD(m_button.CommandArgs, static_cast<char>(driveLetterOf(programFolder)));
    command.args = m_button.CommandArgs;
    command.maximiseWindow = m_button.MaximiseWindow;
    std::string c = RewritePath(m_button.Command, programFolder);
    command.local = IsLocalPath(c);
    if (command.local) {
        c = model::disc::InProgramFolder(c, programFolder);
        c = model::disc::LocateTarget(c, mount, [this](const std::string& target) {
            // The click plays, and finishes, before a search, which may take long and show its
            // window.
            clickSound(true);
            return FindTarget(target);
        });
        command.folder = FolderPart(c);
    }
    command.target = c;
    return command;
}

void Launch::useBrowser(ShellCommand& command) {
    const std::string address = command.target;
    const std::string browser = FindBrowser(address);
    if (!browser.empty()) {
        // With a browser, the address becomes its only argument and the folder is dropped. Without
        // one, the address is opened directly with no arguments.
        command.target = browser;
        command.folder.clear();
        command.programChosen = true;
        command.argsWritten = command.args = address;
    } else {
        command.argsWritten = command.args = "";
    }
    // The address is passed on unchanged, with no "%CD%" translation.
    command.translateArgs = false;
}

void Launch::useAssociatedProgram(ShellCommand& command, const std::string& mount) {
    const std::string file = RealTarget(command, mount);
    const std::string program = FindAssociatedProgram(file);
    if (!program.empty()) {
        // argsWritten gets the working target for the quoting decision, and args the real file
        // path. folderIsReal stops MakeShellRequest from mapping the program's folder again.
        command.argsWritten = command.target;
        command.args = file;
        command.target = program;
        command.folder = FolderPart(program);
        command.folderIsReal = true;
        command.programChosen = true;
    } else {
        command.argsWritten = command.args = "";
    }
    command.translateArgs = false;
}

void Launch::afterExecute(int result, const std::string& target) {
    // Only a successful launch takes the button's exit or minimise action.
    if (result == platform::ShellOK) return menuAction();
    if (result == platform::ShellFileNotFound) {
        if (m_state.ShowNotFoundMsg)
            message(model::Program().AppTitle + " cannot find the specified file:\r\r" + m_button.Command,
                    MsgInformation);
        m_state.LaunchBusy = false;
        return;
    }
    // A file with no program to open it goes to the viewer menu, as a failed viewer check does.
    if (result == platform::ShellNoAssociation) return viewerMenu(target);
    // Any other failure: the system's own error box is turned off, so the
    // player says it, and keeps the menu as it was rather than closing it as
    // if the target had opened.
    std::string text = model::Program().AppTitle + " could not open the file:\r\r" + m_button.Command;
    if (const std::string reason = platform::shell().lastFailure(); !reason.empty()) text += "\r\r" + reason;
    message(text, MsgWarning);
    m_state.LaunchBusy = false;
}

void Launch::viewerMenu(const std::string& command) {
    // The viewer menu is "<extension>.mnf" from the package. Without one, the message appears only
    // if ShowNoViewerMsg is on.
    std::string name = ViewerMenuExtension(command) + ".mnf";
    if (model::IsPackageMember(m_host.packageIndex(), name)) {
        m_host.BinMenuOpen(name);
        platform::events().processEvents();
        m_host.PlayChangeSound(name);
    } else if (m_state.ShowNoViewerMsg) {
        message("You do not appear to have a suitable viewer (or version) able to open the file:\r\n\r\n" +
                    m_button.Command,
                MsgWarning);
    }
    m_state.LaunchBusy = false;
}

void Launch::menuAction() {
    auto& events = platform::events();
    events.processEvents();
    // Busy is cleared before endProgram, after the window has been hidden and unloaded.
    if (m_button.ExitMenu != 0) {
        m_host.hideMenu();
        m_host.Form_Unload();
        events.processEvents();
        m_state.LaunchBusy = false;
        m_host.endProgram();
    } else {
        // A button that does not exit may minimise the menu; otherwise the menu stays as it is.
        if (m_button.MinimiseMenu != 0) m_host.minimiseMenu();
        events.processEvents();
        m_state.LaunchBusy = false;
    }
}

}  // namespace

void LaunchButton(LaunchHost& host, int n) {
    // Events are processed before the check, so a click that arrives meanwhile while a launch runs
    // returns at the busy test.
    platform::events().processEvents();
    bool& busy = host.playerState().LaunchBusy;
    if (busy) return;
    busy = true;
    // However the launch ends, later clicks must work again.
    struct ClearBusy {
        bool& busy;
        // Runs on every way out of the launch, including exceptions, so the next click is not
        // ignored.
        ~ClearBusy() { busy = false; }
    } clearBusy{busy};
    try {
        // A failure is reported in an error box instead of leaving this function.
        Launch(host, n).run();
    } catch (const std::exception& e) {
        model::ShowMessageBox(e.what(), platform::MsgError, BtnOK, 0, -1, model::Program().AppTitle);
    } catch (...) {
        model::ShowMessageBox("An unexpected error ended the command.", platform::MsgError, BtnOK, 0, -1,
                              model::Program().AppTitle);
    }
}

}  // namespace player
