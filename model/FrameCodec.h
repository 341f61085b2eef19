// The zlib-format codec under the frame store (UBmpArray.cpp), one backend
// per build: libdeflate where it is packaged (FrameCodecDeflate.cpp), zlib
// elsewhere (FrameCodecZlib.cpp). Both write zlib streams at the best level,
// header 78 DA, and each inflates the other's.
#pragma once

#include <cstddef>
#include <cstdint>

namespace model::codec {

// The largest stream compress() may write for `raw` bytes.
std::size_t compressBound(std::size_t raw);

// Compresses `raw` bytes into `out`; the stream's size, or 0 when it does
// not fit or the codec failed.
std::size_t compress(const void* bytes, std::size_t raw, std::uint8_t* out, std::size_t capacity);

// Inflates the zlib stream at `in` into `out`; true only when the stream is
// whole and valid and fills exactly `raw` bytes. Never writes past `raw`.
bool inflateExact(const std::uint8_t* in, std::size_t size, void* out, std::size_t raw);

}  // namespace model::codec
