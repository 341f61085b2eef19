/*
 * Computes what the menu windows show and do as pure results that callers apply. Layout, window
 * placement and picture fitting all clamp what a menu file claims to the editor's limits.
 * Animation and title scrolling each advance a small state object that the caller keeps between
 * timer ticks and passes back on every call. Sound lookup runs chooseSoundFile through
 * soundCandidates, then soundFileCounts, then findInFolder, and findInFolder matches names without
 * regard to ASCII case.
 */
#include "model/MenuBehaviour.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "model/AnsiText.h"
#include "model/CorvexUtils.h"
#include "model/Limits.h"
#include "platform/AsciiText.h"
#include "platform/FilePaths.h"

namespace model {

namespace {

using limits::kMaxButtonGap;
using limits::kMaxButtonHeight;

// Folds only ASCII letters, so names that differ only in other characters' case do not match.
std::string lower(std::string text) {
    return platform::asciiLower(std::move(text));
}

}  // namespace

Size shownPictureSize(Size picture) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    constexpr int kWidest = limits::kMaxImageWidth, kTallest = limits::kMaxImageHeight;
    if (picture.width <= kWidest && picture.height <= kTallest) return picture;
    // For a 1600 by 600 picture, fit = min(0.5, 1.0) = 0.5, which gives 800 by 300.
    const double fit = std::min(double(kWidest) / picture.width, double(kTallest) / picture.height);
    // The floor of 1 keeps a very thin picture visible: 10000 by 1 would otherwise shrink to 800
    // by 0.
    return {std::max(1, static_cast<int>(picture.width * fit)),
            std::max(1, static_cast<int>(picture.height * fit))};
}

MenuLayout layoutMenu(Size firstFrame, std::span<const TMenuButton> buttons, int buttonGap,
                      const LayoutOptions& options) {
    // Each button and divider left at its default empty Rect stays hidden.
    MenuLayout l;
    const Size picture = options.stretchTo.value_or(firstFrame);
    // A picture is shown no larger than the editor's largest image size, so
    // that a frame a damaged file made larger never sizes the window.
    const int w = std::clamp(picture.width, 0, limits::kMaxImageWidth);
    const int h = std::clamp(picture.height, 0, limits::kMaxImageHeight);
    const int gap = std::clamp(buttonGap, 0, kMaxButtonGap);
    // For a 400 by 300 picture the panel is {2, 2, 404, 304}, so the player's buttons start at y =
    // 308.
    l.panel = {2, 2, w + 4, h + 4};
    l.image = {2, 2, w, h};
    int bottom = l.panel.bottom();
    int y = bottom + std::clamp(options.buttonsBelowPanel, 0, kMaxButtonGap);
    // Capping the count keeps the index inside the fixed button and divider arrays.
    const std::size_t count = std::min<std::size_t>(buttons.size(), kMaxButtons);
    for (std::size_t i = 0; i < count; ++i) {
        const TMenuButton& b = buttons[i];
        const int height = std::clamp(b.Height, 0, kMaxButtonHeight);
        // Continuing the example, a button of height 25 sits at {2, 308, 404, 25}, and the next
        // button starts at 308 + 25 + gap.
        l.buttons[i] = {2, y, w + 4, height};
        bottom = std::max(bottom, y + height);
        y += height + gap;
        if (FlagIsOne(b.DividerAfter)) {
            // A divider sits 3 pixels below the gap, is 4 pixels tall, and is followed by a
            // further 4 pixels before the next button.
            y += 3;
            l.dividers[i] = {4, y, w, 4};
            bottom = std::max(bottom, y + 4);
            y += 4;
        }
    }
    // The client area reaches 2 pixels below the lowest button or divider, or below the panel when
    // there are no buttons.
    l.client = {w + 8, bottom + 2};
    return l;
}

Point placeWindow(int position, Size screen, Size outer) {
    const int sw = screen.width, sh = screen.height;
    const int w = outer.width, h = outer.height;
    int left, top;
    switch (position) {
        case 1:
            left = 0, top = 0;
            break;
        case 2:
            left = sw - w, top = 0;
            break;
        case 3:
            left = 0, top = sh - h;
            break;
        case 4:
            left = sw - w, top = sh - h;
            break;
        case 5:
            // Cases 5 to 8 centre the window in one quarter of the screen: 400 by 300 on 1920 by
            // 1080 gives (280, 120) for the top-left quarter.
            left = (sw / 2 - w) / 2, top = (sh / 2 - h) / 2;
            break;
        case 6:
            left = sw / 2 + (sw / 2 - w) / 2, top = (sh / 2 - h) / 2;
            break;
        case 7:
            left = (sw / 2 - w) / 2, top = sh / 2 + (sh / 2 - h) / 2;
            break;
        case 8:
            left = sw / 2 + (sw / 2 - w) / 2, top = sh / 2 + (sh / 2 - h) / 2;
            break;
        case 9:
            left = (sw - w) / 3, top = (sh / 2 - h) / 2;
            break;
        case 10:
            // The quotient is truncated: (1920 - 400) / 1.66 is 915.66, which gives 915.
            left = static_cast<int>((sw - w) / 1.66), top = (sh / 2 - h) / 2;
            break;
        default:
            left = (sw - w) / 2, top = (sh - h) / 2;
            break;
    }
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (left + w > sw) left = sw - w;
    if (top + h > sh) top = sh - h;
    return {left, top};
}

bool expiryNoticeDue(const std::string& year, const std::string& month, const std::string& day,
                     const std::string& message, CalendarDate today) {
    // The date is compared year, then month, then day, so a notice is due only strictly after the
    // expiry day, never on it.
    const int y = IntegerValue(year), m = IntegerValue(month), d = IntegerValue(day);
    if (y <= 0 || message.empty()) return false;
    if (today.year != y) return today.year > y;
    if (today.month != m) return today.month > m;
    return today.day > d;
}

AnimationStep animationStep(AnimationState& s, int mode, int n, double random) {
    AnimationStep step;
    if (n < 2 || mode < DoNotAnimate || mode > CycleUpDownContinuously) {
        step.stop = true;
        return step;
    }
    switch (mode) {
        case DoNotAnimate:
            // The first tick shows frame 1, and the next one stops the timer.
            if (s.frameIndex == 1)
                step.stop = true;
            else
                s.frameIndex = 1;
            break;
        case RandomFrames:
            // Because random is below 1, the product stays below n + 1; for n = 5, random 0.1
            // gives 0, which is raised to frame 1.
            s.frameIndex = static_cast<int>(random * (n + 1));
            if (s.frameIndex > n) s.frameIndex = n;
            if (s.frameIndex < 1) s.frameIndex = 1;
            break;
        case ScrollUpOnce:
            if (++s.frameIndex > n) {
                s.frameIndex = n;
                step.stop = true;
            }
            break;
        case ScrollUpContinuously:
            if (++s.frameIndex > n) s.frameIndex = 1;
            break;
        default:  // the two up-and-down cycles
            // With three frames the cycle runs 1, 2, 3, 2, 1; the once mode then stops on 1, and
            // the continuous mode turns forward again at 2.
            s.frameIndex += s.backward ? -1 : 1;
            if (s.frameIndex > n) {
                s.frameIndex = n - 1;
                s.backward = true;
            }
            if (s.frameIndex < 1) {
                if (mode == CycleUpDownOnce) {
                    s.frameIndex = 1;
                    step.stop = true;
                } else {
                    s.frameIndex = 2;
                    s.backward = false;
                }
            }
            break;
    }
    // A counter carried in from elsewhere never reaches the screen out of range.
    s.frameIndex = std::clamp(s.frameIndex, 1, n);
    step.show = s.frameIndex;
    return step;
}

std::string titleScrollStep(TitleScrollState& s, const std::string& title) {
    // The five spaces added here mean the text always has at least five characters, so starts is
    // never empty below.
    if (s.text.empty()) s.text = ShownText(title) + "     ";
    // Positions count characters: a UTF-8 sequence moves as one.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.text.size(); ++i)
        if ((static_cast<unsigned char>(s.text[i]) & 0xC0) != 0x80) starts.push_back(i);
    const int length = static_cast<int>(starts.size());
    // pos cycles from 1 to length, and a fresh state with pos 0 begins at 1.
    if (++s.pos > length || s.pos < 1) s.pos = 1;
    const std::size_t from = starts[static_cast<std::size_t>(s.pos - 1)];
    const std::size_t to = s.pos < length ? starts[static_cast<std::size_t>(s.pos)] : s.text.size();
    // For "abc" at pos 1, this returns "abc" followed by "a"; at pos 2 it returns "bc" followed by
    // "ab".
    return s.text.substr(from) + s.text.substr(0, to);
}

std::vector<std::string> soundCandidates(SoundEvent event, const std::string& menu, int button) {
    // Everything from the first dot on is dropped, so "main.mnu" with button 3 on Select gives
    // "mains3.wav", "select3.wav" and "select.wav".
    const std::string m = menu.substr(0, menu.find('.'));
    const std::string n = std::to_string(button);
    switch (event) {
        case SoundEvent::Start:
            return {"start.wav"};
        case SoundEvent::Select:
            return {m + "s" + n + ".wav", "select" + n + ".wav", "select.wav"};
        case SoundEvent::Click:
            return {m + "c" + n + ".wav", "click" + n + ".wav", "click.wav"};
        case SoundEvent::Change:
            return {m + ".wav", "change.wav"};
        case SoundEvent::Exit:
            return {"exit.wav"};
        case SoundEvent::NoAction:
            return {"noaction.wav"};
    }
    return {};
}

bool soundFileCounts(SoundEvent event, const std::string& folder, const std::string& name) {
    const std::string path = findInFolder(folder, name);
    if (path.empty()) return false;
    if (event == SoundEvent::Start || event == SoundEvent::Select || event == SoundEvent::Exit) return true;
    std::error_code ec;
    const std::string entry = platform::utf8Path(platform::fsPath(path).filename());
    // A leading dot marks a hidden entry, and a failed status check counts as no file.
    return !entry.empty() && entry.front() != '.' &&
           std::filesystem::is_regular_file(platform::fsPath(path), ec);
}

std::optional<std::string> chooseSoundFile(SoundEvent event, const std::string& folder,
                                           const std::string& menu, int button) {
    for (const std::string& name : soundCandidates(event, menu, button))
        if (soundFileCounts(event, folder, name)) return findInFolder(folder, name);
    return std::nullopt;
}

std::string findInFolder(const std::string& folder, const std::string& name) {
    // A name containing '/' could reach outside the folder, so it is refused.
    if (name.empty() || name.find('/') != std::string::npos) return {};
    std::error_code ec;
    const std::filesystem::path dir = platform::fsPath(folder.empty() ? std::string(".") : folder);
    if (std::filesystem::exists(dir / platform::fsPath(name), ec)) return folder + name;
    const std::string wanted = lower(name);
    // The error code ends the scan on a failure without throwing, and the result is then empty.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = platform::utf8Path(it->path().filename());
        if (lower(entry) == wanted) return folder + entry;
    }
    return {};
}

std::string iconFileName(const std::string& programFileName) {
    const auto dot = programFileName.rfind('.');
    // Only the last dot counts: "a.b.exe" gives "a.b.ico", and a name with no dot simply has
    // ".ico" appended.
    return (dot == std::string::npos ? programFileName : programFileName.substr(0, dot)) + ".ico";
}

int controlNumber(std::string_view name) {
    if (name.size() < 3) return -1;
    int n = 0;
    // Only the final three characters are read, so "Option1000" reads "000" and gives 0.
    for (char c : name.substr(name.size() - 3)) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace model
