#include "gui/Frames.h"

#include <QFile>
#include <algorithm>
#include <filesystem>

#include "gui/pictures/QtPictureReader.h"
#include "platform/AsciiText.h"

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

DecodedPicture loadPicture(const std::string& path) {
    const std::string suffix = platform::asciiLower(std::filesystem::path(path).extension().string());
    if (suffix == ".jpg" || suffix == ".jpeg") return readJpegFile(path);
    DecodedPicture result;
    result.fault = pictureFileFault(path);
    if (!result.fault.empty()) return result;
    QFile file(QString::fromLocal8Bit(path.c_str()));
    if (!file.open(QIODevice::ReadOnly)) {
        result.fault = "The picture file \"" + path + "\" could not be read.";
        return result;
    }
    // Qt takes the format from the file's suffix first, then from its content.
    return readPictureWithQt(file);
}

std::optional<model::Picture> loadPictureFile(const std::string& path) {
    return loadPicture(path).picture;
}

}  // namespace gui
