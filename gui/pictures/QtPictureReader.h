// Pictures in the formats Qt reads (BMP, and any other but JPEG), as frames.
// Every file is hostile: the size its header claims is checked against the
// frame limits before a pixel is read, and a picture that comes out of
// another size than announced is refused.
#pragma once

#include <QByteArray>

#include "gui/pictures/JpegDecoder.h"

class QIODevice;
class QImage;

namespace gui {

// Reads one picture from `device`; `format` ("bmp") when known, else Qt
// tells it from the name or the content.
DecodedPicture readPictureWithQt(QIODevice& device, const QByteArray& format = {});

// A screen image as a frame: 32 bits, fourth byte 0.
model::Picture pictureFromImage(const QImage& image);

}  // namespace gui
