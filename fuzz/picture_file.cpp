// A picture file as the editor's JPEG loader reads it. No input may end the
// process, allocate past the frame limit, or give a picture whose pixels do
// not match its size. (BMP goes through Qt's reader, which this build
// without Qt does not reach.)
#include "gui/pictures/JpegDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const gui::DecodedPicture decoded = gui::decodeJpeg(data, size);
    if (decoded.picture) {
        const model::Picture& p = *decoded.picture;
        if (!gui::pictureSizeAllowed(p.width, p.height)) __builtin_trap();
        if (p.pixels.size() != static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height))
            __builtin_trap();
        for (const std::uint32_t pixel : p.pixels)
            if (pixel >> 24) __builtin_trap();
    } else if (decoded.fault.empty()) {
        __builtin_trap();
    }
    return 0;
}
