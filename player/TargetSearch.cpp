#include "player/TargetSearch.h"

#include "model/mdlfilebin.h"
#include "platform/Services.h"
#include "player/DiscPath.h"

namespace player {

namespace {

SearchProgressMaker g_progressMaker = nullptr;

// Lets the window repaint and take a Cancel at each folder; with
// `showProgress` the search window appears at the 21st folder.
class PlayerWalkWatcher final : public model::disc::WalkWatcher {
public:
    explicit PlayerWalkWatcher(bool showProgress) : m_showProgress(showProgress) {}

    bool cancelled() override { return m_window && m_window->SearchCancelled; }

    void visiting(std::size_t index, const std::string& realFolder) override {
        if (m_showProgress && index >= 20 && g_progressMaker) {
            if (index == 20) {
                m_window = g_progressMaker();
                platform::events().processEvents();
            }
            if (m_window) m_window->showFolder(realFolder);
        }
        platform::events().processEvents();
    }

private:
    bool m_showProgress;
    std::unique_ptr<SearchProgress> m_window;  // closes when the walk drops the watcher
};

// Where the player searches: from its folder on its drive, the whole drive
// only on removable media.
model::disc::SearchPlace PlayerSearchPlace() {
    model::disc::SearchPlace place;
    place.mountPoint = PlayerMountPoint();
    place.programFolder = WorkingFolder(model::Program().ProgramFolder, place.mountPoint);
    place.walkDrive = [] { return platform::shell().onRemovableMedia(model::Program().ProgramFolder); };
    place.watcher = [](bool wholeDrive) -> std::unique_ptr<model::disc::WalkWatcher> {
        return std::make_unique<PlayerWalkWatcher>(wholeDrive);
    };
    return place;
}

}  // namespace

void SetSearchProgressMaker(SearchProgressMaker maker) {
    g_progressMaker = maker;
}

// design: FindTarget
std::string FindTarget(const std::string& target) {
    platform::events().processEvents();
    return model::disc::FindTarget(target, PlayerSearchPlace());
}

// design: SearchTree
std::string SearchTree(const std::string& name, bool showProgress, const std::string& root) {
    PlayerWalkWatcher watcher(showProgress);
    return model::disc::SearchTree(name, root, PlayerMountPoint(), &watcher);
}

}  // namespace player
