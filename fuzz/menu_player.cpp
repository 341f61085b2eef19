// The menu file read the player's way: frames handed over one by one as they
// are decoded (on worker threads, as the player does), external frames asked
// of a loader.
#include <optional>

#include "fuzz/FuzzSupport.h"
#include "model/MenuFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::openInput(data, size);
    model::TMenuDoc doc;
    model::MenuReadOptions options;
    options.threads = 2;
    options.external.load = [](const std::string&) -> std::optional<model::Picture> { return std::nullopt; };
    std::size_t pixels = 0;
    options.frameSink = [&](int number, model::Picture&& picture, bool missing) {
        if (number < 1 || number > model::kMaxFrames) __builtin_trap();
        if (!missing && picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
            __builtin_trap();
        pixels += picture.pixels.size();
    };
    model::ReadMenu(doc, options);
    model::CloseMenuStream();
    return 0;
}
