#include "player/LaunchWindow.h"

#include <memory>

#include "player/PlayerState.h"
#include "player/frmMenu.h"
#include "player/frmsearch.h"
#include "player/launch.h"

namespace player {
namespace {

class WindowHost final : public LaunchHost {
public:
    explicit WindowHost(TfrmMenuCls& window) : m_window(window) {}

    const model::TMenuButton& menuButton(int n) override {
        return m_window.MenuButtons.at(static_cast<std::size_t>(n - 1));
    }
    void BinMenuOpen(const std::string& name) override { m_window.BinMenuOpen(name); }
    void PlayClickSound(int n, bool wait) override { m_window.PlayClickSound(n, wait); }
    void PlayChangeSound(const std::string& menu) override { m_window.PlayChangeSound(menu); }
    void Form_Unload() override { m_window.Form_Unload(); }
    void hideMenu() override { m_window.hide(); }
    void minimiseMenu() override { m_window.showMinimized(); }
    void endProgram() override { m_window.EndProgram(); }
    bool showNotFoundMsg() override { return ShowNotFoundMsg; }
    bool showNoViewerMsg() override { return ShowNoViewerMsg; }

private:
    TfrmMenuCls& m_window;
};

}  // namespace

void ConnectLauncher(TfrmMenuCls& window) {
    auto host = std::make_shared<WindowHost>(window);
    window.onButtonClick = [host](int n) { LaunchButton(*host, n); };
    UseSearchWindow();
}

}  // namespace player
