// A BMP file as the editor's loader reads it, through Qt's reader behind the
// loader's own size checks. No input may crash, allocate past the frame
// limit, or give a picture whose pixels do not match its size.
#include <QBuffer>
#include <QByteArray>

#include "fuzz/PictureChecks.h"
#include "gui/pictures/QtPictureReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return 0;
    fuzzchecks::checkDecoded(gui::readPictureWithQt(buffer, "bmp"));
    return 0;
}
