#include "player/frmsearch.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <QLabel>
#include <QPushButton>
#include <memory>

#include "gui/MenuWidgets.h"
#include "model/mdlfilebin.h"
#include "platform/Services.h"
#include "player/DiscPath.h"

namespace player {

bool SearchCancelled = false;

TfrmSearchCls::TfrmSearchCls() : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("frmSearch");
    setWindowTitle(" Target not found... searching:");
    setFont(gui::menuFont());
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setFixedSize(466, 58);
    move(180, 173);

    lblDir = new QLabel(this);
    lblDir->setObjectName("lblDir");
    lblDir->setGeometry(8, 8, 450, 13);

    Command1 = new QPushButton("&Cancel", this);
    Command1->setObjectName("Command1");
    Command1->setGeometry(357, 27, 101, 26);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void TfrmSearchCls::Command1_Click() {
    Command1->setEnabled(false);
    Command1->setText("Wait...");
    SearchCancelled = true;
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
    const std::string programFolder = WorkingFolder(model::ProgramFolder, mount);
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
    if (!platform::shell().onRemovableMedia(model::ProgramFolder)) return target;
    hit = SearchTree(name, true, programFolder.substr(0, 2) + "\\");
    if (hit != "-1") return hit;
    return target;
}

std::string SearchTree(const std::string& name, bool showProgress, const std::string& root) {
    SearchCancelled = false;
    // Each folder as the walk names it (a working path) and as it is on disc.
    struct Folder {
        std::string working, real;
    };
    std::vector<Folder> folders{{root, RealPath(root, PlayerMountPoint())}};
    if (folders[0].real.back() != '/') folders[0].real += '/';
    // The walk stays on the root's file system: another one mounted below it
    // (the system's own, a network share, another disc) is not the drive.
    const std::optional<std::uint64_t> fileSystem = FileSystemOf(folders[0].real);
    std::unique_ptr<TfrmSearchCls> window;
    for (std::size_t index = 0;; ++index) {
        if (SearchCancelled) return name;
        if (index >= folders.size()) return "-1";
        // Copied: appending below may move the list.
        const Folder folder = folders[index];
        if (showProgress && index >= 20) {
            if (index == 20) {
                window = std::make_unique<TfrmSearchCls>();
                window->show();
                platform::events().processEvents();
            }
            window->lblDir->setText(QString::fromStdString(folder.real));
        }
        platform::events().processEvents();

        DIR* dir = ::opendir(folder.real.c_str());
        if (!dir) continue;
        // A folder whose own path holds "\\" or "\." gives no entries at all;
        // names beginning with "." are passed over with everything below them.
        bool skipAll = folder.working.find("\\\\") != std::string::npos ||
                       folder.working.find("\\.") != std::string::npos;
        while (dirent* e = ::readdir(dir)) {
            const char* entry = e->d_name;
            if (skipAll || entry[0] == '.') continue;
            if (::strcasecmp(entry, name.c_str()) == 0) {
                std::string hit = folder.working + entry;  // entry lives in the listing
                ::closedir(dir);
                return hit;
            }
            if (e->d_type != DT_DIR && e->d_type != DT_UNKNOWN) continue;
            struct stat st;
            const std::string real = folder.real + entry;
            if (::lstat(real.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
            if (fileSystem && static_cast<std::uint64_t>(st.st_dev) != *fileSystem) continue;
            folders.push_back({folder.working + entry + "\\", real + "/"});
        }
        ::closedir(dir);
    }
}

}  // namespace player
