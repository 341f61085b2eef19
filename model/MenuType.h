// The menu held in memory: TMenuDoc and its buttons, with the value tables of
// the animation modes and screen positions.
//
// Texts are 8-bit strings exactly as a menu file stores them; model/AnsiText.h
// says how they meet the screen. Buttons and frames are numbered from 1 in
// every name and message; the arrays here are 0-based (Buttons[0] is button 1).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/LargeBlocks.h"
#include "model/Limits.h"

namespace model {

constexpr int kMaxButtons = limits::kMaxButtons;
constexpr int kMaxFrames = limits::kMaxFrames;

class CompactPicture;

// A picture frame: 32-bit pixel words (blue in the lowest byte, then green,
// red, and a fourth byte carried unchanged), rows top first. Copies share
// their pixel words until one is changed (SharedPixelBuffer).
//
// A frame may instead be held compact (model/CompactFrames.h): `pixels`
// empty, width x height its full size, and `compact` its stored block or
// source file, shared by every copy. Pixels, when present, are the picture.
struct Picture {
    int width = 0;
    int height = 0;
    SharedPixelBuffer pixels;
    std::shared_ptr<const CompactPicture> compact;

    bool empty() const { return width <= 0 || height <= 0; }
    // Held compact: no pixels here, but a form to decode them from.
    bool isCompact() const { return pixels.empty() && compact != nullptr; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // Equal pictures show the same pixels. Pictures sharing their pixels or
    // their compact form are equal at once; otherwise a compact one is
    // decoded to compare (model/CompactFrames.cpp).
    bool operator==(const Picture& other) const;
};

struct TMenuButton {
    std::string Caption;
    std::string Command;
    std::string CommandArgs;
    std::int32_t MinimiseMenu = 0;
    std::int32_t ExitMenu = 0;
    std::int32_t MaximiseWindow = 0;
    std::int32_t NeedsViewer = 0;
    std::string ViewerName;
    std::string ViewerVersion;
    std::int32_t ViewerOrAbove = 0;
    std::int32_t Height = 24;
    std::int32_t DividerAfter = 0;

    bool operator==(const TMenuButton&) const = default;
};

enum AnimationModeValue : int {
    DoNotAnimate = 0,
    RandomFrames = 1,
    ScrollUpOnce = 2,
    ScrollUpContinuously = 3,
    CycleUpDownOnce = 4,
    CycleUpDownContinuously = 5,
};

constexpr int kAnimationModeCount = 6;
constexpr int kPositionCount = 11;

// The editor's drop-down texts, by value.
extern const std::array<const char*, kAnimationModeCount> AnimationModeTexts;
// The position radio buttons' hints, by value.
extern const std::array<const char*, kPositionCount> PositionTexts;

constexpr const char* kNewMenuTitle = "Disc Menu";
constexpr const char* kNewMenuButtonCaption = "&Close Menu";
constexpr int kDefaultButtonHeight = 24;
constexpr int kDefaultImageWidth = 270;
constexpr int kDefaultImageHeight = 220;
constexpr int kDefaultFrameDelay = 20;

struct TMenuDoc {
    std::string Title = kNewMenuTitle;
    std::int32_t AnimateTitle = 0;
    std::int32_t ButtonGap = 0;
    std::int32_t ImageWidth = kDefaultImageWidth;
    std::int32_t ImageHeight = kDefaultImageHeight;
    std::int32_t LockAspect = 1;
    std::int32_t AnimationMode = DoNotAnimate;
    std::int32_t FrameDelay = kDefaultFrameDelay;
    std::int32_t Position = 0;
    std::string ExpiryYear, ExpiryMonth, ExpiryDay;
    std::string ExpiryMessage;
    std::int32_t ButtonCount = 1;
    std::array<TMenuButton, kMaxButtons> Buttons{};
    std::int32_t FrameCount = 0;
    std::array<Picture, kMaxFrames> Frames{};
    std::array<std::string, kMaxFrames> FrameSources{};

    TMenuButton& button(int n) { return Buttons[static_cast<std::size_t>(n - 1)]; }
    const TMenuButton& button(int n) const { return Buttons[static_cast<std::size_t>(n - 1)]; }
};

// The one button of a new menu: "&Close Menu", an exit button.
TMenuButton NewMenuButton(int defaultHeight);

// A new menu: one exit button, the title "Disc Menu", a 270 x 220 image size
// and one blank frame of that size. The settings the editor keeps from its
// palettes are taken from `keep`.
TMenuDoc NewMenuDoc(int defaultHeight, const TMenuDoc& keep = TMenuDoc{});

// A button added by "Add New Button": "Button n", every flag off.
TMenuButton AddedButton(int number, int defaultHeight);

// Copies every field of a button (MenuButtonFields).
void CopyMenuButton(const TMenuButton& source, TMenuButton& destination);

// Whether a flag counts as on: nonzero, or exactly 1 where a test names 1.
inline bool FlagOn(std::int32_t flag) {
    return flag != 0;
}
inline bool FlagIsOne(std::int32_t flag) {
    return flag == 1;
}

// An exit button: no command, "Exit menu" on.
inline bool IsExitButton(const TMenuButton& b) {
    return b.Command.empty() && FlagOn(b.ExitMenu);
}

}  // namespace model
