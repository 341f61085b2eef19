// The menu file read the player's way: frames checked on worker threads and
// handed over one by one compact, as the player does, each then decoded at
// the size a window shows it (frame 1) or a small one, external frames asked
// of a loader; then the values read go through the decisions the player and
// the editor's preview share: layout (both ways), placement, expiry,
// animation, title scrolling and the texts shown.
#include <algorithm>
#include <optional>
#include <span>

#include "fuzz/FuzzSupport.h"
#include "model/AnsiText.h"
#include "model/CompactFrames.h"
#include "model/Limits.h"
#include "model/MenuBehaviour.h"
#include "model/MenuFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto stream = fuzzing::openInput(data, size);
    model::TMenuDoc doc;
    model::MenuReadOptions options;
    options.threads = 2;
    options.compactFrames = true;
    model::SetWholeFrameBudget(static_cast<std::size_t>(model::limits::kMaxFrameRawBytes) + (1 << 20));
    options.external.load = [](const std::string&) -> std::optional<model::Picture> { return std::nullopt; };
    model::Size firstFrame;
    options.frameSink = [&](int number, model::Picture&& picture, bool missing) {
        if (number < 1 || number > model::kMaxFrames) __builtin_trap();
        if (!missing && !picture.isCompact() &&
            picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
            __builtin_trap();
        if (number == 1) firstFrame = {picture.width, picture.height};
        // The shown size is at most the largest image size.
        const int w = number == 1 ? std::min(picture.width, model::limits::kMaxImageWidth) : 16;
        const int h = number == 1 ? std::min(picture.height, model::limits::kMaxImageHeight) : 12;
        const model::Picture shown = model::FrameAtSize(picture, w, h);
        if (!shown.empty() && shown.pixels.size() != static_cast<std::size_t>(w) * h) __builtin_trap();
    };
    if (!model::MenuAccepted(model::ReadMenu(*stream, doc, options))) return 0;

    const int buttons = std::clamp(doc.ButtonCount, 0, model::kMaxButtons);
    const int frames = std::clamp(doc.FrameCount, 0, model::kMaxFrames);
    const std::span<const model::TMenuButton> shown(doc.Buttons.data(), static_cast<std::size_t>(buttons));
    const auto layout = model::layoutMenu(firstFrame, shown, doc.ButtonGap);
    const auto preview = model::layoutMenu(firstFrame, shown, doc.ButtonGap,
                                           model::LayoutOptions::preview({doc.ImageWidth, doc.ImageHeight}));
    // Whatever the file claims, a window is no larger than the editor's
    // largest picture above twenty of its largest buttons, gaps and dividers.
    namespace limits = model::limits;
    constexpr int kMostWidth = limits::kMaxImageWidth + 8;
    constexpr int kMostHeight = limits::kMaxImageHeight + 8 + limits::kMaxButtonGap +
                                model::kMaxButtons * (limits::kMaxButtonHeight + limits::kMaxButtonGap + 7) +
                                2;
    for (const auto& l : {layout, preview})
        if (l.client.width < 0 || l.client.height < l.panel.bottom() || l.client.width > kMostWidth ||
            l.client.height > kMostHeight)
            __builtin_trap();
    model::placeWindow(doc.Position, {1024, 768}, {layout.client.width + 8, layout.client.height + 30});
    model::expiryNoticeDue(doc.ExpiryYear, doc.ExpiryMonth, doc.ExpiryDay, doc.ExpiryMessage, {2026, 12, 13});
    model::AnimationState animation;
    for (int tick = 0; tick < 2 * frames + 3; ++tick) {
        const auto step = model::animationStep(animation, doc.AnimationMode, frames, (tick % 7) / 7.0);
        if (step.show < 0 || step.show > frames) __builtin_trap();
        if (step.stop) break;
    }
    model::TitleScrollState scroll;
    // What a window shows of a text is cut, however long the text.
    constexpr std::size_t kMostShown = 4 * model::kMaxShownCharacters + 3;
    for (int tick = 0; tick < 3; ++tick)
        if (model::titleScrollStep(scroll, doc.Title).size() > 2 * (kMostShown + 5)) __builtin_trap();
    const auto checkShown = [](const std::string& text) {
        if (model::ShownText(model::AnsiToUtf8(text)).size() > kMostShown) __builtin_trap();
    };
    checkShown(doc.Title);
    checkShown(doc.ExpiryMessage);
    for (int n = 0; n < buttons; ++n) checkShown(doc.Buttons[static_cast<std::size_t>(n)].Caption);
    return 0;
}
