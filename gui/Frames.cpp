/*
 * Turns model pictures into screen images and picture files into model pictures. JPEG files,
 * picked by their suffix, go to the libjpeg reader. Other files are first checked to be regular
 * files, then opened with QFile and handed to Qt's readers. For frames held compact, a size probe
 * and a loader that can decode a JPEG smaller are bundled into one shared PictureFiles object.
 */
#include "gui/Frames.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <filesystem>

#include "gui/pictures/QtPictureReader.h"
#include "platform/AsciiText.h"

namespace gui {

QImage frameImage(const model::Picture& picture) {
    // The copy is what the rvalue overload consumes, so the caller's picture keeps its pixels.
    model::Picture copy = picture;
    return frameImage(std::move(copy));
}

QImage frameImage(model::Picture&& picture) {
    const std::size_t count =
        static_cast<std::size_t>(std::max(picture.width, 0)) * std::max(picture.height, 0);
    // Negative sizes clamp to 0 before multiplying. A pixel array shorter than width × height (a 4
    // × 3 frame needs 12 words) gives a null image instead of a read past the end.
    if (picture.empty() || picture.pixels.size() < count) return {};
    // The image takes over the decoded pixels instead of copying them: the
    // screen shows frames opaque, so only the fourth byte is set in place.
    const int width = picture.width, height = picture.height;
    // The buffer lives on the heap so it outlives this call. The cleanup function passed to QImage
    // deletes it once the image releases its data.
    auto* pixels = new model::PixelBuffer(picture.pixels.release());
    picture = {};
    for (std::uint32_t& p : *pixels) p |= 0xFF000000u;
    // Bytes per line are width × 4, computed in qsizetype rather than int.
    return QImage(
        reinterpret_cast<uchar*>(pixels->data()), width, height, static_cast<qsizetype>(width) * 4,
        QImage::Format_RGB32, [](void* info) { delete static_cast<model::PixelBuffer*>(info); }, pixels);
}

DecodedPicture loadPicture(const std::string& path) {
    // Lowered first, so ".JPG" and ".Jpeg" reach the JPEG reader as well.
    const std::string suffix = platform::asciiLower(std::filesystem::path(path).extension().string());
    if (suffix == ".jpg" || suffix == ".jpeg") return readJpegFile(path);
    DecodedPicture result;
    // A missing path or a device is refused before QFile tries to open it.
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
    // The fault text is dropped, so any failure of loadPicture becomes nullopt.
    return loadPicture(path).picture;
}

namespace {

bool isJpeg(const std::string& path) {
    const std::string suffix = platform::asciiLower(std::filesystem::path(path).extension().string());
    return suffix == ".jpg" || suffix == ".jpeg";
}

// Gives the size without decoding pixels. A JPEG is read header-only, so the size already includes
// any reduction. Other formats use QImageReader::size and are refused when that size is invalid or
// beyond the frame limits.
std::optional<std::pair<int, int>> probePicture(const std::string& path) {
    if (isJpeg(path)) {
        JpegRequest request;
        request.headerOnly = true;
        const DecodedPicture header = readJpegFile(path, request);
        if (!header.picture) return std::nullopt;
        return std::pair{header.picture->width, header.picture->height};
    }
    if (!pictureFileFault(path).empty()) return std::nullopt;
    QFile file(QString::fromLocal8Bit(path.c_str()));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QImageReader reader(&file);
    const QSize size = reader.size();
    if (!size.isValid() || !pictureSizeAllowed(size.width(), size.height())) return std::nullopt;
    return std::pair{size.width(), size.height()};
}

std::optional<model::Picture> loadPictureAtLeast(const std::string& path, int minWidth, int minHeight) {
    // Only a JPEG with both minimums above 0 can be decoded smaller. For example, if a 4000 × 3000
    // picture fits the limits and the minimum is 900 × 700, 1/8 gives 500 × 375, which is too
    // small, so 1/4 (1000 × 750) is chosen.
    if (minWidth > 0 && minHeight > 0 && isJpeg(path)) {
        JpegRequest request;
        request.minWidth = minWidth;
        request.minHeight = minHeight;
        return readJpegFile(path, request).picture;
    }
    return loadPictureFile(path);
}

}  // namespace

std::shared_ptr<const model::PictureFiles> pictureFiles() {
    // A function-local static is built once, and every caller shares the same object.
    static const auto files =
        std::make_shared<const model::PictureFiles>(model::PictureFiles{probePicture, loadPictureAtLeast});
    return files;
}

}  // namespace gui
