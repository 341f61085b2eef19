#include "model/DiscTargets.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "model/DiscPaths.h"
#include "model/mdlfilebin.h"
#include "platform/AsciiText.h"
#include "platform/FilePaths.h"

namespace model::disc {

CommandKind ClassifyCommand(const std::string& c) {
    if (c == "*") return CommandKind::NoActionSound;
    if (c.starts_with('$')) return CommandKind::Message;
    if (platform::asciiEndsWithNoCase(c, ".mnf") && c.find_first_of("/\\") == std::string::npos)
        return CommandKind::SubMenu;
    if (c.empty()) return CommandKind::NoAction;
    if (IsWebAddress(c)) return CommandKind::WebAddress;
    if (platform::asciiStartsWithNoCase(c, "mailto")) return CommandKind::Mail;
    return CommandKind::FilePath;
}

bool IsWebAddress(const std::string& c) {
    return platform::asciiStartsWithNoCase(c, "http") || platform::asciiStartsWithNoCase(c, "www") ||
           platform::asciiStartsWithNoCase(c, "ftp");
}

bool IsLocalPath(const std::string& c) {
    return !IsWebAddress(c) && !platform::asciiStartsWithNoCase(c, "mailto");
}

std::string SlashesToBackslashes(const std::string& path) {
    std::string out = path;
    for (char& c : out)
        if (c == '/') c = '\\';
    return out;
}

// design: RewritePath
std::string RewritePath(const std::string& command, const std::string& programFolder) {
    std::string c = command;
    if (c.starts_with('%')) c = programFolder + c.substr(1);
    if (IsLocalPath(c)) c = SlashesToBackslashes(c);
    if (c.starts_with('\\')) c = programFolder.substr(0, 2) + c;
    return c;
}

std::string InProgramFolder(const std::string& path, const std::string& programFolder) {
    // Windows starts a disc's program in its own folder, where the menus'
    // relative paths begin; the player itself may start anywhere.
    if (!path.empty() && path[0] != '\\' && !(path.size() >= 2 && path[1] == ':'))
        return programFolder + path;
    return path;
}

std::vector<std::string> TargetCandidates(int stage, const std::string& target,
                                          const std::string& programFolder) {
    std::string name = platform::asciiLower(NamePart(target));
    std::vector<std::string> out;
    if (stage == 1) {
        out.push_back(programFolder + name);
    } else if (stage == 2) {
        std::string folder = FolderPart(target);
        if (!folder.empty()) folder.pop_back();
        folder = platform::asciiLower(folder) + "\\";
        std::string drive = programFolder.substr(0, 2);
        for (std::size_t at = folder.find('\\'); at != std::string::npos; at = folder.find('\\', at + 1))
            out.push_back(drive + folder.substr(at) + name);
    } else if (stage == 3) {
        int start = static_cast<int>(target.size()) - 1;
        for (int hit = RevPos(start, target, "\\"); hit > 0; hit = RevPos(hit - 1, target, "\\"))
            out.push_back(target.substr(0, static_cast<std::size_t>(hit)) + name);
    }
    return out;
}

// design: SearchTree
std::string SearchTree(const std::string& name, const std::string& root, const std::string& mountPoint,
                       WalkWatcher* watcher) {
    namespace fs = std::filesystem;
    // Each folder as the walk names it (a working path) and as it is on disc.
    struct Folder {
        std::string working, real;
    };
    std::vector<Folder> folders{{root, RealPath(root, mountPoint)}};
    if (folders[0].real.back() != '/') folders[0].real += '/';
    // The walk stays on the root's file system: another one mounted below it
    // (the system's own, a network share, another disc) is not the drive.
    const std::optional<std::uint64_t> fileSystem = FileSystemOf(folders[0].real);
    for (std::size_t index = 0;; ++index) {
        if (watcher && watcher->cancelled()) return name;
        if (index >= folders.size()) return "-1";
        // Copied: appending below may move the list.
        const Folder folder = folders[index];
        if (watcher) watcher->visiting(index, folder.real);

        // A folder whose own path holds "\\" or "\." gives no entries at all;
        // names beginning with "." are passed over with everything below them.
        if (folder.working.find("\\\\") != std::string::npos ||
            folder.working.find("\\.") != std::string::npos)
            continue;
        std::error_code ec;
        for (fs::directory_iterator it(platform::fsPath(folder.real), ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::string entry = platform::utf8Path(it->path().filename());
            if (entry.empty() || entry[0] == '.') continue;
            if (platform::asciiEqualNoCase(entry, name)) return folder.working + entry;
            std::error_code typeError;
            if (!it->is_directory(typeError) || it->is_symlink(typeError)) continue;
            const std::string real = folder.real + entry;
            if (fileSystem && FileSystemOf(real) != fileSystem) continue;
            folders.push_back({folder.working + entry + "\\", real + "/"});
        }
    }
}

// design: FindTarget
std::string FindTarget(const std::string& target, const SearchPlace& place) {
    const std::string& programFolder = place.programFolder;
    const std::string& mount = place.mountPoint;
    for (int stage = 1; stage <= 3; ++stage) {
        for (const auto& candidate : TargetCandidates(stage, target, programFolder)) {
            if (candidate.find("\\\\") != std::string::npos) continue;
            if (OrdinaryFileExists(RealPath(candidate, mount))) return candidate;
        }
    }
    auto walk = [&](const std::string& root, bool wholeDrive) {
        std::unique_ptr<WalkWatcher> watcher = place.watcher ? place.watcher(wholeDrive) : nullptr;
        return SearchTree(platform::asciiLower(NamePart(target)), root, mount, watcher.get());
    };
    std::string hit = walk(programFolder, false);
    if (hit != "-1") return hit;
    // The whole drive is walked only where the player allows it: on a hard
    // disk it would be the system's, and the player's own tree is walked already.
    if (!place.walkDrive || !place.walkDrive()) return target;
    hit = walk(programFolder.substr(0, 2) + "\\", true);
    if (hit != "-1") return hit;
    return target;
}

std::string LocateTarget(const std::string& target, const std::string& mountPoint,
                         const std::function<std::string(const std::string&)>& search) {
    if (target.ends_with('\\') || FileExists(RealPath(target, mountPoint))) return target;
    return search(target);
}

}  // namespace model::disc
