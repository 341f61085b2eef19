// The Windows player's window: the menu session (MenuSession.h) drawn in
// plain Win32. The picture is drawn with StretchDIBits, the 20 button slots
// are owner-drawn push buttons named "WinBtn001" to "WinBtn020" (their
// control ids 1001 to 1020), the dividers and the picture's panel are drawn
// on the window itself. One timer drives the frame animation and the title
// scrolling, each at its own interval; a second one ends the program.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "model/MenuBehaviour.h"
#include "model/MenuType.h"
#include "player/MenuSession.h"

namespace player::win32 {

class MenuWindow final : public MenuSession {
public:
    explicit MenuWindow(HINSTANCE instance);
    ~MenuWindow() override;
    MenuWindow(const MenuWindow&) = delete;
    MenuWindow& operator=(const MenuWindow&) = delete;

    HWND handle() const { return m_window; }
    // Called once, when the menu's picture is first painted (the start-up
    // benchmark stops its clock there).
    std::function<void()> onFirstPaint;
    // True once the program has been told to end.
    bool ending() const { return m_ending; }

    void BinMenuOpen(const std::string& name) override;
    void SetPos(int position);
    void ButtonAni();

    // The launcher's host, as far as the window answers for it.
    void hideMenu() override;
    void minimiseMenu() override;
    void endProgram() override;
    void PlayBuiltInSound(model::SoundEvent event) override;
    void showMenuAgain() override;
    void loadIcon() override;
    void LoadBuiltInSounds() override;
    void endApplication() override;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK buttonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // The menu read; `shown` when it was put on screen as its first frame
    // arrived.
    bool readMenu(model::MenuFile& stream, const std::string& member, model::TMenuDoc& doc, bool& dataError,
                  bool& broughtWithin, bool& shown);
    void showMenu(const std::string& name, const model::TMenuDoc& doc, bool dataError, bool broughtWithin);
    void applyLayout();
    // The window's outer size for the layout's client area.
    SIZE outerSize() const;
    void paint(HDC dc);
    void drawButton(const DRAWITEMSTRUCT& item);
    void showFrame(int number);
    void setCaption(const std::string& utf8);

    // Timer3 and Timer4 on one timer: each keeps its interval and next due
    // time (0: stopped), and the timer is set for the earlier one.
    void setFrameInterval(int milliseconds);
    void setTitleInterval(int milliseconds);
    void rearmTicks();
    void tick();
    void Timer3Timer();
    void Timer4Timer();

    HINSTANCE m_instance;
    HWND m_window = nullptr;
    HFONT m_font = nullptr;
    HICON m_icon = nullptr;
    HMENU m_popupMenu6 = nullptr;
    std::array<HWND, model::kMaxButtons> m_buttons{};
    model::MenuLayout m_layout{};
    int m_shownFrame = 0;  // 1-based; 0: none
    std::array<model::Picture, model::kMaxFrames> m_frameBitmaps{};
    std::array<std::span<const std::uint8_t>, 5> m_waves{};
    int m_frameInterval = 0, m_titleInterval = 0;
    ULONGLONG m_frameDue = 0, m_titleDue = 0;
    bool m_ending = false;
    bool m_ticking = false;
    bool m_painted = false;
    bool m_framesPending = false;  // a menu is on screen while its frames load
};

}  // namespace player::win32
