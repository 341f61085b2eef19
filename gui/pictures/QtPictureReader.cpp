/*
 * Reads non-JPEG pictures through QImageReader. The size the header claims is checked against the
 * frame limits before any pixel is decoded. The decoded image must match that size, and it is then
 * converted into frame words with the fourth byte cleared.
 */
#include "gui/pictures/QtPictureReader.h"

#include <QIODevice>
#include <QImage>
#include <QImageReader>
#include <algorithm>

namespace gui {

DecodedPicture readPictureWithQt(QIODevice& device, const QByteArray& format) {
    DecodedPicture result;
    QImageReader reader(&device, format);
    // size() reads only the header, so an oversized picture is refused before its pixels are
    // allocated.
    const QSize size = reader.size();
    if (!size.isValid()) {
        result.fault = "The picture could not be read: " + reader.errorString().toStdString();
        return result;
    }
    if (!pictureSizeAllowed(size.width(), size.height())) {
        result.fault = "The picture is too large (" + std::to_string(size.width()) + " x " +
                       std::to_string(size.height()) + ").";
        return result;
    }
    const QImage image = reader.read();
    // An image of a different size than announced is refused, so the frame is always the size that
    // passed the limit check.
    if (image.isNull() || image.size() != size) {
        result.fault = "The picture could not be read: " + reader.errorString().toStdString();
        return result;
    }
    result.picture = pictureFromImage(image);
    return result;
}

model::Picture pictureFromImage(const QImage& source) {
    // Converting to RGB32 gives one 32-bit word per pixel whatever the source format, such as
    // indexed BMP or PNG with alpha.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    model::Picture picture;
    picture.width = image.width();
    picture.height = image.height();
    model::PixelBuffer& words = picture.pixels.edit();
    words.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    // Frames carry 0 in the fourth byte, where Qt puts 0xFF.
    for (int y = 0; y < picture.height; ++y) {
        // Each row is read through constScanLine and written into the packed buffer starting at y
        // × width.
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::transform(line, line + picture.width,
                       words.begin() + static_cast<std::ptrdiff_t>(y) * picture.width,
                       [](std::uint32_t pixel) { return pixel & 0x00FFFFFFu; });
    }
    return picture;
}

}  // namespace gui
