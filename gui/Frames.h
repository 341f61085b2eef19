// Frames between the model and the screen: a frame as a screen image, a
// picture file as a frame, and the model's geometry as Qt's.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <memory>
#include <optional>
#include <string>

#include "gui/pictures/JpegDecoder.h"
#include "model/CompactFrames.h"
#include "model/MenuBehaviour.h"
#include "model/MenuType.h"

namespace gui {

// A frame as the screen shows it: opaque RGB32, the fourth byte of each pixel
// ignored. The rvalue form takes the pixels over without copying them.
QImage frameImage(const model::Picture& picture);
QImage frameImage(model::Picture&& picture);

// A picture file as a frame (32 bits, fourth byte 0): JPEG (by the name's
// suffix) through libjpeg, anything else (BMP, PNG) through Qt's readers,
// both within the frame limits. Not a regular file, too large or unreadable:
// no picture, and the reason.
DecodedPicture loadPicture(const std::string& path);
// The same without the reason: for frame sources and external frames.
std::optional<model::Picture> loadPictureFile(const std::string& path);
// Picture files for frames held compact: probed for the size loadPicture
// gives, loaded whole or (JPEG) decoded at a reduced size that still covers
// the size shown.
std::shared_ptr<const model::PictureFiles> pictureFiles();

inline QRect toQRect(const model::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}
inline QSize toQSize(model::Size s) {
    return {s.width, s.height};
}
inline QPoint toQPoint(model::Point p) {
    return {p.x, p.y};
}
inline model::Size toSize(QSize s) {
    return {s.width(), s.height()};
}

}  // namespace gui
