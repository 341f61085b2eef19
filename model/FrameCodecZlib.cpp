#include <zlib.h>

#include <limits>

#include "model/FrameCodec.h"

namespace model::codec {

namespace {

// zlib's best level with its default window writes the header 78 DA.
constexpr int kCompressionLevel = Z_BEST_COMPRESSION;
constexpr std::size_t kMaxChunk = std::numeric_limits<uInt>::max();

}  // namespace

std::size_t compressBound(std::size_t raw) {
    if (raw > kMaxChunk) return 0;
    return ::compressBound(static_cast<uLong>(raw));
}

std::size_t compress(const void* bytes, std::size_t raw, std::uint8_t* out, std::size_t capacity) {
    if (raw > kMaxChunk || capacity > kMaxChunk) return 0;
    uLongf size = static_cast<uLongf>(capacity);
    if (compress2(out, &size, static_cast<const Bytef*>(bytes), static_cast<uLong>(raw), kCompressionLevel) !=
        Z_OK)
        return 0;
    return size;
}

bool inflateExact(const std::uint8_t* in, std::size_t size, void* out, std::size_t raw) {
    if (size > kMaxChunk || raw > kMaxChunk) return false;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(in);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = static_cast<Bytef*>(out);
    z.avail_out = static_cast<uInt>(raw);
    // With Z_FINISH and the output full, a stream that holds more than `raw`
    // bytes stops short of its end and is refused; zlib checks the Adler-32.
    const int result = inflate(&z, Z_FINISH);
    const bool whole = result == Z_STREAM_END && z.avail_out == 0;
    inflateEnd(&z);
    return whole;
}

}  // namespace model::codec
