// Pictures the tests build frames from.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/CompactFrames.h"
#include "model/MenuType.h"

namespace testsupport {

// A picture of one colour (blue in the lowest byte).
inline model::Picture solidPicture(int width, int height, std::uint32_t pixel) {
    model::Picture p;
    p.width = width;
    p.height = height;
    p.pixels.assign(static_cast<std::size_t>(width) * height, pixel);
    return p;
}

// A pixel of a frame, decoded whole first when the frame is compact.
inline std::uint32_t pixelAt(const model::Picture& picture, int x, int y) {
    if (!picture.isCompact()) return picture.at(x, y);
    const model::WholeFrame whole = model::DecodeWhole(picture);
    return whole ? whole.picture.at(x, y) : 0xDEADBEEFu;
}

}  // namespace testsupport
