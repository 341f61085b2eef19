/*
 * Holds the frame functions behind the Menu Images palette and the image size bars: placing and
 * drawing thumbnails, aspect arithmetic for the size bars, notes about pictures read smaller or
 * shown stretched, and deleting, swapping and inserting frames. Every frame edit moves a slot of
 * Frames and the same slot of FrameSources together, so a picture and its source name never part.
 * HeldAsSource swaps a loaded picture for one held as its file plus a compact fallback copy, and
 * BlankPicture draws the placeholder a new menu starts with.
 */
#include "editor/core/FrameCommands.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "editor/core/EditorCommands.h"
#include "gui/Frames.h"
#include "gui/pictures/QtPictureReader.h"
#include "model/CompactFrames.h"
#include "model/FrameScaling.h"
#include "model/Limits.h"
#include "model/UBmpArray.h"

namespace editor {

// Scaling starts once either side reaches the area's, so a frame exactly as wide as the area goes
// through it too. Example: frame 400 x 200 in area 100 x 100 gives 2 >= 4 false, so width leads:
// 100 x 50, placed at (0, 25).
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

// The frame is scaled to the placement size before it becomes an image; a frame with no size
// leaves just the background.
QImage thumbnailImage(const model::Picture& frame, QSize box, QColor background) {
    QImage picture(box, QImage::Format_RGB32);
    picture.fill(background);
    const QRect place = thumbnailPlacement(QSize(frame.width, frame.height), box);
    if (!place.isEmpty()) {
        QPainter painter(&picture);
        painter.drawImage(place.topLeft(),
                          gui::frameImage(model::FrameAtSize(frame, place.width(), place.height())));
    }
    return picture;
}

// The result is truncated toward zero: width 300 with frame 1 at 640 x 480 gives 300 * 480 / 640 =
// 225.
std::optional<int> followHeight(int width, int w1, int h1) {
    if (w1 <= 0 || h1 <= 0) return std::nullopt;
    return static_cast<int>(static_cast<double>(width) * h1 / w1);
}

std::optional<int> followWidth(int height, int w1, int h1) {
    if (w1 <= 0 || h1 <= 0) return std::nullopt;
    return static_cast<int>(static_cast<double>(height) * w1 / h1);
}

// Example, bars 10 to 1000: shown 400 x 200 with frame 1 at 640 x 480 gives 2.0 > 1.33, so width
// leads and the height becomes 300, giving 400 x 300. The optionals dereferenced below always hold
// a value, because sizes of zero or less returned above.
QSize lockedImageSize(QSize shown, int w1, int h1, QSize minimum, QSize maximum) {
    shown = QSize(std::clamp(shown.width(), minimum.width(), maximum.width()),
                  std::clamp(shown.height(), minimum.height(), maximum.height()));
    if (w1 <= 0 || h1 <= 0) return shown;
    const double bars = static_cast<double>(shown.width()) / shown.height();
    if (bars > static_cast<double>(w1) / h1)
        return {shown.width(),
                std::clamp(*followHeight(shown.width(), w1, h1), minimum.height(), maximum.height())};
    return {std::clamp(*followWidth(shown.height(), w1, h1), minimum.width(), maximum.width()),
            shown.height()};
}

// Without keepAspect each side is rounded and clamped on its own. Example with keepAspect, bars
// 100 to 800 x 600: picture 2000 x 1000 gives scale min(1, 0.4, 0.6) = 0.4, which is above both
// minimum ratios, so 800 x 400.
QSize closestImageSize(QSize picture, QSize minimum, QSize maximum, bool keepAspect) {
    const auto within = [&](double w, double h) {
        return QSize(std::clamp(static_cast<int>(std::lround(w)), minimum.width(), maximum.width()),
                     std::clamp(static_cast<int>(std::lround(h)), minimum.height(), maximum.height()));
    };
    const double w = picture.width(), h = picture.height();
    if (!keepAspect || w <= 0 || h <= 0) return within(w, h);
    // Shrink until both sides fit, else grow until both reach their minimum;
    // a picture too narrow or too low for both keeps as much as it can.
    double scale = std::min({1.0, maximum.width() / w, maximum.height() / h});
    // The minimum is applied after the maximum, so when both cannot hold the minimum wins, and
    // within() then clamps the side that overshoots.
    scale = std::max({scale, minimum.width() / w, minimum.height() / h});
    return within(w * scale, h * scale);
}

// A frame counts as the placeholder only when it has no source name and equals PlaceholderFrame(),
// so a user's picture identical to it but read from a file does not count.
bool OnlyPlaceholder(const model::TMenuDoc& doc) {
    return doc.FrameCount == 1 && doc.FrameSources[0].empty() && doc.Frames[0] == PlaceholderFrame();
}

std::string ReducedPictureNote(int reduction, std::int64_t fullWidth, std::int64_t fullHeight, QSize read) {
    // A reduction of 1 or less means the picture was read at full size.
    if (reduction <= 1) return {};
    return "The picture is " + std::to_string(fullWidth) + " x " + std::to_string(fullHeight) +
           ", larger than an image frame can be: it was read at 1/" + std::to_string(reduction) + " size, " +
           std::to_string(read.width()) + " x " + std::to_string(read.height()) + ".";
}

std::string StretchedPictureNote(QSize picture, QSize image) {
    if (picture.isEmpty() || image.isEmpty()) return {};
    // Proportions within 1 % look the same; the menu's size is whole pixels.
    const std::int64_t a = std::int64_t(picture.width()) * image.height();
    const std::int64_t b = std::int64_t(picture.height()) * image.width();
    if (std::abs(a - b) * 100 <= std::max(a, b)) return {};
    return "The picture is " + std::to_string(picture.width()) + " x " + std::to_string(picture.height()) +
           " and the menu's image " + std::to_string(image.width()) + " x " + std::to_string(image.height()) +
           ": its proportions differ, so it is shown stretched.";
}

bool DeleteFrame(EditorDocument& document) {
    model::TMenuDoc& doc = document.doc;
    if (doc.FrameCount <= 1) return false;
    // Example: 3 frames with frame 3 current: nothing shifts, slot 2 is emptied, the count becomes
    // 2 and the current frame becomes min(3, 2) = 2.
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

// Indexes without checks, so a and b must lie within 1 to FrameCount.
void SwapFrames(model::TMenuDoc& doc, int a, int b) {
    std::swap(doc.Frames[static_cast<std::size_t>(a - 1)], doc.Frames[static_cast<std::size_t>(b - 1)]);
    std::swap(doc.FrameSources[static_cast<std::size_t>(a - 1)],
              doc.FrameSources[static_cast<std::size_t>(b - 1)]);
}

bool InsertFrame(EditorDocument& document, model::Picture picture, std::string source) {
    model::TMenuDoc& doc = document.doc;
    if (doc.FrameCount >= model::kMaxFrames) return false;
    // CurrentFrame is 1-based, so as a 0-based slot it is the one just after the current frame.
    // Example: 3 frames with frame 1 current gives at = 1: slots 1 and 2 move to 2 and 3, the
    // picture takes slot 1, and frame 2 becomes current. A current of 0 inserts at the front.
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

model::Picture HeldAsSource(const std::string& path, model::Picture picture) {
    const auto files = gui::pictureFiles();
    const auto size = files->probe(path);
    // A failed probe, or a file whose size differs from the picture in memory, keeps the picture
    // as it was read.
    if (!size || size->first != picture.width || size->second != picture.height) return picture;
    // Should the file go, the frame falls back on a copy at no more than the
    // largest image size, which is what a save stores at most.
    const double fit = std::min({1.0, double(model::limits::kMaxImageWidth) / picture.width,
                                 double(model::limits::kMaxImageHeight) / picture.height});
    // Each side is kept at least one pixel so a very thin picture still scales to a real size.
    const int width = std::max(1, static_cast<int>(picture.width * fit));
    const int height = std::max(1, static_cast<int>(picture.height * fit));
    const model::Picture kept = model::ScaleFrame(picture, width, height, true);
    // The fallback copy is stored compressed, and SourceFileFrame receives it with the path, the
    // full size and the picture reader.
    const model::Picture stored = model::StoredFrame(width, height, [&kept] {
        const std::vector<std::uint8_t> block = model::CompressFrame(kept.pixels);
        return model::ByteBuffer(block.begin(), block.end());
    }());
    return model::SourceFileFrame(path, picture.width, picture.height, files, stored.compact);
}

model::Picture BlankPicture() {
    constexpr int w = 270, h = 220;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setBrush(Qt::NoBrush);
    for (int y = 0; y <= h; ++y) {
        // Each row blends from (153, 204, 255) at the top (t = 0) to (0, 102, 204) at the bottom
        // (t = 1).
        const double t = static_cast<double>(y) / h;
        const QColor colour(static_cast<int>(153 * (1 - t)), static_cast<int>(102 * t + 204 * (1 - t)),
                            static_cast<int>(204 * t + 255 * (1 - t)));
        painter.setPen(colour);
        // The end point is not drawn, as the platform's lines have always been.
        painter.drawLine(0, y, w - 1, y);
    }
    // No line is drawn across the gradient under the heading: one there only
    // ever looked like a fault in the picture.
    painter.setPen(QColor(222, 255, 255));
    // Each line is drawn left and top aligned in a 400 x 100 box at (x, y), in Arial at the given
    // point size.
    const auto text = [&painter](int size, int x, int y, const char* line) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(size);
        painter.setFont(font);
        painter.drawText(QRect(x, y, 400, 100), Qt::AlignLeft | Qt::AlignTop, QString::fromLatin1(line));
    };
    text(24, 16, 30, "Image not found");
    text(12, 16, 100, "To set the background image of");
    text(12, 16, 120, "your menu, select the Open tool-");
    text(12, 16, 140, "button in Menu Images on the");
    text(12, 16, 160, "main dialog to your left.");
    painter.setPen(QPen(QColor(0, 51, 153), 2));
    painter.drawLine(0, 0, 0, h);
    painter.drawLine(w, 0, w, h);
    painter.drawLine(0, 0, w, 0);
    painter.drawLine(0, h, w, h);
    // Painting ends before the image is converted, so that every stroke is in it.
    painter.end();
    return gui::pictureFromImage(image);
}

}  // namespace editor
