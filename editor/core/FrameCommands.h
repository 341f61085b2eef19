// The frame commands of the Menu Images palette as plain functions of the
// document: a frame's source name always travels with its picture.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <optional>
#include <string>

#include "editor/core/EditorDocument.h"

namespace editor {

// The thumbnail's place for a frame in an area: its own size centred when
// it is narrower and lower than the area, else scaled into it keeping its
// proportions, centred.
QRect thumbnailPlacement(QSize frame, QSize area);

// The work-space colour behind a thumbnail.
inline const QColor kWorkSpace(171, 171, 171);

// A box-sized picture of a frame: the background, and the frame where
// thumbnailPlacement puts it, scaled down from its own words first so a
// camera-sized frame is never converted whole for a small picture.
QImage thumbnailImage(const model::Picture& frame, QSize box, QColor background);

// The other side of the image size when the aspect of frame 1 (w1 x h1) is
// kept; nullopt when frame 1 has no size.
std::optional<int> followHeight(int width, int w1, int h1);
std::optional<int> followWidth(int height, int w1, int h1);

// The image size `shown` (brought within minimum to maximum) made to keep
// the proportions of frame 1 (w1 x h1): the side that is the longer for them
// leads and the other follows it, within its range; `shown` alone when frame
// 1 has no size.
QSize lockedImageSize(QSize shown, int w1, int h1, QSize minimum, QSize maximum);

// The image size nearest to a picture's own that the size bars allow
// (minimum to maximum each way). With `keepAspect` the nearest that also
// keeps the picture's proportions, as far as the bars allow them.
QSize closestImageSize(QSize picture, QSize minimum, QSize maximum, bool keepAspect);

// True while the menu's only frame is the placeholder picture of a new menu,
// which a chosen picture then replaces instead of joining.
bool OnlyPlaceholder(const model::TMenuDoc& doc);

// What the publisher is told when a picture was read smaller than its file
// holds; empty when it was read whole.
std::string ReducedPictureNote(int reduction, std::int64_t fullWidth, std::int64_t fullHeight, QSize read);
// The note for a picture whose proportions differ from the menu's image size,
// which stretches it; empty when they match (within 1 %).
std::string StretchedPictureNote(QSize picture, QSize image);

// Removes the current frame (never the only one); the current frame stays in
// place or becomes the last. False when there is only one frame.
bool DeleteFrame(EditorDocument& document);
// Exchanges frames a and b (1-based), pictures and source names.
void SwapFrames(model::TMenuDoc& doc, int a, int b);
// Puts a picture after the current frame, keeping the frames after it, and
// makes it current. False at 100 frames.
bool InsertFrame(EditorDocument& document, model::Picture picture, std::string source);

// The placeholder picture of a new menu, 270 x 220, fourth byte 0.
model::Picture BlankPicture();
// A picture loaded from `path` held as that file (compact), with a copy of it
// at no more than the largest image size to fall back on; the picture as it
// is when the file does not probe to its size.
model::Picture HeldAsSource(const std::string& path, model::Picture picture);

}  // namespace editor
