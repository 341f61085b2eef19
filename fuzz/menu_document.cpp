// The menu file read as a whole document, as the editor and the tools do:
// every frame kept in the document (compact, as the editor keeps them, or
// decoded, by the input's length), with the read report, from a file of its
// own. Compact frames are then decoded at a
// shown size and whole, under a budget, so that damage inside blocks is
// reached there too.
#include <algorithm>
#include <span>

#include "model/CompactFrames.h"
#include "model/Limits.h"
#include "model/MenuFormat.h"
#include "model/MenuStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto file = model::MenuFile::openMemory(std::span<const std::uint8_t>(data, size));
    model::TMenuDoc doc;
    model::MenuReadOptions options;
    options.threads = 1;
    options.compactFrames = size % 2 == 0;
    // Room for one frame at the limits and a little more.
    model::SetWholeFrameBudget(static_cast<std::size_t>(model::limits::kMaxFrameRawBytes) + (1 << 20));
    // A folder that does not exist: an external frame name never reaches a file.
    options.external.folder = "/nonexistent-lorikeet-fuzz/";
    const model::MenuReadReport report = model::ReadMenu(*file, doc, options);
    // Damage is reported exactly when the file recorded it.
    if ((report.outcome == model::MenuReadOutcome::Damaged) != file->failed()) __builtin_trap();
    if (report.outcome == model::MenuReadOutcome::Refused) return 0;
    if (doc.ButtonCount < 0 || doc.ButtonCount > model::kMaxButtons) __builtin_trap();
    if (!report.snapshot && (doc.FrameCount < 0 || doc.FrameCount > model::kMaxFrames)) __builtin_trap();
    // A menu read whole claims no size beyond the editor's ranges.
    namespace limits = model::limits;
    if (report.outcome == model::MenuReadOutcome::Read) {
        if (doc.ImageWidth > limits::kMaxImageWidth || doc.ImageHeight > limits::kMaxImageHeight ||
            doc.ButtonGap > limits::kMaxButtonGap)
            __builtin_trap();
        for (int n = 1; n <= doc.ButtonCount; ++n)
            if (doc.button(n).Height > limits::kMaxButtonHeight) __builtin_trap();
    }
    for (const auto& frame : doc.Frames) {
        if (frame.isCompact()) {
            const int w = std::min(frame.width, 64), h = std::min(frame.height, 48);
            const model::Picture shown = model::FrameAtSize(frame, w, h);
            if (!shown.empty() && (shown.width != w || shown.height != h ||
                                   shown.pixels.size() != static_cast<std::size_t>(w) * h))
                __builtin_trap();
            const model::WholeFrame whole = model::DecodeWhole(frame);
            if (whole && whole.picture.pixels.size() != static_cast<std::size_t>(frame.width) * frame.height)
                __builtin_trap();
            continue;
        }
        if (frame.pixels.size() != static_cast<std::size_t>(frame.width) * frame.height) __builtin_trap();
    }
    if (model::WholeFrameBytesInUse() != 0) __builtin_trap();
    return 0;
}
