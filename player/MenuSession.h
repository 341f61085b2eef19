// The player's menu session: what the menu window decides, whatever draws it.
//
// Start-up (program values, package index, message switches), opening a
// packaged menu up to the point where its frames are read, the open menu's
// values and its expiry notice, the placing of the window, each step of the
// frame animation and of the title scrolling, the hover sound and every
// other sound the player makes. The Qt window (frmMenu.h) and the Win32
// window (win32/MenuWindow.h) derive from it, keep the frames and the
// controls, and apply what it returns; it is also the launcher's host.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <string>

#include "model/MenuBehaviour.h"
#include "model/MenuStream.h"
#include "model/MenuType.h"
#include "model/Package.h"
#include "model/mdlfilebin.h"
#include "player/launch.h"

namespace player {

class MenuSession : public LaunchHost {
public:
    // Start-up, once InitPlayerValues has set the program values: icon,
    // built-in sounds, package index, message switches, the default menu and
    // the start sound.
    void FormCreate();
    // The program values (ProgramFolder, AppTitle, PlayerFileName) of the
    // file whose package the player reads: its own, or on a disc for both
    // desktops the Autorun.exe beside the Linux player
    // (model::PackageHolder). The player's own file stays the platform's
    // programFile().
    static model::ProgramValues PlayerValues();
    // Sets them; each player's main calls it once, before FormCreate.
    static void InitPlayerValues();
    // Start-up, first part: the package index. False when it cannot be read,
    // after "Error in loading internal menu." and the exit sound.
    bool ReadPackage();
    // The message switches from "err.txt" beside the player.
    void ReadMessageSwitches();
    // Seeds the "Random Frames" animation from the clock.
    void SeedRandom();

    // BinMenuOpen, before the menu is read: opens the player's own file,
    // hides the window and finds the member. The stream is at the member's
    // first byte; nullptr when it is not there (the lookup has shown its
    // message). `member` becomes the name as the index holds it.
    std::unique_ptr<model::MenuFile> OpenPackageMember(std::string& member);
    // "Menu could not be read."; a sub-menu that cannot be read leaves the
    // menu before it on screen.
    void MenuNotRead();
    // Takes the open menu's values and buttons from a menu just read, and
    // shows the expiry notice when it is due.
    void TakeMenu(const std::string& name, const model::TMenuDoc& doc);
    // The notices of a menu whose sizes were brought within the editor's
    // ranges and of a field with an unexpected tag.
    void ReportMenu(const std::string& name, bool broughtWithin, bool dataError);
    // Where the picture, the buttons and the dividers go for a first frame
    // of this size.
    model::MenuLayout Layout(model::Size firstFrame) const;
    // Where SetPos(position) puts a window of this outer size on the
    // primary screen.
    model::Point Placement(int position, model::Size outer) const;

    // One tick of Timer3 and of Timer4.
    model::AnimationStep NextFrame();
    // The caption and taskbar text of this tick (UTF-8).
    std::string NextTitle();

    // Sounds: the file beside the player that replaces the event's built-in
    // sound, else the built-in one.
    void PlayEventSound(model::SoundEvent event, const std::string& menu, int n, bool wait);
    // The hover sound of button n, once each time the mouse reaches another
    // button (nothing until the first menu is on screen).
    void SelBtn(int n);

    // The launcher's host, as far as the session answers for the window.
    const model::TMenuButton& menuButton(int n) override;
    void PlayClickSound(int n, bool wait) override;
    void PlayChangeSound(const std::string& menu) override;
    void Form_Unload() override;
    PlayerState& playerState() override;
    const model::PackageIndex& packageIndex() override;

    // What the window does for the session.
    virtual void PlayBuiltInSound(model::SoundEvent event) = 0;
    // Start-up: the icon beside the player, the built-in sounds, and the end
    // of a start that found no package index.
    virtual void loadIcon() = 0;
    virtual void LoadBuiltInSounds() = 0;
    virtual void endApplication() = 0;
    // Shows the window again after a sub-menu could not be read.
    virtual void showMenuAgain() = 0;

    // The package index read at start.
    model::PackageIndex Package;
    PlayerState State;  // ShowNotFoundMsg, ShowNoViewerMsg, LaunchBusy

    // The open menu.
    std::string CurrentMenu;
    std::string Title;
    std::int32_t AnimateTitle = 0;
    std::int32_t ButtonGap = 0;
    std::int32_t AnimationMode = 0;
    std::int32_t FrameDelay = 0;
    std::int32_t Position = 0;
    std::string ExpiryYear, ExpiryMonth, ExpiryDay, ExpiryMessage;
    int ButtonCount = 0;
    int FrameCount = 0;
    std::array<model::TMenuButton, model::kMaxButtons> MenuButtons{};

    // Animation and selection state.
    bool MenuReady = false;
    int LastSelected = 0;
    bool Selecting = false;
    model::AnimationState Animation;      // FrameIndex, FrameBackward
    model::TitleScrollState TitleScroll;  // TitleScroll, TitlePos

private:
    std::mt19937 m_random;
};

// Today's local date, for the expiry notice.
model::CalendarDate LocalToday();

}  // namespace player
