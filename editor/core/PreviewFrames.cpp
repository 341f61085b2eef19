/*
 * Keeps one screen image per frame slot: image() returns the stored one while the size and picture
 * are unchanged and rebuilds it otherwise, and prune() drops entries for slots past the frame
 * count or holding another picture.
 */
#include "editor/core/PreviewFrames.h"

#include "gui/Frames.h"
#include "model/CompactFrames.h"

namespace editor {

namespace {

// Compact pictures match only on equal compact blocks, a compact picture never matches a decoded
// one, and decoded pictures match only when they share pixel storage, so a copy with equal pixels
// counts as different.
bool sameFrame(const model::Picture& kept, const model::Picture& frame) {
    if (kept.width != frame.width || kept.height != frame.height) return false;
    if (kept.isCompact() || frame.isCompact())
        return kept.isCompact() && frame.isCompact() && kept.compact == frame.compact;
    return kept.pixels.sharesWith(frame.pixels);
}

}  // namespace

QImage PreviewFrames::image(const model::TMenuDoc& doc, int index, QSize size) {
    if (index < 0 || index >= model::kMaxFrames) return {};
    const model::Picture& frame = doc.Frames[static_cast<std::size_t>(index)];
    if (frame.empty() || size.isEmpty()) return {};
    Entry& entry = m_entries[static_cast<std::size_t>(index)];
    if (entry.size != size || !sameFrame(entry.source, frame)) {
        entry = {};
        // Decoded at the shown size from the frame's compact form.
        entry.image = gui::frameImage(model::FrameAtSize(frame, size.width(), size.height()));
        entry.source = frame;
        entry.size = size;
    }
    return entry.image;
}

void PreviewFrames::prune(const model::TMenuDoc& doc) {
    for (std::size_t k = 0; k < m_entries.size(); ++k) {
        Entry& entry = m_entries[k];
        if (entry.image.isNull()) continue;
        if (static_cast<int>(k) >= doc.FrameCount || !sameFrame(entry.source, doc.Frames[k])) entry = {};
    }
}

}  // namespace editor
