// The editor's main window, TForm1: a narrow full-height window at the left
// edge of the screen holding the main menu, the toolbar and the column of
// tool palettes. Its handlers gather a person's input for the session's
// document commands (New, Open, the recent menus, Save, Save As, Create
// Autorun EXE, Exit) and show what they did; it opens the help and the
// maker's web pages.
//
// It is the session's SessionWindows: the splash, the saving indicator, the
// wizards, the preview, the palettes' other windows and the status line are
// asked for through the session, so a test can watch them.
#pragma once

#include <QMainWindow>
#include <QMargins>
#include <QRect>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "editor/EditorSettings.h"
#include "editor/core/EditorDocument.h"
#include "editor/core/EditorSession.h"
#include "editor/core/SessionWindows.h"
#include "platform/Services.h"

class QAction;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;

namespace editor {

class PaletteColumn;
class StartWindows;
struct ButtonEditing;
struct ImageEditing;

// Where the main window's client goes so that its frame (`frame`: the window
// manager's margins) fills the left edge of the screen's work area `area`.
QRect MainWindowClient(const QRect& area, const QMargins& frame, int width);

class TForm1 : public QMainWindow, public SessionWindows {
    Q_OBJECT
public:
    // Shows `session`, which outlives the window. `argument`: the first
    // command-line argument, when there is one.
    explicit TForm1(EditorSession& session, std::optional<std::string> argument = std::nullopt,
                    QWidget* parent = nullptr);
    ~TForm1() override;

    EditorSession& session() { return m_session; }
    EditorDocument& document() { return m_session.document(); }
    PaletteColumn* palettes() const { return ScrollBox2; }
    const EditorSettings& settings() const { return m_session.settings(); }
    EditorSettings& settings() { return m_session.settings(); }
    const std::string& settingsPath() const { return m_session.settingsPath(); }
    const std::array<std::string, 20>& RecentPaths() const { return m_session.RecentPaths(); }

    // The document commands.
    void NewMenu() { m_session.newMenu(); }
    void UndoMake() { m_session.UndoMake(); }
    // The Edit menu's Add Button, which the Menu Wizard uses too.
    void AddButton1Click();
    void ToolButton2Click();  // Open
    bool ToolButton3Click();  // Save; true when the menu was written
    bool SaveAs1Click();
    void ToolButton23Click();  // Create Autorun EXE
    // Shows the session's recent menus in the File menu.
    void GetMenus();
    void INILoad();
    bool INISave();

    // Menu files: the session's opening and saving.
    bool BinMenuOpen(const std::string& fileName, const std::string& folder, bool snapshotRestore) {
        return m_session.BinMenuOpen(fileName, folder, snapshotRestore);
    }
    bool BinMenuSave(bool write, bool askOverwrite, const std::string& fileName, const std::string& folder,
                     bool snapshot, bool omitFrames) {
        return m_session.BinMenuSave(write, askOverwrite, fileName, folder, snapshot, omitFrames);
    }
    bool askSaveChanges(bool goOnUnsaved = false) { return m_session.askSaveChanges(goOnUnsaved); }

    // What the session asks of its windows.
    void showSplash(int closeAfterMs, std::function<void()> closedByTimer) override;
    void showAbout() override;
    void showIndicator(const std::string& text) override;
    void finishIndicator(const std::string& text, int closeAfterMs) override;
    void closeIndicator() override;
    void menuWizard() override;
    bool autorunWizard() override;
    void commandWizard() override;
    void createPreview() override;
    void drawPreview() override;
    void focusPreviewButton(int n) override;
    void setPreviewCaption(int n, const std::string& caption) override;
    void showPreviewFrame(int n) override;
    bool previewVisible() override;
    void showButtonPalette() override;
    void showStatus(const std::string& text) override;
    void runLongWork(const std::function<void()>& work) override;

    // Runs the start-up work at once instead of on the 10 ms timer.
    void Timer3Timer();
    // The splash closed by its timer: the Menu Wizard, on first use.
    void splashClosed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();
    void createMenus();
    void createToolBar();
    void placeWindow();
    // Places the window again once the window manager's frame is known or
    // has changed.
    void followFrame();
    void closeOtherWindows();
    // The session's caption, shown with "*" before it while Modified is set.
    void showCaption();
    void mnuMenuName000Click();
    void MenuWizard1Click();
    void HelpButtonClick();
    void openHelp(const std::string& anchor);
    void openAddress(const std::string& address);

    EditorSession& m_session;
    std::optional<std::string> m_argument;
    bool m_started = false;
    // The start opened a menu named on the command line: no start-up wizard.
    bool m_startedWithMenu = false;
    // The close was accepted; a second close (the application's quit closing
    // every window) asks nothing again.
    bool m_closed = false;
    std::optional<QMargins> m_placedFrame;
    StartWindows* m_startWindows = nullptr;
    ButtonEditing* m_buttonEditing = nullptr;
    ImageEditing* m_imageEditing = nullptr;

    PaletteColumn* ScrollBox2 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QTimer* Timer3 = nullptr;
    std::array<QAction*, 20> m_recentItems{};
    std::array<QAction*, 6> m_viewItems{};
    QAction* HighQualityPhotoScaling1 = nullptr;
    QAction* OnePaletteVisibleataTime1 = nullptr;
    QMenu* m_helpDropDown = nullptr;
};

}  // namespace editor
