// The player's window: one menu at a time, its picture, buttons and dividers,
// the frame animation, the title scrolling and the player's sounds.
//
// The decisions live in model/MenuBehaviour.h and the menu session
// (MenuSession.h); this window reads and applies them. Everything that
// reaches the desktop (message boxes, sounds, pending events, the screen
// size, the program file) goes through the platform seam, so tests run the
// real window headless.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <span>
#include <string>

#include "gui/MenuWidgets.h"
#include "gui/Resources.h"
#include "model/MenuBehaviour.h"
#include "model/MenuType.h"
#include "player/FrameCollector.h"
#include "player/MenuSession.h"

class QMenu;
class QAction;
class QFrame;
class QPushButton;
class QTimer;

namespace player {

// A menu as read from the package, before the window takes it over.
struct LoadedMenu {
    model::TMenuDoc doc;         // Frames unused: see frames
    FrameImages frames;          // frames 1..FrameCount
    bool dataError = false;      // a field had the wrong tag
    bool broughtWithin = false;  // sizes beyond the editor's ranges were reduced
};

class TfrmMenuCls : public QWidget, public MenuSession {
    Q_OBJECT
public:
    explicit TfrmMenuCls(QWidget* parent = nullptr);
    ~TfrmMenuCls() override;

    // The exit path of an exit button: hide, exit sound, end the program.
    void ExitPlayer();
    // Starts Timer2 and tells the application to end; the one way the
    // program ends once it runs.
    void EndProgram();
    // True once the program has been told to end.
    bool ending() const { return m_ending; }

    // Loads a packaged menu into the window (name without regard to case).
    void BinMenuOpen(const std::string& name) override;
    // Shows a menu already read: the part of BinMenuOpen after reading.
    void ShowMenu(const std::string& name, LoadedMenu menu);
    // The same for a menu held as a document (its frames converted).
    void ShowMenuDoc(const std::string& name, const model::TMenuDoc& doc);
    void SetPos(int position);

    // Sounds (the rest is the session's). The click sound plays each time
    // it is asked for: the launcher plays it once a launch.
    void LoadBuiltInSounds() override;
    void PlayBuiltInSound(model::SoundEvent event) override;

    // The launcher's host, as far as the window answers for it.
    void hideMenu() override { hide(); }
    void minimiseMenu() override { showMinimized(); }
    void endProgram() override { EndProgram(); }

    // Steps of the animations (the timers call them).
    void ButtonAni();

    // Controls by number (1 to 20).
    QPushButton* button(int n) const;
    gui::DividerLine* divider(int n) const;
    gui::ImageView* image() const { return m_image1; }

    // Hooks. A click on a menu button calls onButtonClick with its number
    // (the launcher plugs in here); onQuit tells the application to end
    // (default: the application's quit).
    std::function<void(int)> onButtonClick;
    std::function<void()> onQuit;

    // The form's timers: Timer2 ends the program, Timer3 animates the frames,
    // Timer4 scrolls the title. An interval of 0 stops a timer.
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr;
    QTimer* Timer4 = nullptr;
    static void setInterval(QTimer* timer, int milliseconds);

    // The open menu's frames; FrameBitmaps[0] is frame 1. The rest of the
    // open menu is the session's.
    FrameImages FrameBitmaps;

public slots:
    void MenBtnClick();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();
    void About1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MenBtnMouseMove(QObject* sender);
    void applyLayout(const model::MenuLayout& layout, int buttonCount);
    void loadIcon() override;
    void showMenuAgain() override { show(); }
    // BinMenuOpen's reading from `stream`, once the package member is found
    // (the name as the index holds it).
    bool readMenu(model::MenuFile& stream, const std::string& member, LoadedMenu& menu, bool& shown);
    void endApplication() override;

    QFrame* m_panel1 = nullptr;
    gui::ImageView* m_image1 = nullptr;
    QMenu* m_popupMenu6 = nullptr;
    QAction* m_about1 = nullptr;
    std::array<QPushButton*, model::kMaxButtons> m_buttons{};
    std::array<gui::DividerLine*, model::kMaxButtons> m_dividers{};
    gui::BuiltInSounds m_builtInSounds;
    bool m_ending = false;
    bool m_framesPending = false;  // a menu is on screen while its frames load
};

}  // namespace player
