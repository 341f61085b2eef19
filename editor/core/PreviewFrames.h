// Screen images of the menu's frames at the size the preview shows them,
// each made once per picture and size: redraws and the animation then draw
// a ready image instead of decoding and scaling a camera-sized picture
// every time. Compact frames are decoded at the shown size (at most the
// largest image size a menu has), never whole. An entry keeps a share of the
// picture it was made from, so a frame given new pixels is never taken for
// the old one.
#pragma once

#include <QImage>
#include <QSize>
#include <array>

#include "model/MenuType.h"

namespace editor {

class PreviewFrames {
public:
    // Frame `index` (0-based) of `doc` at `size`, scaled as a stretched draw
    // shows it (nearest pixel); a null image for an empty frame.
    QImage image(const model::TMenuDoc& doc, int index, QSize size);
    // Forgets entries whose frame is gone or holds other pixels now, so that
    // no replaced picture is kept alive here.
    void prune(const model::TMenuDoc& doc);

private:
    struct Entry {
        model::Picture source;  // shares the frame's pixels
        QSize size;
        QImage image;
    };
    std::array<Entry, model::kMaxFrames> m_entries{};
};

}  // namespace editor
