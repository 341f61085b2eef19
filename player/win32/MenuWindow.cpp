/*
 * Shows the player's menu in a Win32 window. BinMenuOpen opens a package member and readMenu reads
 * it and collects its frames; showMenu then hands the document to the MenuSession base (TakeMenu,
 * Layout), places the buttons, sizes the window and positions it. The window paints the panel, the
 * current frame and the dividers itself, while the buttons are owner-drawn child controls,
 * subclassed so that hovering selects them. Frame animation and title scrolling share one timer,
 * each with its own due time, and a second timer ends the program. The window procedure finds its
 * MenuWindow through the window's user data, which is set at WM_NCCREATE.
 */
#include "player/win32/MenuWindow.h"

#include <algorithm>

#include "model/AnsiText.h"
#include "model/CorvexUtils.h"
#include "model/MenuFormat.h"
#include "model/MenuStream.h"
#include "model/Package.h"
#include "model/mdlfilebin.h"
#include "platform/Services.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32Services.h"
#include "player/launch.h"
#include "player/win32/AboutWindow.h"
#include "player/win32/Drawing.h"
#include "player/win32/PictureFiles.h"
#include "player/win32/Resources.h"

namespace player::win32 {
namespace {

using platform::win32::widen;

constexpr wchar_t kClassName[] = L"LorikeetMenu";
// The one timer that serves both the frame animation and the title scroll; rearmTicks sets it for
// whichever of the two is due first.
constexpr UINT_PTR kTickTimer = 3;  // Timer3 and Timer4
constexpr UINT_PTR kEndTimer = 2;   // Timer2
// Button slot n, counted from 1, gets control id kButtonId + n, so slot 3 is control 1003.
// buttonProc and WM_COMMAND subtract kButtonId to get n back.
constexpr int kButtonId = 1000;     // button n is kButtonId + n
constexpr UINT kAbout1 = 100;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = 0;

// The BUTTON class's own window procedure, saved while the first slot is subclassed. buttonProc
// passes every message on to it.
WNDPROC g_buttonDefault = nullptr;

void processEvents() {
    platform::events().processEvents();
}

// Turns an origin and size into edge coordinates: {5, 6, 10, 20} becomes left 5, top 6, right 15,
// bottom 26.
RECT toRect(const model::Rect& r) {
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

// The picture's place in the window: Image1 inside Panel1.
RECT imageRect(const model::MenuLayout& l) {
    // The image offset is relative to the panel: a panel at (8, 8) holding a 270 x 180 image at
    // (2, 2) gives the rect {10, 10, 280, 190}.
    return toRect({l.panel.x + l.image.x, l.panel.y + l.image.y, l.image.width, l.image.height});
}

std::wstring shown(const std::string& stored) {
    // Stored captions are converted from ANSI to UTF-8 and passed through ShownText before being
    // widened for the Win32 calls.
    return widen(model::ShownText(model::AnsiToUtf8(stored)));
}

}  // namespace

MenuWindow::MenuWindow(HINSTANCE instance) : m_instance(instance) {
    // The window class is registered once per process, by the first MenuWindow, with that
    // instance's icons, so later instances reuse the same class.
    static const bool registered = [instance] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &MenuWindow::windowProc;
        wc.hInstance = instance;
        wc.hIcon = LoadIconW(instance, kProgramIcon);
        wc.hIconSm =
            static_cast<HICON>(LoadImageW(instance, kProgramIcon, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                          GetSystemMetrics(SM_CYSMICON), 0));
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // The class background brush is the face colour, so erased areas match the panel and
        // buttons.
        wc.hbrBackground = CreateSolidBrush(kFaceColour);
        wc.lpszClassName = kClassName;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
    // Tahoma, 11 pixels high, as the Linux player's window.
    m_font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
    // CreateWindowExW passes `this` as the create parameter, and windowProc stores it at
    // WM_NCCREATE. The real size and position are set later by applyLayout and SetPos.
    m_window = CreateWindowExW(kExStyle, kClassName, L"", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 100, 100,
                               nullptr, nullptr, instance, this);
    // A right-click or the context-menu key opens this popup (WM_CONTEXTMENU), and its single
    // About item sends WM_COMMAND with kAbout1.
    m_popupMenu6 = CreatePopupMenu();
    AppendMenuW(m_popupMenu6, MF_STRING, kAbout1, L"&About");
    // The 20 button slots, hidden until a menu uses them.
    for (int i = 1; i <= model::kMaxButtons; ++i) {
        // The slots are created without WS_VISIBLE and off screen, and applyLayout later shows the
        // first ButtonCount of them.
        HWND b = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_TABSTOP | BS_OWNERDRAW, -40, -40, 20, 20,
                                 m_window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonId + i)),
                                 instance, nullptr);
        SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        const auto previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(b, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&buttonProc)));
        // Every slot has the same class procedure, so saving the previous procedure from the first
        // one is enough for all.
        if (!g_buttonDefault) g_buttonDefault = previous;
        m_buttons[static_cast<std::size_t>(i - 1)] = b;
    }
}

MenuWindow::~MenuWindow() {
    if (m_window) {
        // The user data is cleared before destruction so that messages arriving during
        // DestroyWindow fall back to DefWindowProcW in windowProc and never reach this
        // half-destroyed object.
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
    if (m_popupMenu6) DestroyMenu(m_popupMenu6);
    if (m_font) DeleteObject(m_font);
    if (m_icon) DestroyIcon(m_icon);
}

// Start-up and shutdown ----------------------------------------------------------------

void MenuWindow::loadIcon() {
    // The icon file is looked up in the program's folder under a name derived from the player's
    // file name. If no file is found, the class icon from the resources stays.
    const std::string path = model::findInFolder(model::Program().ProgramFolder,
                                                 model::iconFileName(model::Program().PlayerFileName));
    if (path.empty()) return;
    // A file that is not an icon Windows can read is ignored: the own icon stays.
    const std::wstring file = platform::win32::nativePath(path);
    auto big = static_cast<HICON>(
        LoadImageW(nullptr, file.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    // Without a large icon nothing changes. The small one is optional, and when it fails to load
    // the large icon serves for both slots.
    if (!big) return;
    auto small =
        static_cast<HICON>(LoadImageW(nullptr, file.c_str(), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), LR_LOADFROMFILE));
    m_icon = big;
    SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small ? small : big));
}

void MenuWindow::LoadBuiltInSounds() {
    static constexpr std::array<const char*, 5> kNames = {"start_wav", "select_wav", "click_wav",
                                                          "change_wav", "exit_wav"};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        try {
            // Each slot is filled in the order of kNames, so a SoundEvent's numeric value must
            // index the matching sound in PlayBuiltInSound.
            m_waves[i] = model::LoadResourceData(kNames[i], "wave");
        } catch (const model::ResourceError& e) {
            // A sound that fails to load is reported, and its slot stays empty; PlayBuiltInSound
            // then plays nothing for that event.
            model::ShowMessageBox(e.what(), platform::MsgError, platform::BtnOK, 0, -1,
                                  model::Program().AppTitle);
        }
    }
}

void MenuWindow::PlayBuiltInSound(model::SoundEvent event) {
    const auto at = static_cast<std::size_t>(event);
    // Events outside the five slots, or whose sound did not load, play nothing.
    if (at < m_waves.size() && !m_waves[at].empty()) platform::sound().playMemory(m_waves[at], false);
}

void MenuWindow::hideMenu() {
    ShowWindow(m_window, SW_HIDE);
}

void MenuWindow::showMenuAgain() {
    ShowWindow(m_window, SW_SHOW);
}

void MenuWindow::minimiseMenu() {
    ShowWindow(m_window, SW_MINIMIZE);
}

void MenuWindow::endProgram() {
    // Timer2 is armed before the quit request so that WM_TIMER with kEndTimer calls endApplication
    // again 200 ms later.
    SetTimer(m_window, kEndTimer, 200, nullptr);
    endApplication();
}

void MenuWindow::endApplication() {
    // main checks ending() after FormCreate to skip the message loop when start-up already ended
    // the program.
    m_ending = true;
    PostQuitMessage(0);
}

// Menus ----------------------------------------------------------------------------------

void MenuWindow::BinMenuOpen(const std::string& name) {
    std::string member = name;
    model::TMenuDoc doc;
    bool dataError = false, broughtWithin = false, shown = false;
    // The member name is passed as a copy, since OpenPackageMember takes it by reference.
    std::unique_ptr<model::MenuFile> stream = OpenPackageMember(member);
    const bool read = stream && readMenu(*stream, member, doc, dataError, broughtWithin, shown);
    // The package stream is released before the menu is shown or reported.
    stream.reset();
    if (!read) return MenuNotRead();
    // When readMenu already showed the menu as its first frame arrived, showMenu has run with both
    // flags false; only the report with the real flags is left to do.
    if (!shown) return showMenu(member, doc, dataError, broughtWithin);
    ReportMenu(member, broughtWithin, dataError);
}

bool MenuWindow::readMenu(model::MenuFile& stream, const std::string& member, model::TMenuDoc& doc,
                          bool& dataError, bool& broughtWithin, bool& shown) {
    // Frames arrive in order as the workers inflate them. A menu of several
    // frames is on screen once its first frame is there, while the others are
    // inflated behind it; the animation waits for them and clicks are
    // ignored meanwhile: the package is still being read.
    std::array<model::Picture, model::kMaxFrames> frames{};
    model::MenuReadOptions options;
    options.external.load = loadPictureFile;
    // Called for each frame as it is inflated, with its 1-based number. Numbers outside
    // 1..kMaxFrames are dropped.
    options.frameSink = [&](int number, model::Picture&& picture, bool missing) {
        if (number < 1 || number > model::kMaxFrames) return;
        const auto at = static_cast<std::size_t>(number - 1);
        // A picture file that is missing repeats the frame before it.
        if (missing)
            frames[at] = at > 0 ? frames[at - 1] : model::Picture{};
        else
            frames[at] = std::move(picture);
        // For a menu with several frames, the window goes up as soon as frame 1 arrives;
        // m_framesPending holds back the animation and clicks until ReadMenu returns. A one-frame
        // menu is shown after the read instead.
        if (number == 1 && doc.FrameCount > 1) {
            m_frameBitmaps.fill({});
            // A copy rather than a move, because frames[0] is moved into place again once the
            // whole menu is read.
            m_frameBitmaps[0] = frames[0];
            m_framesPending = true;
            showMenu(member, doc, false, false);
            shown = true;
        }
    };
    const model::MenuReadReport report = model::ReadMenu(stream, doc, options);
    const bool read = model::MenuAccepted(report);
    // Cleared whether or not the read succeeded, so a failed read does not leave clicks and
    // animation blocked.
    m_framesPending = false;
    if (!read) return false;
    dataError = report.outcome == model::MenuReadOutcome::Damaged;
    broughtWithin = !report.broughtWithin.empty();
    // FrameCount is clamped before it indexes the arrays: a count of 0 copies nothing, and one
    // above kMaxFrames copies only kMaxFrames.
    const int count = std::clamp(doc.FrameCount, 0, model::kMaxFrames);
    for (int j = 0; j < count; ++j)
        m_frameBitmaps[static_cast<std::size_t>(j)] = std::move(frames[static_cast<std::size_t>(j)]);
    // Frames past this menu's are never shown again; frame 1 stays, as a menu
    // without frames shows the last picture.
    for (int j = std::max(count, 1); j < model::kMaxFrames; ++j)
        m_frameBitmaps[static_cast<std::size_t>(j)] = {};
    return true;
}

void MenuWindow::showMenu(const std::string& name, const model::TMenuDoc& doc, bool dataError,
                          bool broughtWithin) {
    // The window is hidden while it is rebuilt, so the old buttons and size are not seen with the
    // new menu.
    hideMenu();
    // The title scroll is stopped here and restarted at the end only if the new menu animates its
    // title.
    setTitleInterval(0);
    for (HWND b : m_buttons) {
        ShowWindow(b, SW_HIDE);
        // Hidden buttons are also moved off screen; applyLayout then places and shows only the
        // ones the new menu uses.
        SetWindowPos(b, nullptr, -400, -400, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    TakeMenu(name, doc);
    setCaption(model::ShownText(model::AnsiToUtf8(Title)));
    m_shownFrame = 1;
    const model::Picture& first = m_frameBitmaps[0];
    // The layout is computed from frame 1's size; for a menu without frames of its own, frame 1
    // still holds the previous menu's picture.
    m_layout = Layout({first.width, first.height});
    applyLayout();
    SetPos(Position);

    ReportMenu(name, broughtWithin, dataError);

    ShowWindow(m_window, SW_SHOW);
    SetForegroundWindow(m_window);
    // The frame's size is known once the window is shown: place it again.
    SetPos(Position);
    Animation = {};
    // Animation state is reset first, so the new menu's frame timer starts from the beginning at
    // its FrameDelay.
    setFrameInterval(FrameDelay);
    processEvents();
    // MenuReady is set between two event passes, so hover sounds start only after the events
    // queued while showing have been handled.
    MenuReady = true;
    processEvents();
    TitleScroll.text.clear();
    // The title scroll moves one step every 160 ms.
    if (model::FlagOn(AnimateTitle)) setTitleInterval(160);
}

void MenuWindow::applyLayout() {
    for (int i = 0; i < model::kMaxButtons; ++i) {
        HWND b = m_buttons[static_cast<std::size_t>(i)];
        // Slots below ButtonCount take their caption and rect from the layout at the same index,
        // and the rest are hidden.
        if (i < ButtonCount) {
            const model::Rect& r = m_layout.buttons[static_cast<std::size_t>(i)];
            SetWindowTextW(b, shown(MenuButtons[static_cast<std::size_t>(i)].Caption).c_str());
            SetWindowPos(b, nullptr, r.x, r.y, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
            ShowWindow(b, SW_SHOW);
        } else {
            ShowWindow(b, SW_HIDE);
        }
    }
    const SIZE outer = outerSize();
    // Only the size changes here; the position is set by SetPos once the size is known.
    SetWindowPos(m_window, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(m_window, nullptr, TRUE);
}

SIZE MenuWindow::outerSize() const {
    RECT outer{0, 0, m_layout.client.width, m_layout.client.height};
    // Adds the caption and frame that kStyle implies, so the client area comes out exactly
    // m_layout.client.
    AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

void MenuWindow::SetPos(int position) {
    RECT r{};
    GetWindowRect(m_window, &r);
    // Placement is given the window's current outer size, so SetPos must run after applyLayout has
    // resized the window.
    const model::Point at = Placement(position, {r.right - r.left, r.bottom - r.top});
    SetWindowPos(m_window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MenuWindow::setCaption(const std::string& utf8) {
    SetWindowTextW(m_window, widen(utf8).c_str());
}

// Drawing ----------------------------------------------------------------------------------

void MenuWindow::paint(HDC dc) {
    const model::Rect& p = m_layout.panel;
    // An empty panel means no layout yet, and nothing is drawn over the class background.
    if (p.isEmpty()) return;
    drawLoweredPanel(dc, toRect(p));
    const RECT image = imageRect(m_layout);
    // A shown frame of 0 means none, and the image area is then filled with the face colour.
    const model::Picture* picture =
        m_shownFrame >= 1 ? &m_frameBitmaps[static_cast<std::size_t>(m_shownFrame - 1)] : nullptr;
    if (picture && !picture->empty()) {
        drawPicture(dc, image.left, image.top, *picture);
        // onFirstPaint runs only on the first paint that actually draws a picture; m_painted keeps
        // it from running again.
        if (!m_painted && onFirstPaint) {
            m_painted = true;
            onFirstPaint();
        }
    } else {
        SetBkColor(dc, kFaceColour);
        // ExtTextOutW with ETO_OPAQUE and no text only fills the rect with the background colour.
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &image, nullptr, 0, nullptr);
    }
    for (int i = 0; i < ButtonCount; ++i) {
        // Each button slot has its own divider rect, and an empty rect means no divider after that
        // button.
        const model::Rect& d = m_layout.dividers[static_cast<std::size_t>(i)];
        if (!d.isEmpty()) drawDivider(dc, toRect(d));
    }
}

void MenuWindow::drawButton(const DRAWITEMSTRUCT& item) {
    wchar_t text[512] = {};
    // Captions longer than 511 characters are cut off for drawing.
    GetWindowTextW(item.hwndItem, text, 512);
    drawPushButton(item.hDC, item.rcItem, text, m_font, buttonLook(item.itemState),
                   (item.itemState & ODS_NOACCEL) != 0);
}

void MenuWindow::showFrame(int number) {
    m_shownFrame = number;
    const RECT image = imageRect(m_layout);
    // Only the image area is repainted, without erasing, since the frame covers it entirely.
    InvalidateRect(m_window, &image, FALSE);
}

// Animation --------------------------------------------------------------------------------

void MenuWindow::ButtonAni() {
    // Frames are still arriving, so advancing could reach a frame that is not there yet; the tick
    // passes without a step.
    if (m_framesPending) return;
    const model::AnimationStep step = NextFrame();
    // A step that ends the animation stops the frame timer but can still show its final frame.
    if (step.stop) setFrameInterval(0);
    if (step.show >= 1 && step.show <= FrameCount) showFrame(step.show);
}

void MenuWindow::Timer3Timer() {
    ButtonAni();
    processEvents();
}

void MenuWindow::Timer4Timer() {
    setCaption(NextTitle());
    // RDW_FRAME with RDW_UPDATENOW repaints the caption at once, so the scrolled title shows
    // before the next step.
    RedrawWindow(m_window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    processEvents();
}

void MenuWindow::setFrameInterval(int milliseconds) {
    m_frameInterval = std::max(milliseconds, 0);
    // A negative or zero interval stops this task (due time 0); otherwise the first step falls one
    // interval from now.
    m_frameDue = m_frameInterval > 0 ? GetTickCount64() + static_cast<ULONGLONG>(m_frameInterval) : 0;
    rearmTicks();
}

void MenuWindow::setTitleInterval(int milliseconds) {
    m_titleInterval = std::max(milliseconds, 0);
    m_titleDue = m_titleInterval > 0 ? GetTickCount64() + static_cast<ULONGLONG>(m_titleInterval) : 0;
    rearmTicks();
}

void MenuWindow::rearmTicks() {
    // While tick() runs, its own steps may change the intervals; rearming then waits until tick
    // has finished and calls rearmTicks itself.
    if (m_ticking) return;  // tick() sets it when it is done
    ULONGLONG due = 0;
    for (ULONGLONG d : {m_frameDue, m_titleDue})
        if (d != 0 && (due == 0 || d < due)) due = d;
    if (due == 0) {
        KillTimer(m_window, kTickTimer);
        return;
    }
    const ULONGLONG now = GetTickCount64();
    const UINT wait =
        due > now ? static_cast<UINT>(std::min<ULONGLONG>(due - now, 0x7fffffff)) : USER_TIMER_MINIMUM;
    SetTimer(m_window, kTickTimer, std::max<UINT>(wait, USER_TIMER_MINIMUM), nullptr);
}

void MenuWindow::tick() {
    // The steps process pending events, which may bring this timer again.
    if (m_ticking) return;
    m_ticking = true;
    // The timer is killed first, since each step pumps events and the same WM_TIMER could
    // otherwise arrive inside the step.
    KillTimer(m_window, kTickTimer);
    const ULONGLONG now = GetTickCount64();
    // A step that fell behind waits one interval from now, as a message
    // loop timer does.
    auto next = [now](ULONGLONG due, int interval) {
        const ULONGLONG planned = due + static_cast<ULONGLONG>(interval);
        // Due 1000 with interval 120: at now 1050 the next step is at 1120. At now 1300 the
        // planned 1120 is already past, so it becomes 1420 rather than a burst of catch-up steps.
        return planned > now ? planned : now + static_cast<ULONGLONG>(interval);
    };
    // Each task fires at most once per tick, frames before the title.
    if (m_frameDue != 0 && now >= m_frameDue) {
        m_frameDue = next(m_frameDue, m_frameInterval);
        Timer3Timer();
    }
    if (m_titleDue != 0 && now >= m_titleDue) {
        m_titleDue = next(m_titleDue, m_titleInterval);
        Timer4Timer();
    }
    m_ticking = false;
    rearmTicks();
}

// Messages ---------------------------------------------------------------------------------

LRESULT CALLBACK MenuWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // lpCreateParams is the `this` that CreateWindowExW was given in the constructor.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<MenuWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || !self->m_window) {
        // m_window is still null while CreateWindowExW runs, so it is taken from WM_NCCREATE.
        // Messages before that, or with user data cleared by the destructor, get default handling.
        if (self && message == WM_NCCREATE) self->m_window = window;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->handleMessage(message, wParam, lParam);
}

LRESULT CALLBACK MenuWindow::buttonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEMOVE) {
        // The MenuWindow is reached through the parent's user data, as buttons carry none of their
        // own.
        auto* self = reinterpret_cast<MenuWindow*>(GetWindowLongPtrW(GetParent(button), GWLP_USERDATA));
        const int n = GetDlgCtrlID(button) - kButtonId;
        // MenBtnMouseMove: the hover sound once the first menu is on screen.
        if (self && self->MenuReady && n >= 1 && n <= model::kMaxButtons) self->SelBtn(n);
    }
    // Every message, mouse moves included, still reaches the standard button behaviour.
    return CallWindowProcW(g_buttonDefault, button, message, wParam, lParam);
}

LRESULT MenuWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(m_window, &ps);
            paint(dc);
            EndPaint(m_window, &ps);
            return 0;
        }
        case WM_DRAWITEM:
            drawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            // TRUE tells Windows the owner-drawn item was drawn.
            return TRUE;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id == static_cast<int>(kAbout1)) {
                ShowAboutWindow(m_instance, m_window, m_font);
            } else if (id > kButtonId && id <= kButtonId + model::kMaxButtons &&
                       HIWORD(wParam) == BN_CLICKED) {
                const int n = id - kButtonId;
                // Slots beyond the menu's buttons, and any click while frames are still loading,
                // are ignored.
                if (n <= ButtonCount && !m_framesPending) LaunchButton(*this, n);
            }
            return 0;
        }
        case WM_CONTEXTMENU: {
            // The screen coordinates are signed 16-bit values, so the casts keep negative
            // positions on monitors left of or above the primary one.
            POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            // An lParam of -1 means the menu was asked for from the keyboard, and it opens at the
            // client area's top-left corner.
            if (lParam == -1) {
                at = {0, 0};
                ClientToScreen(m_window, &at);
            }
            TrackPopupMenu(m_popupMenu6, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0,
                           m_window, nullptr);
            return 0;
        }
        case WM_TIMER:
            if (wParam == kTickTimer) {
                tick();
            } else if (wParam == kEndTimer) {
                // Timer2: the program ends, should the first request have
                // been lost.
                processEvents();
                endApplication();
            }
            return 0;
        case WM_GETMINMAXINFO: {
            // Windows holds a window to the screen and a few pixels more; a
            // menu taller or wider than the screen is shown whole all the
            // same, placed as the layout says.
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            const SIZE outer = outerSize();
            for (POINT* p : {&limits->ptMaxSize, &limits->ptMaxTrackSize}) {
                // The limits are only ever raised, to the size the layout needs; a smaller menu
                // keeps the system's limits.
                p->x = std::max<LONG>(p->x, outer.cx);
                p->y = std::max<LONG>(p->y, outer.cy);
            }
            return 0;
        }
        case WM_CLOSE:
            // FormClose: no sound; the program ends with its window.
            SetTimer(m_window, kEndTimer, 200, nullptr);
            endApplication();
            return 0;
        default:
            return DefWindowProcW(m_window, message, wParam, lParam);
    }
}

}  // namespace player::win32
