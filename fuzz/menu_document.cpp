// The menu file read as a whole document, as the editor and the tools do:
// every frame kept in the document, with the read report.
#include "fuzz/FuzzSupport.h"
#include "model/MenuFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::openInput(data, size);
    model::TMenuDoc doc;
    model::MenuReadOptions options;
    options.threads = 1;
    model::MenuReadReport report;
    if (model::ReadMenu(doc, options, &report)) {
        if (doc.ButtonCount < 0 || doc.ButtonCount > model::kMaxButtons) __builtin_trap();
        if (!report.snapshot && (doc.FrameCount < 0 || doc.FrameCount > model::kMaxFrames)) __builtin_trap();
        for (const auto& frame : doc.Frames)
            if (frame.pixels.size() != static_cast<std::size_t>(frame.width) * frame.height) __builtin_trap();
    }
    model::CloseMenuStream();
    return 0;
}
