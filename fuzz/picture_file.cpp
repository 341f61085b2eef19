// A picture file as the editor's JPEG loader reads it. No input may end the
// process, allocate past the frame limit, or give a picture whose pixels do
// not match its size. (BMP goes through Qt's reader: picture_bmp.)
#include "fuzz/PictureChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzchecks::checkDecoded(gui::decodeJpeg(data, size));
    return 0;
}
