// Little-endian values in byte buffers, as every file format here stores them
// whatever the machine's own order.
#pragma once

#include <cstdint>

namespace platform {

template <class Byte>
constexpr std::uint16_t readLe16(const Byte* p) {
    static_assert(sizeof(Byte) == 1);
    return static_cast<std::uint16_t>(std::uint16_t(static_cast<std::uint8_t>(p[0])) |
                                      std::uint16_t(static_cast<std::uint8_t>(p[1])) << 8);
}

template <class Byte>
constexpr std::uint32_t readLe32(const Byte* p) {
    return std::uint32_t(readLe16(p)) | std::uint32_t(readLe16(p + 2)) << 16;
}

template <class Byte>
constexpr void putLe16(Byte* p, std::uint16_t v) {
    static_assert(sizeof(Byte) == 1);
    p[0] = static_cast<Byte>(v & 0xFF);
    p[1] = static_cast<Byte>(v >> 8);
}

template <class Byte>
constexpr void putLe32(Byte* p, std::uint32_t v) {
    putLe16(p, static_cast<std::uint16_t>(v & 0xFFFF));
    putLe16(p + 2, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace platform
