// Files written whole on Windows. The temporary file is created exclusively
// (CREATE_NEW) and held open without sharing while it is written: that handle
// is the writer's lock, as no one can delete a file open that way. Leftovers
// of a writer that died have no handle open and are removed by the next
// replacement of the same file. Windows has no permission bits of the kind
// ReplaceOptions speaks of, and symbolic links on Windows need rights a user
// seldom has: executable, mode and followLinks change nothing here.
#define _CRT_RAND_S
#include "platform/WholeFiles.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/FilePaths.h"
#include "platform/WholeFilesState.h"
#include "platform/win32/Wide.h"

namespace platform {
namespace {

using win32::lastErrorText;
using win32::narrow;
using win32::widen;

// Windows accepts both separators in a path, so begin and makeFolders treat either one as a break.
bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// Builds kRandomLetters characters for a temporary file's name, each chosen from the 62 letters
// and digits by taking the random value modulo 62.
std::string randomLetters() {
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string out;
    for (std::size_t i = 0; i < kRandomLetters; ++i) {
        unsigned value = 0;
        // rand_s draws from the system's cryptographic generator.
        if (rand_s(&value) != 0) {
            // If rand_s fails, a value mixed from the tick count, the process id and this counter
            // is used instead. The counter is shared by every call, so two calls within the same
            // tick still mix in different numbers.
            static std::atomic<std::uint64_t> counter{0};
            value =
                static_cast<unsigned>((GetTickCount64() * 0x9E3779B97F4A7C15ull) ^
                                      (static_cast<std::uint64_t>(GetCurrentProcessId()) << 16) ^ ++counter);
        }
        // sizeof letters - 1 leaves out the terminating zero, so the index runs from 0 to 61.
        out += letters[value % (sizeof letters - 1)];
    }
    return out;
}

// FILETIME counts 100-nanosecond ticks, so the difference divided by 10,000,000 gives whole
// seconds: 25,000,000 ticks gives 2. A time in the future gives a negative number.
std::int64_t secondsSince(const FILETIME& time) {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& t) {
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) |
                                         t.dwLowDateTime);
    };
    return (ticks(now) - ticks(time)) / 10000000;
}

// Removes the temporaries of `name` in the folder that no live writer holds.
void removeLeftovers(const std::string& folder, const std::string& name) {
    WIN32_FIND_DATAW found;
    // FindExInfoBasic leaves out the short 8.3 name, which this search does not use.
    HANDLE find = FindFirstFileExW(widen(folder + "\\*").c_str(), FindExInfoBasic, &found,
                                   FindExSearchNameMatch, nullptr, 0);
    // If the folder cannot be listed, nothing is removed, and begin still goes on to create its
    // own temporary.
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const std::string entry = narrow(found.cFileName);
        const Leftover kind = leftoverOf(entry, name);
        // Inside a do-while loop, continue jumps to the while test, so each skipped entry still
        // moves the search on.
        if (kind == Leftover::None) continue;
        // A folder or reparse point whose name happens to match is never deleted.
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        // A Legacy leftover is removed only once its last write is at least kLegacyAgeSeconds in
        // the past, so a young one is kept.
        if (kind == Leftover::Legacy && secondsSince(found.ftLastWriteTime) < kLegacyAgeSeconds) continue;
        // Fails while a writer holds the file open.
        DeleteFileW(widen(folder + "\\" + entry).c_str());
    } while (FindNextFileW(find, &found));
    FindClose(find);
}

// Writes in chunks of at most 1 GiB because WriteFile takes a DWORD count, so 3 GiB goes out as
// three writes. It returns an empty text on success, or the reason on failure.
std::string writeAll(HANDLE file, const char* data, std::size_t size) {
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr)) return lastErrorText();
        // A call that succeeds but writes nothing counts as a failure, so the loop cannot spin
        // forever.
        if (written == 0) return "nothing written";
        data += written;
        size -= written;
    }
    return {};
}

// The file's identity: its volume and its index on it.
bool identityOf(HANDLE file, std::uint64_t& volume, std::uint64_t& index) {
    // The volume serial number together with the 64-bit file index tells whether two handles reach
    // the same file. When the query fails, the outputs are left untouched.
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file, &info)) return false;
    volume = info.dwVolumeSerialNumber;
    index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return true;
}

// FILE_READ_ATTRIBUTES with full sharing reads the file's identity without blocking anyone else
// who has it open. Backup semantics let a folder be opened too. When followLinks is false, the
// reparse point itself is opened rather than what it points to.
HANDLE openForInfo(const std::string& path, bool followLinks) {
    return CreateFileW(widen(path).c_str(), FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT),
                       nullptr);
}

}  // namespace

// The Windows side of a replacement: it adds the handle that begin opens on the temporary file,
// and it overrides the State operations that act on that handle.
struct FileReplacement::State::System final : FileReplacement::State {
    HANDLE file = INVALID_HANDLE_VALUE;

    bool isOpen() const override { return file != INVALID_HANDLE_VALUE; }
    // A handle found closed is reported with the system's text for ERROR_INVALID_HANDLE.
    std::string closedReason() const override { return win32::errorText(ERROR_INVALID_HANDLE); }
    std::string writeOut(const char* data, std::size_t count) override { return writeAll(file, data, count); }

    // Positions the handle absolutely, counting from the start of the file, and returns an empty
    // text on success.
    std::string moveTo(std::uint64_t to) override {
        LARGE_INTEGER at;
        at.QuadPart = static_cast<LONGLONG>(to);
        return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) ? std::string() : lastErrorText();
    }

    std::string putInPlace() override {
        // The data reach the disk before the rename, so the target name never ends up on content
        // that is still cached.
        if (!FlushFileBuffers(file)) return fail(lastErrorText());
        reached(ReplaceStage::Synced, size);
        // The handle shares nothing, so the move needs it closed. A save of
        // the same file that starts in this moment may take the temporary for
        // a leftover; the move then fails and says so, and the old file stays.
        close();
        // MOVEFILE_REPLACE_EXISTING puts the temporary over the target in one step, and
        // MOVEFILE_WRITE_THROUGH returns only after the move is on disk.
        if (!MoveFileExW(widen(temporaryPath).c_str(), widen(target).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return fail(lastErrorText());
        // Clearing the path after the move keeps a later discard from deleting the file that now
        // carries the target's name.
        temporaryPath.clear();
        reached(ReplaceStage::Renamed, size);
        return {};
    }

    // The handle is closed first because the file is open without sharing, and a delete would fail
    // while that handle is open. A second call does nothing, since the handle is already invalid
    // and the path is already empty.
    void discard() override {
        close();
        if (!temporaryPath.empty()) DeleteFileW(widen(temporaryPath).c_str());
        temporaryPath.clear();
    }

    // Resets the handle after closing it, so a second close, or one made by discard, never closes
    // the same handle twice.
    void close() {
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        file = INVALID_HANDLE_VALUE;
    }
};

// Splits path at its last separator into folder and name: "C:\data\a.txt" gives "C:\data" and
// "a.txt", and "a.txt" alone gives "." and "a.txt". It then checks that the folder exists and that
// the target is not a folder, and clears old leftovers. Finally it creates a temporary in the same
// folder, so the later move stays on one volume. On any failure it returns null, with the reason
// in *reason when one is given.
std::unique_ptr<FileReplacement> FileReplacement::begin(const std::string& path,
                                                        const ReplaceOptions& options, std::string* reason) {
    std::string ignored;
    std::string& error = reason ? *reason : ignored;
    auto state = std::make_unique<State::System>();
    State::System& s = *state;
    // From here on, out owns the state, so every early return below frees it along with out.
    std::unique_ptr<FileReplacement> out(new FileReplacement);
    out->m = std::move(state);
    s.options = options;
    s.target = path;
    std::size_t slash = std::string::npos;
    for (std::size_t i = 0; i < s.target.size(); ++i)
        if (isSeparator(s.target[i])) slash = i;
    // The test slash == 0 keeps the root: "\a.txt" gives the folder "\" rather than an empty one.
    s.folderPath = slash == std::string::npos ? "." : s.target.substr(0, slash == 0 ? 1 : slash);
    // "C:" alone is the drive's current folder, "C:\" its root.
    if (s.folderPath.size() == 2 && s.folderPath[1] == ':') s.folderPath += '\\';
    s.name = slash == std::string::npos ? s.target : s.target.substr(slash + 1);
    // A path that ends in a separator, such as "C:\data\", has no name and is refused as a
    // directory.
    if (s.name.empty()) {
        error = win32::errorText(ERROR_DIRECTORY);
        return nullptr;
    }
    const DWORD folderAttributes = GetFileAttributesW(widen(s.folderPath).c_str());
    if (folderAttributes == INVALID_FILE_ATTRIBUTES) {
        error = lastErrorText();
        return nullptr;
    }
    if (!(folderAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = win32::errorText(ERROR_DIRECTORY);
        return nullptr;
    }
    // A target that does not exist yet is accepted, because the move will create it.
    const DWORD targetAttributes = GetFileAttributesW(widen(s.target).c_str());
    if (targetAttributes != INVALID_FILE_ATTRIBUTES && (targetAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = win32::errorText(ERROR_DIRECTORY);
        return nullptr;
    }
    // A trailing separator, as in "C:\", is dropped so that joining with "\" below gives "C:\name"
    // and not a doubled separator.
    const std::string folder = s.folderPath.back() == '\\' || s.folderPath.back() == '/'
                                   ? s.folderPath.substr(0, s.folderPath.size() - 1)
                                   : s.folderPath;
    // Leftovers are cleared before this save's own temporary exists, so the save cannot remove its
    // own file.
    removeLeftovers(folder, s.name);
    const std::string pattern = patternOf(s.name);
    // Up to 100 random names are tried. Only a name that is already taken moves on to the next
    // try; any other error ends begin at once.
    for (int attempt = 0; attempt < 100 && s.file == INVALID_HANDLE_VALUE; ++attempt) {
        const std::string temporary = folder + "\\" + pattern + randomLetters();
        // No sharing: the open handle keeps every other save from removing it.
        HANDLE file = CreateFileW(widen(temporary).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
        // Because of CREATE_NEW, the call fails when the name is already taken, so each temporary
        // belongs to exactly one writer.
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD code = GetLastError();
            if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) continue;
            error = win32::errorText(code);
            return nullptr;
        }
        s.file = file;
        s.temporaryPath = temporary;
    }
    if (s.file == INVALID_HANDLE_VALUE) {
        error = win32::errorText(ERROR_FILE_EXISTS);
        return nullptr;
    }
    s.buffer.reserve(kBufferBytes);
    reached(ReplaceStage::Created, 0);
    return out;
}

// Copies from into to through a FileReplacement, so to is either left as it was or wholly
// replaced. It returns an empty text on success, or the reason on failure.
std::string copyFileReplacing(const std::string& from, const std::string& to) {
    // FILE_SHARE_DELETE lets others rename or delete the source while it is being read.
    HANDLE in = CreateFileW(widen(from).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (in == INVALID_HANDLE_VALUE) return lastErrorText();
    std::uint64_t volume = 0, index = 0;
    // Only a disk file whose identity can be read is copied; pipes and devices are refused.
    if (GetFileType(in) != FILE_TYPE_DISK || !identityOf(in, volume, index)) {
        CloseHandle(in);
        return "not a regular file";
    }
    // Re-installing from the installed copy: the file is already in place.
    HANDLE existing = openForInfo(to, true);
    if (existing != INVALID_HANDLE_VALUE) {
        std::uint64_t v = 0, i = 0;
        // An equal volume serial number and index mean that both paths name one file, for example
        // through a hard link or a different spelling of the path. The call then reports success
        // without copying anything.
        const bool same = identityOf(existing, v, i) && v == volume && i == index;
        CloseHandle(existing);
        if (same) {
            CloseHandle(in);
            return {};
        }
    }
    std::string error;
    auto file = FileReplacement::begin(to, {.followLinks = false}, &error);
    if (file) {
        // The reader returns 0 both at the end of the file and on failure, and it sets why only on
        // failure.
        error = copyAndCommit(*file, [in](char* into, std::size_t room, std::string& why) -> std::size_t {
            DWORD n = 0;
            if (ReadFile(in, into, static_cast<DWORD>(room), &n, nullptr)) return n;
            why = lastErrorText();
            return 0;
        });
    }
    // The source stays open until the copy has been committed or has failed.
    CloseHandle(in);
    return error;
}

// Creates, one at a time, each missing folder on the path below its root, records in created the
// folders it made, and finally checks that the whole path is a folder. For "C:\a\b", start is 3,
// so it tries "C:\a" and then "C:\a\b".
bool makeFolders(const std::string& folder, std::vector<std::string>* created, std::string* error) {
    // The root ("C:\", "\\server\share\") is never made.
    std::size_t start = 1;
    if (folder.size() >= 2 && folder[1] == ':') start = 3;
    if (folder.size() >= 2 && isSeparator(folder[0]) && isSeparator(folder[1])) {
        start = folder.find_first_of("/\\", 2);
        start = start == std::string::npos ? folder.size() : folder.find_first_of("/\\", start + 1);
        if (start == std::string::npos) start = folder.size();
    }
    for (std::size_t at = folder.find_first_of("/\\", start);; at = folder.find_first_of("/\\", at + 1)) {
        const std::string part = folder.substr(0, at);
        // A part that ends in a separator comes from a doubled separator, as in "a\\b", and is
        // skipped.
        if (!part.empty() && !isSeparator(part.back())) {
            if (CreateDirectoryW(widen(part).c_str(), nullptr)) {
                if (created) created->push_back(part);
            } else if (GetLastError() != ERROR_ALREADY_EXISTS && GetLastError() != ERROR_ACCESS_DENIED) {
                if (error) *error = lastErrorText();
                return false;
            }
        }
        if (at == std::string::npos) break;
    }
    const DWORD attributes = GetFileAttributesW(widen(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        if (error) *error = "not a folder";
        return false;
    }
    return true;
}

std::optional<std::string> linkTarget(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path target =
        std::filesystem::read_symlink(std::filesystem::path(widen(path)), ec);
    if (ec) {
        // errno follows the readlink convention: EINVAL when the path exists but is not a link,
        // and ENOENT for any other failure.
        errno = ec.value() == ERROR_NOT_A_REPARSE_POINT ? EINVAL : ENOENT;
        return std::nullopt;
    }
    return narrow(target.native());
}

std::FILE* openOrdinaryFile(const std::string& path) {
    // A folder cannot be opened without backup semantics; pipes and devices
    // are refused by their type.
    HANDLE file =
        CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return nullptr;
    }
    // Once _open_osfhandle succeeds, the C runtime owns the handle: closing fd closes the handle,
    // and fclose on the returned FILE closes both.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
        return nullptr;
    }
    std::FILE* f = _fdopen(fd, "rb");
    // If _fdopen fails, _close releases the descriptor and the handle with it.
    if (!f) _close(fd);
    return f;
}

// Gives the volume serial number of the path without following a final link, so two paths with
// equal numbers lie on the same volume.
std::optional<std::uint64_t> fileSystemOf(const std::string& path) {
    HANDLE file = openForInfo(path, false);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::uint64_t volume = 0, index = 0;
    const bool known = identityOf(file, volume, index);
    CloseHandle(file);
    if (!known) return std::nullopt;
    return volume;
}

// The conversion goes through widen, so the path is read as UTF-8 whatever the active code page
// is.
std::filesystem::path fsPath(std::string_view utf8) {
    return std::filesystem::path(widen(utf8));
}

std::string utf8Path(const std::filesystem::path& path) {
    return narrow(path.native());
}

}  // namespace platform
