// What every picture loader's result must hold, whatever the input.
#pragma once

#include "gui/pictures/JpegDecoder.h"

namespace fuzzchecks {

// A picture within the frame limits, its pixels matching its size, with a
// fourth byte of 0; or else a reason.
inline void checkDecoded(const gui::DecodedPicture& decoded) {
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
}

}  // namespace fuzzchecks
