// The player's decisions as plain functions: where every control of a menu
// goes, where the window is placed, whether the expiry notice is due, one
// step of the frame animation and of the title scrolling, which sound file
// replaces a built-in sound, and how "err.txt" sets the message switches.
// The window (player/frmMenu.h) only applies what these return.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/MenuType.h"

namespace player {

// Layout ------------------------------------------------------------------

struct MenuLayout {
    QRect panel;                                     // Panel1, in the window
    QRect image;                                     // Image1, inside Panel1
    std::array<QRect, model::kMaxButtons> buttons;   // empty rect: hidden
    std::array<QRect, model::kMaxButtons> dividers;  // empty rect: hidden
    QSize client;
};

// The picture of `firstFrame`'s size in a lowered panel, then the buttons in
// a column, each followed by the gap and, when its DividerAfter is exactly 1,
// a divider line. Buttons past `buttons.size()` are hidden.
MenuLayout layoutMenu(QSize firstFrame, std::span<const model::TMenuButton> buttons, int buttonGap);

// Window placement ----------------------------------------------------------

// The top-left corner for a Position value (0 to 10, any other as 0) of a
// window of outer size `outer` on a screen of `screen`, after the corrections
// that pull it back onto the screen (left and top first, so a window larger
// than the screen may end with a negative left or top).
QPoint placeWindow(int position, QSize screen, QSize outer);

// Expiry --------------------------------------------------------------------

struct CalendarDate {
    int year = 0, month = 0, day = 0;
};

// Whether the expiry notice is shown: a year above 0, a message, and today
// later than the expiry date. Texts that are not integers count as 0.
bool expiryNoticeDue(const std::string& year, const std::string& month, const std::string& day,
                     const std::string& message, CalendarDate today);

// Frame animation --------------------------------------------------------------

struct AnimationState {
    int frameIndex = 0;
    bool backward = false;
};

struct AnimationStep {
    int show = 0;       // frame to show, 1 to frameCount; 0: leave the picture
    bool stop = false;  // stop the animation timer
};

// One tick of the animation. `random` is a real in [0, 1), used by mode 1.
// Nothing outside 1 to frameCount is ever shown: with fewer than two frames,
// or a mode outside 0 to 5, the timer stops at once and the picture stays.
AnimationStep animationStep(AnimationState& state, int mode, int frameCount, double random);

// Title scrolling ------------------------------------------------------------

struct TitleScrollState {
    std::string text;  // the title and five spaces; empty until the first tick
    int pos = 0;
};

// One tick: the text the caption and the taskbar show. `title` is UTF-8;
// positions count its characters.
std::string titleScrollStep(TitleScrollState& state, const std::string& title);

// Sounds -----------------------------------------------------------------------

enum class SoundEvent { Start, Select, Click, Change, Exit, NoAction };

// The sound files beside the player that replace a built-in sound, in the
// order they are tried. `menu` is the open menu's package name (for Select and
// Click) or the menu just opened (for Change); `button` is 1 to 20.
std::vector<std::string> soundCandidates(SoundEvent event, const std::string& menu, int button);

// For the start, select and exit sounds any directory entry of the name
// counts; for the others only an ordinary file (not hidden, not a folder).
bool soundFileCounts(SoundEvent event, const std::string& folder, const std::string& name);

// The first candidate that counts, as a full path; nullopt: the built-in one.
std::optional<std::string> chooseSoundFile(SoundEvent event, const std::string& folder,
                                           const std::string& menu, int button);

// Files beside the player ---------------------------------------------------------

// The entry of `folder` (ending in "/") called `name`: the exact name if it
// exists, else the first entry that matches without regard to letter case,
// as files on a disc are found on Windows. Empty when there is none.
std::string findInFolder(const std::string& folder, const std::string& name);

// The icon file that goes with a program file: its name with the extension
// replaced by ".ico" ("Autorun.exe" gives "Autorun.ico").
std::string iconFileName(const std::string& programFileName);

// Message switches ("err.txt") ----------------------------------------------------

struct MessageSwitches {
    bool showNotFound = true;
    bool showNoViewer = true;
    int badLine = 0;       // 0: all three lines read
    bool missing = false;  // the bad line is missing, rather than not a boolean
};

// A boolean as the file holds it: a number (0 is off, any other on) or
// "true" / "false" in any letter case; surrounding spaces are allowed.
std::optional<bool> readBoolean(const std::string& text);

// Reads the three lines; a missing or unreadable line keeps the default of
// its switch and of every switch after it, and is reported in badLine.
MessageSwitches parseMessageSwitches(const std::string& content);

// The message that names the file and the line for a damaged "err.txt".
std::string messageSwitchesError(const std::string& path, const MessageSwitches& switches);

}  // namespace player
