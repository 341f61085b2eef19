/*
 * Provides the program's platform services on Win32: message boxes, draining the message queue,
 * debug output, embedded resources, the program's path and the screen size, version records,
 * sound, known folders and shell launching. win32Services hands out pointers to one static
 * instance of each service, so every caller shares them, including Win32Shell's last failure text.
 * Paths move between the inner form (UTF-8 with '/') and the native form (UTF-16 with '\') through
 * nativePath and innerPath. windowsCommandLine turns parameters written in POSIX shell style into
 * a command line quoted for the C runtime's split.
 */
#include "platform/win32/Win32Services.h"

#include <windows.h>
// After windows.h.
#include <mmsystem.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <cwctype>
#include <vector>

#include "platform/MessageBoxLayout.h"
#include "platform/win32/Wide.h"

namespace platform::win32 {

// Only the separators change: drive letters and relative parts stay as they were given.
std::wstring nativePath(const std::string& path) {
    std::wstring out = widen(path);
    for (wchar_t& c : out)
        if (c == L'/') c = L'\\';
    return out;
}

std::string innerPath(const std::wstring& path) {
    std::string out = narrow(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

namespace {

// A drive path ("C:/x", "C:\x", "C:") or a UNC path: what the shell takes as
// a file rather than an address.
bool isDrivePath(const std::string& text) {
    // "C:x" is relative to the drive's current folder and does not count, and the first character
    // must be a letter, so "1:/x" does not count either.
    if (text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':')
        return text.size() == 2 || text[2] == '/' || text[2] == '\\';
    return text.starts_with("//") || text.starts_with("\\\\");
}

// The pieces of a command line as a POSIX shell splits it: blanks separate,
// single quotes keep everything, double quotes keep all but "\" before "\",
// '"', "$" and "`", and "\" outside quotes keeps the next character.
std::vector<std::string> splitPosix(const std::string& line) {
    std::vector<std::string> out;
    std::string piece;
    bool inPiece = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            // An empty quoted piece such as '' still yields an empty argument, because the quote
            // sets inPiece even though it adds no character.
            if (inPiece) out.push_back(piece);
            piece.clear();
            inPiece = false;
        } else if (c == '\'') {
            inPiece = true;
            const std::size_t end = line.find('\'', i + 1);
            piece += line.substr(i + 1, (end == std::string::npos ? line.size() : end) - i - 1);
            // An unclosed quote takes the rest of the line.
            i = end == std::string::npos ? line.size() : end;
        } else if (c == '"') {
            inPiece = true;
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                if (line[i] == '\\' && i + 1 < line.size() &&
                    std::string_view("\\\"$`").find(line[i + 1]) != std::string_view::npos)
                    ++i;
                piece += line[i];
            }
        } else if (c == '\\' && i + 1 < line.size()) {
            inPiece = true;
            piece += line[++i];
        } else {
            inPiece = true;
            piece += c;
        }
    }
    if (inPiece) out.push_back(piece);
    return out;
}

// One argument as the C runtime's command line split gives it back.
std::wstring quoteArgument(const std::wstring& arg) {
    // An argument with no blank, tab or quote passes unchanged. An empty argument is quoted as ""
    // so that it is not lost.
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
    std::wstring out = L"\"";
    std::size_t slashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        out.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
        slashes = 0;
        out += c;
    }
    out.append(slashes * 2, L'\\');
    return out + L"\"";
}

// Message boxes ------------------------------------------------------------------

class Win32Messages final : public MessageBoxes {
public:
    // The three-button sets are tested first, so Yes|No|Cancel is not taken for Yes|No. Flags that
    // match no set fall back to OK alone: Retry|Cancel|OK gives MB_RETRYCANCEL and drops OK. count
    // is the number of buttons in the chosen set and is passed to boxDefaultIndex.
    int show(const MessageRequest& request) override {
        UINT type = 0;
        const int b = request.buttons;
        int count = 1;
        if ((b & BtnYes) && (b & BtnNo) && (b & BtnCancel)) {
            type = MB_YESNOCANCEL;
            count = 3;
        } else if ((b & BtnYes) && (b & BtnNo)) {
            type = MB_YESNO;
            count = 2;
        } else if ((b & BtnAbort) && (b & BtnRetry) && (b & BtnIgnore)) {
            type = MB_ABORTRETRYIGNORE;
            count = 3;
        } else if ((b & BtnRetry) && (b & BtnCancel)) {
            type = MB_RETRYCANCEL;
            count = 2;
        } else if ((b & BtnOK) && (b & BtnCancel)) {
            type = MB_OKCANCEL;
            count = 2;
        } else {
            type = MB_OK;
        }
        switch (request.kind) {
            case MsgWarning:
                type |= MB_ICONWARNING;
                break;
            case MsgError:
                type |= MB_ICONERROR;
                break;
            case MsgInformation:
                type |= MB_ICONINFORMATION;
                break;
            case MsgConfirmation:
                type |= MB_ICONQUESTION;
                break;
            default:
                break;
        }
        const int defaultIndex = boxDefaultIndex(request, count);
        // Any index other than 1 or 2 makes the first button the default.
        type |= defaultIndex == 1 ? MB_DEFBUTTON2 : defaultIndex == 2 ? MB_DEFBUTTON3 : MB_DEFBUTTON1;
        // The box belongs to the program's window that is active, if any.
        const int result = MessageBoxW(GetActiveWindow(), widen(request.text).c_str(),
                                       widen(boxCaption(request)).c_str(), type | MB_SETFOREGROUND);
        // Win32's result codes are the programs' own numbers.
        return result;
    }
};

// The event loop ---------------------------------------------------------------------

class Win32Events final : public EventLoop {
public:
    void processEvents() override {
        MSG msg;
        // Removes and handles every message waiting for any window of this thread, and returns
        // without waiting once the queue is empty.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The main loop ends on it; leave it for that loop.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    void beep() override { MessageBeep(MB_OK); }
};

class Win32Trace final : public Trace {
public:
    // The line break is added so that each trace line stands alone in the debugger's output.
    void write(const std::string& line) override { OutputDebugStringW(widen(line + "\n").c_str()); }
};

// Resources of the running program: names and types match without regard to
// letter case, as Win32 looks them up.
class Win32Resources final : public Resources {
public:
    std::optional<std::vector<std::uint8_t>> load(const std::string& name, const std::string& type) override {
        HRSRC found = FindResourceW(nullptr, widen(name).c_str(), widen(type).c_str());
        if (!found) return std::nullopt;
        // Resource memory belongs to the loaded module and needs no freeing; the bytes are copied
        // out into the vector.
        HGLOBAL handle = LoadResource(nullptr, found);
        const DWORD size = SizeofResource(nullptr, found);
        const void* bytes = handle ? LockResource(handle) : nullptr;
        // A resource of size zero gives nothing, just as a missing one does.
        if (!bytes || size == 0) return std::nullopt;
        const auto* first = static_cast<const std::uint8_t*>(bytes);
        return std::vector<std::uint8_t>(first, first + size);
    }
};

class Win32System final : public System {
public:
    // When the name is truncated, GetModuleFileNameW returns the full buffer size, so the buffer
    // doubles from MAX_PATH (260, 520, 1040 and so on) until the name fits. A truncated read at
    // 32768 characters or more gives an empty result.
    std::string programFile() override {
        std::wstring buffer(MAX_PATH, L'\0');
        for (;;) {
            const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
            if (n == 0) return {};
            if (n < buffer.size()) {
                buffer.resize(n);
                return innerPath(buffer);
            }
            if (buffer.size() >= 32768) return {};
            buffer.resize(buffer.size() * 2);
        }
    }
    ScreenSize primaryScreen() override {
        // The size of the primary screen, in pixels.
        return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
};

// Version records: the fixed numbers and the strings of the first language
// the record lists.
class Win32Versions final : public VersionRecords {
public:
    std::optional<VersionRecord> read(const std::string& path) override {
        const std::wstring file = nativePath(path);
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
        if (size == 0) return std::nullopt;
        std::vector<std::uint8_t> data(size);
        if (!GetFileVersionInfoW(file.c_str(), 0, size, data.data())) return std::nullopt;
        VersionRecord record;
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        bool numbers = false;
        if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed &&
            length >= sizeof(VS_FIXEDFILEINFO)) {
            // The fixed part holds four 16-bit numbers packed two to a DWORD, with major and
            // release in the high words.
            record.major = HIWORD(fixed->dwFileVersionMS);
            record.minor = LOWORD(fixed->dwFileVersionMS);
            record.release = HIWORD(fixed->dwFileVersionLS);
            record.build = LOWORD(fixed->dwFileVersionLS);
            numbers = true;
        }
        struct Translation {
            WORD language, codePage;
        }* translation = nullptr;
        // This block is used when the record lists no translation.
        std::wstring prefix = L"\\StringFileInfo\\040904b0\\";
        if (VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                           &length) &&
            translation && length >= sizeof(Translation)) {
            wchar_t block[64];
            // The block name is the language followed by the code page, each as four hex digits.
            wsprintfW(block, L"\\StringFileInfo\\%04x%04x\\", translation->language, translation->codePage);
            prefix = block;
        }
        auto text = [&](const wchar_t* key) {
            wchar_t* value = nullptr;
            UINT chars = 0;
            if (!VerQueryValueW(data.data(), (prefix + key).c_str(), reinterpret_cast<void**>(&value),
                                &chars) ||
                !value || chars == 0)
                return std::string();
            std::wstring w(value, chars);
            while (!w.empty() && w.back() == L'\0') w.pop_back();
            return narrow(w);
        };
        record.companyName = text(L"CompanyName");
        record.productName = text(L"ProductName");
        record.fileDescription = text(L"FileDescription");
        record.fileVersion = text(L"FileVersion");
        // When there is no FileVersion string, the fixed numbers stand in for it, joined as in
        // 1.2.3.4.
        if (record.fileVersion.empty() && numbers)
            record.fileVersion = std::to_string(record.major) + "." + std::to_string(record.minor) + "." +
                                 std::to_string(record.release) + "." + std::to_string(record.build);
        return record;
    }
};

// Sound through PlaySoundW. A sound played without waiting must stay in
// memory while it plays: the built-in ones stay loaded for the whole run.
class Win32Sound final : public Sound {
public:
    bool playMemory(std::span<const std::uint8_t> wave, bool wait) override {
        if (wave.empty()) return false;
        // SND_NODEFAULT keeps the system's default sound from playing when the data cannot be
        // played.
        const DWORD flags = SND_MEMORY | SND_NODEFAULT | (wait ? SND_SYNC : SND_ASYNC);
        return PlaySoundW(reinterpret_cast<LPCWSTR>(wave.data()), nullptr, flags) != FALSE;
    }
    bool playFile(const std::string& path, bool wait) override {
        const DWORD flags = SND_FILENAME | (wait ? SND_SYNC : SND_ASYNC);
        return PlaySoundW(nativePath(path).c_str(), nullptr, flags) != FALSE;
    }
    // A null sound stops whatever this process is playing.
    void stop() override { PlaySoundW(nullptr, nullptr, 0); }
};

class Win32Folders final : public Folders {
public:
    std::string specialFolder(SpecialFolder folder) override {
        const KNOWNFOLDERID* id = nullptr;
        switch (folder) {
            case SpecialFolder::Desktop:
                id = &FOLDERID_Desktop;
                break;
            case SpecialFolder::Applications:
                id = &FOLDERID_Programs;
                break;
            case SpecialFolder::DataHome:
                id = &FOLDERID_StartMenu;
                break;
            case SpecialFolder::ProgramFiles:
                id = &FOLDERID_ProgramFiles;
                break;
            case SpecialFolder::Documents:
                id = &FOLDERID_Documents;
                break;
            case SpecialFolder::Config:
            case SpecialFolder::MenuConfig:
                id = &FOLDERID_RoamingAppData;
                break;
            case SpecialFolder::Scratch:
                id = &FOLDERID_LocalAppData;
                break;
            case SpecialFolder::Commands:
                // Commands has no known folder here, so its path is empty, just as when a lookup
                // fails.
                return {};
        }
        wchar_t* path = nullptr;
        std::string out;
        if (SUCCEEDED(SHGetKnownFolderPath(*id, 0, nullptr, &path)) && path) out = innerPath(path);
        // SHGetKnownFolderPath allocates the text with the COM allocator, and it is freed whether
        // or not the call succeeded.
        if (path) CoTaskMemFree(path);
        return out;
    }
};

std::string programPath(const wchar_t* buffer) {
    // An empty buffer means that no program was found.
    return buffer[0] ? innerPath(buffer) : std::string();
}

class Win32Shell final : public Shell {
public:
    int execute(const ShellRequest& request) override {
        const std::wstring verb = widen(request.verb);
        // Drive and UNC paths get backslashes; anything else, such as a web address, is passed as
        // it was written.
        const std::wstring file = isDrivePath(request.file) ? nativePath(request.file) : widen(request.file);
        const std::wstring parameters = windowsCommandLine(request.parameters);
        const std::wstring directory = nativePath(request.directory);
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof info;
        // The started process's handle comes back and is closed at once, and SEE_MASK_FLAG_NO_UI
        // keeps the shell from showing its own error box, so every failure returns as a code.
        info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
        info.hwnd = GetActiveWindow();
        info.lpVerb = verb.empty() ? nullptr : verb.c_str();
        info.lpFile = file.c_str();
        info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
        info.lpDirectory = directory.empty() ? nullptr : directory.c_str();
        info.nShow = request.show == ShowMode::Maximised ? SW_SHOWMAXIMIZED
                     : request.show == ShowMode::Hidden  ? SW_HIDE
                                                         : SW_SHOWNORMAL;
        // Cleared first, so that lastFailure describes only this call.
        m_lastFailure.clear();
        if (ShellExecuteExW(&info)) {
            if (info.hProcess) CloseHandle(info.hProcess);
            return ShellOK;
        }
        const auto code = reinterpret_cast<INT_PTR>(info.hInstApp);
        const DWORD error = GetLastError();
        m_lastFailure = error ? errorText(error) : std::string();
        // A failure is classified from hInstApp's SE_ERR code or from GetLastError, whichever
        // matches first: not found comes first, then no association, and anything else is a
        // general failure.
        if (code == SE_ERR_FNF || code == SE_ERR_PNF || error == ERROR_FILE_NOT_FOUND ||
            error == ERROR_PATH_NOT_FOUND)
            return ShellFileNotFound;
        if (code == SE_ERR_NOASSOC || error == ERROR_NO_ASSOCIATION) return ShellNoAssociation;
        return ShellFailed;
    }
    std::string lastFailure() override { return m_lastFailure; }
    std::string findExecutable(const std::string& file, const std::string& folder) override {
        wchar_t program[MAX_PATH] = {};
        const std::wstring f = nativePath(file), d = nativePath(folder);
        const auto result =
            reinterpret_cast<INT_PTR>(FindExecutableW(f.c_str(), d.empty() ? nullptr : d.c_str(), program));
        // FindExecutableW signals success with a value above 32; lower values are error codes.
        return result > 32 ? programPath(program) : std::string();
    }
    std::string findBrowser() override {
        // The http scheme is tried first, then .htm and .html files, and the first association
        // that names a program wins.
        for (const wchar_t* kind : {L"http", L".htm", L".html"}) {
            wchar_t program[MAX_PATH] = {};
            DWORD size = MAX_PATH;
            if (SUCCEEDED(AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_EXECUTABLE, kind, L"open", program,
                                            &size)) &&
                program[0])
                return programPath(program);
        }
        return {};
    }
    std::string mountPointOf(const std::string& path) override {
        wchar_t volume[MAX_PATH] = {};
        if (!GetVolumePathNameW(nativePath(path).c_str(), volume, MAX_PATH) || !volume[0]) return {};
        // Gives the root of the volume that holds path, so "C:\data\a.txt" gives "C:/".
        return innerPath(volume);
    }
    bool onRemovableMedia(const std::string& path) override {
        wchar_t volume[MAX_PATH] = {};
        if (!GetVolumePathNameW(nativePath(path).c_str(), volume, MAX_PATH)) return false;
        const UINT type = GetDriveTypeW(volume);
        // Removable and optical drives count; fixed and network drives do not.
        return type == DRIVE_REMOVABLE || type == DRIVE_CDROM;
    }

private:
    std::string m_lastFailure;
};

}  // namespace

// For example, "C:/Program Files/x" -v becomes "C:\Program Files\x" -v, with the drive path given
// backslashes and quoted because it contains a blank.
std::wstring windowsCommandLine(const std::string& parameters) {
    std::wstring out;
    for (std::string piece : splitPosix(parameters)) {
        if (isDrivePath(piece))
            for (char& c : piece)
                if (c == '/') c = '\\';
        if (!out.empty()) out += L' ';
        out += quoteArgument(widen(piece));
    }
    return out;
}

Services win32Services() {
    // Each service is a function-local static, built on the first call and kept for the whole run,
    // so every later call returns pointers to the same objects.
    static Win32Messages messages;
    static Win32Events events;
    static Win32Trace trace;
    static Win32Resources resources;
    static Win32System system;
    static Win32Versions versions;
    static Win32Sound sound;
    static Win32Folders folders;
    static Win32Shell shell;
    Services set;
    set.messages = &messages;
    set.events = &events;
    set.trace = &trace;
    set.resources = &resources;
    set.system = &system;
    set.versions = &versions;
    set.sound = &sound;
    set.folders = &folders;
    set.shell = &shell;
    return set;
}

}  // namespace platform::win32
