/*
 * Converts between model::Picture pixel arrays and QImage, loads picture files within fixed size
 * limits, scales frames, and reads and writes menu files through the model's stream functions.
 * ReadMenuFile opens the shared stream, reads with LoadPictureFile as the loader for external
 * pictures, and closes the stream. It then sorts the result into damaged, no buttons or read, and
 * replaces stored frames from their source files. WriteMenuFile writes snapshots and frameless
 * files straight away; otherwise it writes a copy whose frames are scaled to the image size.
 * model::FileError is a shared flag, cleared before each read or write and checked afterwards.
 */
#include "editor/MenuFileIO.h"

#include <QImage>
#include <QImageReader>
#include <filesystem>

#include "editor/EditorCommands.h"
#include "model/Limits.h"
#include "model/MenuStream.h"

namespace fs = std::filesystem;

namespace editor {

namespace {

// The image is created as RGB32 and filled row by row from the packed pixels. This assumes pixels
// holds width × height values.
QImage toImage(const model::Picture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width, picture.width,
                    reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
    return image;
}

// Converting first makes every row 32 bits a pixel. Copying each scan line then leaves a packed
// width × height array.
model::Picture toPicture(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    model::Picture picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::copy_n(line, picture.width,
                    picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width);
    }
    return picture;
}

}  // namespace

// Rejects anything that is not a regular file, before a decoder is made.
std::optional<model::Picture> LoadPictureFile(const std::string& path) {
    // A device or a pipe named as a source would block or never end.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    QImageReader reader(QString::fromLocal8Bit(path.c_str()));
    const QSize size = reader.size();
    // The size comes from the file's header, before decoding. Width × height × 4 is computed in 64
    // bits, so large sides cannot overflow an int.
    if (!size.isValid() || size.width() > model::limits::kMaxFrameSide ||
        size.height() > model::limits::kMaxFrameSide ||
        std::int64_t{size.width()} * size.height() * 4 > model::limits::kMaxFrameRawBytes)
        return std::nullopt;
    const QImage image = reader.read();
    // A decoded image whose size differs from the header's is refused, so the limit checked above
    // also holds for the pixels returned.
    if (image.isNull() || image.size() != size) return std::nullopt;
    return toPicture(image);
}

// A frame that is already at the target size is returned as it is. An empty picture, or a target
// side of zero or less, also comes back unscaled.
model::Picture ScaleFrame(const model::Picture& picture, int width, int height, bool fast) {
    if (picture.width == width && picture.height == height) return picture;
    if (picture.empty() || width <= 0 || height <= 0) return picture;
    return toPicture(toImage(picture).scaled(width, height, Qt::IgnoreAspectRatio,
                                             fast ? Qt::FastTransformation : Qt::SmoothTransformation));
}

// FileError is cleared before opening, because the stream functions only set it.
MenuFileRead ReadMenuFile(const std::string& path) {
    MenuFileRead result;
    const auto parts = SplitPath(path);
    model::FileError = false;
    if (!model::OpenMenuStream(parts.name, parts.folder, false, false)) {
        result.status = MenuFileRead::Status::Damaged;
        return result;
    }
    model::MenuReadOptions options;
    options.external.load = LoadPictureFile;
    model::MenuReadReport report;
    const bool accepted = model::ReadMenu(result.doc, options, &report);
    model::CloseMenuStream();
    // When ReadMenu rejects the file, the result is returned with its status as
    // default-constructed.
    if (!accepted) return result;
    if (model::FileError) {
        result.status = MenuFileRead::Status::Damaged;
        return result;
    }
    // A file that reads cleanly but has no buttons is reported apart from a damaged one.
    if (result.doc.ButtonCount < 1) {
        result.status = MenuFileRead::Status::NoButtons;
        return result;
    }
    result.snapshot = report.snapshot;
    result.status = MenuFileRead::Status::Read;
    // The loop does not run for a snapshot. Sources that no longer exist are listed in
    // missingSources, and their stored frames are kept.
    for (int k = 0; k < result.doc.FrameCount && !result.snapshot; ++k) {
        const std::string& source = result.doc.FrameSources[static_cast<std::size_t>(k)];
        if (source.empty()) continue;
        std::error_code ec;
        if (!fs::exists(source, ec)) {
            result.missingSources.push_back(source);
            continue;
        }
        // The editor works on the unscaled picture; one that fails keeps the stored frame.
        if (auto picture = LoadPictureFile(source))
            result.doc.Frames[static_cast<std::size_t>(k)] = std::move(*picture);
    }
    return result;
}

// FileError is cleared first. Snapshots and writes without frames go out unchanged.
model::MenuWriteResult WriteMenuFile(const model::TMenuDoc& doc, const std::string& fileName,
                                     const std::string& folder, const MenuFileWrite& how,
                                     const FrameScaler& scale) {
    model::MenuWriteOptions options;
    options.snapshot = how.snapshot;
    options.omitFrames = how.omitFrames;
    options.askOverwrite = how.askOverwrite;
    model::FileError = false;
    if (how.snapshot || how.omitFrames) return model::WriteMenu(doc, fileName, folder, options);

    // Otherwise a copy gets the settings and buttons, and each frame is scaled to ImageWidth ×
    // ImageHeight. The fastScaling flag is passed to the supplied scaler. The k < kMaxFrames bound
    // keeps the loop inside the frame arrays.
    model::TMenuDoc scaled;
    CopyMenuSettings(doc, scaled);
    scaled.FrameCount = doc.FrameCount;
    for (int k = 0; k < doc.FrameCount && k < model::kMaxFrames; ++k) {
        const auto at = static_cast<std::size_t>(k);
        scaled.Frames[at] = scale(doc.Frames[at], doc.ImageWidth, doc.ImageHeight, how.fastScaling);
        scaled.FrameSources[at] = doc.FrameSources[at];
    }
    return model::WriteMenu(scaled, fileName, folder, options);
}

// Copies the settings and buttons, but not Frames, FrameSources or FrameCount. The caller fills
// those.
void CopyMenuSettings(const model::TMenuDoc& from, model::TMenuDoc& into) {
    into.Title = from.Title;
    into.AnimateTitle = from.AnimateTitle;
    into.ButtonGap = from.ButtonGap;
    into.ImageWidth = from.ImageWidth;
    into.ImageHeight = from.ImageHeight;
    into.LockAspect = from.LockAspect;
    into.AnimationMode = from.AnimationMode;
    into.FrameDelay = from.FrameDelay;
    into.Position = from.Position;
    into.ExpiryYear = from.ExpiryYear;
    into.ExpiryMonth = from.ExpiryMonth;
    into.ExpiryDay = from.ExpiryDay;
    into.ExpiryMessage = from.ExpiryMessage;
    into.ButtonCount = from.ButtonCount;
    into.Buttons = from.Buttons;
}

}  // namespace editor
