/*
 * Defines the display texts for animation modes and screen positions, indexed by their stored
 * values, and builds new menus and buttons. NewMenuDoc starts from a default TMenuDoc and carries
 * over only the palette settings from keep. CopyMenuButton copies a button field by field through
 * the MenuButtonFields table.
 */
#include "model/MenuType.h"

#include "model/MenuFields.h"

namespace model {

const std::array<const char*, kAnimationModeCount> AnimationModeTexts = {
    "Do Not Animate Images",  "Random Frames",          "Scroll Up Once",
    "Scroll Up Continuously", "Cycle Up and Down Once", "Cycle Up and Down Continuously",
};

const std::array<const char*, kPositionCount> PositionTexts = {
    "Middle of Screen",    "Top Left Corner",   "Top Right Corner",   "Bottom Left Corner",
    "Bottom Right Corner", "Middle Top Left",   "Middle Top Right",   "Middle Bottom Left",
    "Middle Bottom Right", "Upper Middle Left", "Upper Middle Right",
};

TMenuButton NewMenuButton(int defaultHeight) {
    TMenuButton b;
    b.Caption = kNewMenuButtonCaption;
    // -1 is nonzero, so FlagOn counts it as on, and IsExitButton holds for this button, which has
    // no command.
    b.ExitMenu = -1;
    b.Height = defaultHeight;
    return b;
}

TMenuDoc NewMenuDoc(int defaultHeight, const TMenuDoc& keep) {
    TMenuDoc doc;
    doc.AnimateTitle = keep.AnimateTitle;
    doc.LockAspect = keep.LockAspect;
    doc.AnimationMode = keep.AnimationMode;
    doc.FrameDelay = keep.FrameDelay;
    doc.Position = keep.Position;
    doc.ExpiryYear = keep.ExpiryYear;
    doc.ExpiryMonth = keep.ExpiryMonth;
    doc.ExpiryDay = keep.ExpiryDay;
    doc.ExpiryMessage = keep.ExpiryMessage;
    // Title, button gap and image size come from the defaults, not from keep.
    doc.ButtonCount = 1;
    doc.Buttons[0] = NewMenuButton(defaultHeight);
    doc.FrameCount = 1;
    doc.Frames[0].width = kDefaultImageWidth;
    doc.Frames[0].height = kDefaultImageHeight;
    // 270 x 220 gives 59,400 pixel words, each 0.
    doc.Frames[0].pixels.assign(static_cast<std::size_t>(kDefaultImageWidth) * kDefaultImageHeight, 0);
    return doc;
}

TMenuButton AddedButton(int number, int defaultHeight) {
    TMenuButton b;
    // ExitMenu keeps its default of 0, so unlike NewMenuButton this is not an exit button.
    b.Caption = "Button " + std::to_string(number);
    b.Height = defaultHeight;
    return b;
}

void CopyMenuButton(const TMenuButton& source, TMenuButton& destination) {
    for (const auto& field : MenuButtonFields) CopyField(field, source, destination);
}

}  // namespace model
