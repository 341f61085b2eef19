// The menu file read the player's way: frames handed over one by one as they
// are decoded (on worker threads, as the player does), external frames asked
// of a loader; then the values read go through the player's own decisions:
// layout, placement, expiry, animation, title scrolling and the texts shown.
#include <optional>
#include <span>

#include "fuzz/FuzzSupport.h"
#include "model/AnsiText.h"
#include "model/MenuFormat.h"
#include "player/MenuLogic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::openInput(data, size);
    model::TMenuDoc doc;
    model::MenuReadOptions options;
    options.threads = 2;
    options.external.load = [](const std::string&) -> std::optional<model::Picture> { return std::nullopt; };
    QSize firstFrame;
    options.frameSink = [&](int number, model::Picture&& picture, bool missing) {
        if (number < 1 || number > model::kMaxFrames) __builtin_trap();
        if (!missing && picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
            __builtin_trap();
        if (number == 1) firstFrame = QSize(picture.width, picture.height);
    };
    const bool read = model::ReadMenu(doc, options);
    model::CloseMenuStream();
    if (!read) return 0;

    const int buttons = std::clamp(doc.ButtonCount, 0, model::kMaxButtons);
    const int frames = std::clamp(doc.FrameCount, 0, model::kMaxFrames);
    const auto layout = player::layoutMenu(
        firstFrame,
        std::span<const model::TMenuButton>(doc.Buttons.data(), static_cast<std::size_t>(buttons)),
        doc.ButtonGap);
    player::placeWindow(doc.Position, QSize(1024, 768), layout.client + QSize(8, 30));
    player::expiryNoticeDue(doc.ExpiryYear, doc.ExpiryMonth, doc.ExpiryDay, doc.ExpiryMessage,
                            {2026, 12, 13});
    player::AnimationState animation;
    for (int tick = 0; tick < 2 * frames + 3; ++tick) {
        const auto step = player::animationStep(animation, doc.AnimationMode, frames, (tick % 7) / 7.0);
        if (step.show < 0 || step.show > frames) __builtin_trap();
        if (step.stop) break;
    }
    player::TitleScrollState scroll;
    for (int tick = 0; tick < 3; ++tick) player::titleScrollStep(scroll, doc.Title);
    model::AnsiToUtf8(doc.Title);
    model::AnsiToUtf8(doc.ExpiryMessage);
    for (int n = 0; n < buttons; ++n) model::AnsiToUtf8(doc.Buttons[static_cast<std::size_t>(n)].Caption);
    return 0;
}
