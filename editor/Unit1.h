// The editor's main window, TForm1: a narrow full-height window at the left
// edge of the screen holding the main menu, the toolbar and the column of
// tool palettes. It runs the document commands (New, Open, the recent menus,
// Save, Save As, Create Autorun EXE, Exit), keeps the settings file and opens
// the help and the maker's web pages.
//
// The windows of later work (splash, saving indicator, wizards, preview,
// undo, button editing) are reached through EditorHooks; a hook left empty
// does nothing.
#pragma once

#include <QMainWindow>
#include <QMargins>
#include <QRect>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "editor/EditorDocument.h"
#include "editor/EditorHooks.h"
#include "editor/EditorSettings.h"
#include "platform/Services.h"

class QAction;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;

namespace editor {

class PaletteColumn;

// Where the main window's client goes so that its frame (`frame`: the window
// manager's margins) fills the left edge of the screen's work area `area`.
QRect MainWindowClient(const QRect& area, const QMargins& frame, int width);

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // `argument`: the first command-line argument, when there is one.
    explicit TForm1(std::optional<std::string> argument = std::nullopt, QWidget* parent = nullptr);
    ~TForm1() override;

    EditorDocument& document() { return m_document; }
    EditorHooks& hooks() { return m_hooks; }
    PaletteColumn* palettes() const { return ScrollBox2; }
    const EditorSettings& settings() const { return m_settings; }
    EditorSettings& settings() { return m_settings; }
    const std::string& settingsPath() const { return m_settingsPath; }
    const std::array<std::string, 20>& RecentPaths() const { return m_recentPaths; }

    // The document commands.
    void NewMenu();
    // An undo snapshot before a change, through the undo hook; until undo
    // exists the change still counts as one.
    void UndoMake();
    void ToolButton2Click();  // Open
    bool ToolButton3Click();  // Save; true when the menu was written
    bool SaveAs1Click();
    void ToolButton23Click();  // Create Autorun EXE
    void GetMenus();
    void INILoad();
    bool INISave();

    // Menu files: the editor's side of opening and saving.
    bool BinMenuOpen(const std::string& fileName, const std::string& folder, bool snapshotRestore);
    bool BinMenuSave(bool write, bool askOverwrite, const std::string& fileName, const std::string& folder,
                     bool snapshot, bool omitFrames);

    // Asks about unsaved changes when Modified is set: false when the command
    // that asked must stop. Open goes on even when the save it offered did
    // not happen; every other command stops then, so nothing is lost.
    bool askSaveChanges(bool goOnUnsaved = false);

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
    // The caption without the mark of unsaved changes; shown with "*" before
    // it while Modified is set.
    void setCaption(const std::string& caption);
    void showCaption();
    void reportSaveFailure(const std::string& reason);
    void mnuMenuName000Click();
    platform::FileDialogRequest menuDialog(const char* title, const char* filter) const;
    void MenuWizard1Click();
    void HelpButtonClick();
    void openHelp(const std::string& anchor);
    void openAddress(const std::string& address);
    void fillControls(DocumentPart part);
    int message(const std::string& text, int kind, int buttons);
    // True when `path` is a plain file; otherwise says so (`notFound` when
    // nothing is there, else that it is no menu file) and gives false.
    bool menuFileThere(const std::string& path, const std::string& notFound);

    EditorDocument m_document;
    EditorHooks m_hooks;
    EditorSettings m_settings;
    std::string m_settingsPath;
    std::optional<std::string> m_argument;
    std::array<std::string, 20> m_recentPaths;
    bool m_settingsWriteReported = false;
    bool m_started = false;
    // The start opened a menu named on the command line: no start-up wizard.
    bool m_startedWithMenu = false;
    // The close was accepted; a second close (the application's quit closing
    // every window) asks nothing again.
    bool m_closed = false;
    std::string m_caption;
    std::string m_lastSaveFailure;
    std::optional<QMargins> m_placedFrame;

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
