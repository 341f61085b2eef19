#include "gui/Frames.h"

#include <algorithm>

namespace gui {

QImage frameImage(const model::Picture& picture) {
    model::Picture copy = picture;
    return frameImage(std::move(copy));
}

QImage frameImage(model::Picture&& picture) {
    const std::size_t count =
        static_cast<std::size_t>(std::max(picture.width, 0)) * std::max(picture.height, 0);
    if (picture.empty() || picture.pixels.size() < count) return {};
    // The image takes over the decoded pixels instead of copying them: the
    // screen shows frames opaque, so only the fourth byte is set in place.
    const int width = picture.width, height = picture.height;
    auto* pixels = new model::PixelBuffer(picture.pixels.release());
    picture = {};
    for (std::uint32_t& p : *pixels) p |= 0xFF000000u;
    return QImage(
        reinterpret_cast<uchar*>(pixels->data()), width, height, static_cast<qsizetype>(width) * 4,
        QImage::Format_RGB32, [](void* info) { delete static_cast<model::PixelBuffer*>(info); }, pixels);
}

std::optional<model::Picture> loadPictureFile(const std::string& path) {
    QImage image(QString::fromLocal8Bit(path.c_str()));
    if (image.isNull()) return std::nullopt;
    image = image.convertToFormat(QImage::Format_RGB32);
    model::Picture picture;
    picture.width = image.width();
    picture.height = image.height();
    model::PixelBuffer& words = picture.pixels.edit();
    words.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::copy(line, line + picture.width, words.begin() + static_cast<std::ptrdiff_t>(y) * picture.width);
    }
    return picture;
}

}  // namespace gui
