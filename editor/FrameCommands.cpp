/*
 * Places and scales frame thumbnails, keeps a width and height in proportion, and edits the menu's
 * frame list. thumbnailPlacement centres a frame in a box and shrinks it, keeping its proportions,
 * only when it reaches the box's width or height; thumbnailImage paints that over a background.
 * DeleteFrame, SwapFrames and InsertFrame move Frames and FrameSources in step by 1-based frame
 * numbers, and the first and last also update CurrentFrame.
 */
#include "editor/FrameCommands.h"

#include <QPainter>
#include <algorithm>
#include <utility>

#include "gui/Frames.h"
#include "model/FrameScaling.h"

namespace editor {

// Example: 1600 x 900 in a 200 x 150 box: 900/150 = 6 is under 1600/200 = 8, so it is shown 200 x
// 112 at (0, 19). A frame smaller in both directions keeps its size.
QRect thumbnailPlacement(QSize frame, QSize area) {
    if (frame.width() <= 0 || frame.height() <= 0) return {};
    QSize shown = frame;
    if (frame.width() >= area.width() || frame.height() >= area.height()) {
        const double fw = frame.width(), fh = frame.height();
        const double aw = area.width(), ah = area.height();
        if (fh / ah >= fw / aw)
            shown = QSize(static_cast<int>(ah / fh * fw), area.height());
        else
            shown = QSize(area.width(), static_cast<int>(aw / fw * fh));
    }
    return {(area.width() - shown.width()) / 2, (area.height() - shown.height()) / 2, shown.width(),
            shown.height()};
}

// A frame with no area gives an empty placement and only the background.
QImage thumbnailImage(const model::Picture& frame, QSize box, QColor background) {
    QImage picture(box, QImage::Format_RGB32);
    picture.fill(background);
    const QRect place = thumbnailPlacement(QSize(frame.width, frame.height), box);
    if (!place.isEmpty()) {
        QPainter painter(&picture);
        painter.drawImage(place.topLeft(),
                          gui::frameImage(model::ScaleFrame(frame, place.width(), place.height(), true)));
    }
    return picture;
}

// Example: width 400 against 800 x 600 gives 300, truncated toward zero; a reference size with no
// area gives nullopt.
std::optional<int> followHeight(int width, int w1, int h1) {
    if (w1 <= 0 || h1 <= 0) return std::nullopt;
    return static_cast<int>(static_cast<double>(width) * h1 / w1);
}

std::optional<int> followWidth(int height, int w1, int h1) {
    if (w1 <= 0 || h1 <= 0) return std::nullopt;
    return static_cast<int>(static_cast<double>(height) * w1 / h1);
}

// The last remaining frame is never deleted. Example: with 5 frames and frame 3 current, frames 4
// and 5 move to 3 and 4, slot 5 is emptied and frame 3 stays current; deleting frame 5 of 5 makes
// frame 4 current.
bool DeleteFrame(EditorDocument& document) {
    model::TMenuDoc& doc = document.doc;
    if (doc.FrameCount <= 1) return false;
    const int current = std::clamp(document.CurrentFrame, 1, doc.FrameCount);
    for (int k = current; k < doc.FrameCount; ++k) {
        doc.Frames[static_cast<std::size_t>(k - 1)] = std::move(doc.Frames[static_cast<std::size_t>(k)]);
        doc.FrameSources[static_cast<std::size_t>(k - 1)] =
            std::move(doc.FrameSources[static_cast<std::size_t>(k)]);
    }
    doc.Frames[static_cast<std::size_t>(doc.FrameCount - 1)] = {};
    doc.FrameSources[static_cast<std::size_t>(doc.FrameCount - 1)].clear();
    --doc.FrameCount;
    document.CurrentFrame = std::min(current, doc.FrameCount);
    return true;
}

// Nothing is checked: both numbers must be between 1 and FrameCount.
void SwapFrames(model::TMenuDoc& doc, int a, int b) {
    std::swap(doc.Frames[static_cast<std::size_t>(a - 1)], doc.Frames[static_cast<std::size_t>(b - 1)]);
    std::swap(doc.FrameSources[static_cast<std::size_t>(a - 1)],
              doc.FrameSources[static_cast<std::size_t>(b - 1)]);
}

// The frame goes after the current one: with frame 2 of 4 current, frames 3 and 4 move up, the
// picture becomes frame 3 and is made current; a CurrentFrame of 0 inserts at the front. Refused
// at kMaxFrames.
bool InsertFrame(EditorDocument& document, model::Picture picture, std::string source) {
    model::TMenuDoc& doc = document.doc;
    if (doc.FrameCount >= model::kMaxFrames) return false;
    const int at = std::clamp(document.CurrentFrame, 0, doc.FrameCount);  // new frame's 0-based slot
    for (int k = doc.FrameCount; k > at; --k) {
        doc.Frames[static_cast<std::size_t>(k)] = std::move(doc.Frames[static_cast<std::size_t>(k - 1)]);
        doc.FrameSources[static_cast<std::size_t>(k)] =
            std::move(doc.FrameSources[static_cast<std::size_t>(k - 1)]);
    }
    doc.Frames[static_cast<std::size_t>(at)] = std::move(picture);
    doc.FrameSources[static_cast<std::size_t>(at)] = std::move(source);
    ++doc.FrameCount;
    document.CurrentFrame = at + 1;
    return true;
}

}  // namespace editor
