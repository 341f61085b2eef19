/*
 * Converts between the player's Windows-style working paths and real paths below a mount point,
 * and checks what exists there. WorkingFolder and TranslatePath only rewrite strings. ResolveCase
 * then walks a translated path one component at a time, asking the file system and falling back to
 * a case-blind lookup in each folder. The existence checks treat an empty path as absent.
 */
#include "model/DiscPaths.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "model/MenuBehaviour.h"
#include "platform/FilePaths.h"
#include "platform/WholeFiles.h"

namespace model::disc {
namespace {

namespace fs = std::filesystem;

// The entry itself is there (a link counts, whatever it points to).
bool entryExists(const std::string& path) {
    std::error_code ec;
    // symlink_status makes a dangling link count as present; with ec, an error reports absent
    // instead of throwing.
    return !path.empty() && fs::exists(fs::symlink_status(platform::fsPath(path), ec));
}

fs::file_status statusOf(const std::string& path) {
    std::error_code ec;
    // A default file_status has type none, which exists() and is_directory() both take as nothing
    // there.
    return path.empty() ? fs::file_status() : fs::status(platform::fsPath(path), ec);
}

std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string WorkingFolder(const std::string& realFolder, const std::string& mountPoint) {
    std::string mount = withoutTrailingSlash(mountPoint);
    // A mount at "/" is cleared so that the whole real folder counts as below it.
    if (mount == "/") mount.clear();
    std::string below = realFolder;
    // The boundary check stops "/media/cdrom" from matching the mount "/media/cd". A folder
    // outside the mount stays whole. For example, "/media/cd/Menus" with the mount "/media/cd/"
    // gives "D:\Menus\".
    if (below.compare(0, mount.size(), mount) == 0 &&
        (below.size() == mount.size() || below[mount.size()] == '/'))
        below = below.substr(mount.size());
    std::string working = std::string(1, kDriveLetter) + ":";
    if (below.empty() || below.front() != '/') working += '\\';
    for (char c : below) working += c == '/' ? '\\' : c;
    if (working.back() != '\\') working += '\\';
    return working;
}

std::string TranslatePath(const std::string& working, const std::string& mountPoint) {
    std::string real;
    std::string rest = working;
    // Any letter followed by ":" is a drive, and every drive maps to the mount. For example,
    // "X:docs\a.pdf" with the mount "/mnt" gives "/mnt/docs/a.pdf".
    if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
        real = withoutTrailingSlash(mountPoint);
        if (real == "/") real.clear();
        rest = rest.substr(2);
        if (rest.empty() || (rest.front() != '\\' && rest.front() != '/')) real += '/';
    }
    for (char c : rest) real += c == '\\' ? '/' : c;
    return real.empty() ? std::string("/") : real;
}

std::string ResolveCase(const std::string& realPath) {
    // An exact hit needs no case-blind lookup.
    if (realPath.empty() || entryExists(realPath)) return realPath;
    bool absolute = realPath.front() == '/';
    bool trailing = realPath.back() == '/';
    std::string resolved = absolute ? "/" : "";
    std::size_t at = 0;
    while (at < realPath.size()) {
        std::size_t end = realPath.find('/', at);
        if (end == std::string::npos) end = realPath.size();
        std::string part = realPath.substr(at, end - at);
        at = end + 1;
        // Empty components, from "//" or a leading "/", are skipped.
        if (part.empty()) continue;
        std::string candidate = resolved + part;
        if (!entryExists(candidate)) {
            // "." and ".." cannot be matched by name, so the path is returned as given.
            if (part == "." || part == "..") return realPath;
            candidate = findInFolder(resolved, part);
            // An empty result from findInFolder means no match, and the whole path comes back
            // unchanged.
            if (candidate.empty()) return realPath;
        }
        resolved = candidate + "/";
    }
    // Drops the "/" appended after the last component unless the input ended in "/" or only "/"
    // remains.
    if (!trailing && resolved.size() > 1) resolved.pop_back();
    return resolved;
}

std::string RealPath(const std::string& working, const std::string& mountPoint) {
    return ResolveCase(TranslatePath(working, mountPoint));
}

bool FileExists(const std::string& realPath) {
    const fs::file_status st = statusOf(realPath);
    return fs::exists(st) && !fs::is_directory(st);
}

bool OrdinaryFileExists(const std::string& realPath) {
    return FileExists(realPath) && !NamePart(realPath).starts_with('.');
}

bool FolderExists(const std::string& realPath) {
    return fs::is_directory(statusOf(realPath));
}

std::optional<std::uint64_t> FileSystemOf(const std::string& realPath) {
    return platform::fileSystemOf(realPath);
}

std::string FolderPart(const std::string& path) {
    // Either separator counts, so this works on working and real paths alike.
    auto at = path.find_last_of("\\/");
    return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

std::string NamePart(const std::string& path) {
    auto at = path.find_last_of("\\/");
    return at == std::string::npos ? path : path.substr(at + 1);
}

}  // namespace model::disc
