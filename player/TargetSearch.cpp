#include "player/TargetSearch.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "model/mdlfilebin.h"
#include "platform/AsciiText.h"
#include "platform/FilePaths.h"
#include "platform/Services.h"
#include "player/DiscPath.h"

namespace player {

namespace {
SearchProgressMaker g_progressMaker = nullptr;
}  // namespace

void SetSearchProgressMaker(SearchProgressMaker maker) {
    g_progressMaker = maker;
}

std::vector<std::string> TargetCandidates(int stage, const std::string& target,
                                          const std::string& programFolder) {
    std::string name = Lower(NamePart(target));
    std::vector<std::string> out;
    if (stage == 1) {
        out.push_back(programFolder + name);
    } else if (stage == 2) {
        std::string folder = FolderPart(target);
        if (!folder.empty()) folder.pop_back();
        folder = Lower(folder) + "\\";
        std::string drive = programFolder.substr(0, 2);
        for (std::size_t at = folder.find('\\'); at != std::string::npos; at = folder.find('\\', at + 1))
            out.push_back(drive + folder.substr(at) + name);
    } else if (stage == 3) {
        int start = static_cast<int>(target.size()) - 1;
        for (int hit = model::RevPos(start, target, "\\"); hit > 0;
             hit = model::RevPos(hit - 1, target, "\\"))
            out.push_back(target.substr(0, static_cast<std::size_t>(hit)) + name);
    }
    return out;
}

std::string FindTarget(const std::string& target) {
    platform::events().processEvents();
    const std::string mount = PlayerMountPoint();
    const std::string programFolder = WorkingFolder(model::Program().ProgramFolder, mount);
    for (int stage = 1; stage <= 3; ++stage) {
        for (const auto& candidate : TargetCandidates(stage, target, programFolder)) {
            if (candidate.find("\\\\") != std::string::npos) continue;
            if (OrdinaryFileExists(RealPath(candidate, mount))) return candidate;
        }
    }
    std::string name = Lower(NamePart(target));
    std::string hit = SearchTree(name, false, programFolder);
    if (hit != "-1") return hit;
    // The whole drive is walked only on removable media: on a hard disk it
    // would be the system's, and the player's own tree is walked already.
    if (!platform::shell().onRemovableMedia(model::Program().ProgramFolder)) return target;
    hit = SearchTree(name, true, programFolder.substr(0, 2) + "\\");
    if (hit != "-1") return hit;
    return target;
}

std::string SearchTree(const std::string& name, bool showProgress, const std::string& root) {
    namespace fs = std::filesystem;
    // Each folder as the walk names it (a working path) and as it is on disc.
    struct Folder {
        std::string working, real;
    };
    std::vector<Folder> folders{{root, RealPath(root, PlayerMountPoint())}};
    if (folders[0].real.back() != '/') folders[0].real += '/';
    // The walk stays on the root's file system: another one mounted below it
    // (the system's own, a network share, another disc) is not the drive.
    const std::optional<std::uint64_t> fileSystem = FileSystemOf(folders[0].real);
    std::unique_ptr<SearchProgress> window;
    for (std::size_t index = 0;; ++index) {
        if (window && window->SearchCancelled) return name;
        if (index >= folders.size()) return "-1";
        // Copied: appending below may move the list.
        const Folder folder = folders[index];
        if (showProgress && index >= 20 && g_progressMaker) {
            if (index == 20) {
                window = g_progressMaker();
                platform::events().processEvents();
            }
            if (window) window->showFolder(folder.real);
        }
        platform::events().processEvents();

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

}  // namespace player
