// Pictures the tests build frames from.
#pragma once

#include <cstddef>
#include <cstdint>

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

}  // namespace testsupport
