// How a menu behaves on screen, as plain functions that the player and the
// editor's preview share: where every control goes, where the window is
// placed, whether the expiry notice is due, one step of the frame animation
// and of the title scrolling, which sound file replaces a built-in sound, and
// how files beside the program are found. The windows only apply what these
// return; geometry is in small value types of our own, so no toolkit is needed.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/MenuType.h"

namespace model {

// Geometry -----------------------------------------------------------------

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool isEmpty() const { return width <= 0 || height <= 0; }
    int bottom() const { return y + height; }  // one past the last row
    bool operator==(const Rect&) const = default;
};

// Layout ------------------------------------------------------------------

struct MenuLayout {
    Rect panel;                              // Panel1, in the window
    Rect image;                              // Image1, inside Panel1
    std::array<Rect, kMaxButtons> buttons;   // empty rect: hidden
    std::array<Rect, kMaxButtons> dividers;  // empty rect: hidden
    Size client;
};

// Where the player and the editor's preview differ. The player shows frame 1
// as stored and starts the buttons 2 pixels below the picture's panel; the
// preview stretches frame 1 to the menu's image size and leaves 4 pixels.
struct LayoutOptions {
    std::optional<Size> stretchTo;  // the picture's size; none: frame 1's own
    int buttonsBelowPanel = 2;

    static LayoutOptions player() { return {}; }
    static LayoutOptions preview(Size imageSize) { return {imageSize, 4}; }
};

// The size a picture is shown at: its own, or, when it is larger than the
// largest image a menu has (a damaged menu, a large external picture), the
// largest within it that keeps its proportions. {0, 0} for a picture of no size.
Size shownPictureSize(Size picture);

// The picture in a lowered panel, then the buttons in a column, each followed
// by the gap and, when its DividerAfter is exactly 1, a divider line. Buttons
// past `buttons.size()` are hidden. Negative sizes count as 0, and heights and
// the gap are held to the limits a menu can hold.
MenuLayout layoutMenu(Size firstFrame, std::span<const TMenuButton> buttons, int buttonGap,
                      const LayoutOptions& options = LayoutOptions::player());

// Window placement ----------------------------------------------------------

// The top-left corner for a Position value (0 to 10, any other as 0) of a
// window of outer size `outer` on a screen of `screen`, after the corrections
// that pull it back onto the screen (left and top first, so a window larger
// than the screen may end with a negative left or top).
Point placeWindow(int position, Size screen, Size outer);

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

// One tick: the text the caption and the taskbar show. `title` is UTF-8,
// read only on the first tick (cut as ShownText cuts it); positions count
// its characters.
std::string titleScrollStep(TitleScrollState& state, const std::string& title);

// Sounds -----------------------------------------------------------------------

// The player's sounds. All but NoAction have a built-in sound.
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

// Files beside the program ---------------------------------------------------------

// The entry of `folder` (ending in "/", or empty for the current folder)
// called `name`: the exact name if it exists, else the first entry that
// matches without regard to letter case, as files on a disc are found on
// Windows. Returns the folder followed by the entry's real name; empty when
// there is none.
std::string findInFolder(const std::string& folder, const std::string& name);

// The icon file that goes with a program file: its name with the extension
// replaced by ".ico" ("Autorun.exe" gives "Autorun.ico").
std::string iconFileName(const std::string& programFileName);

// Numbered controls -----------------------------------------------------------------

// The number a control of a numbered group carries in the last three
// characters of its name ("WinBtn007", "Option1000", "imgPalBtn001" give 7,
// 0 and 1); -1 when they are not three digits.
int controlNumber(std::string_view name);

}  // namespace model
