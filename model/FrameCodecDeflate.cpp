#include <libdeflate.h>

#include <memory>

#include "model/FrameCodec.h"

namespace model::codec {

namespace {

// libdeflate writes and reads zlib streams faster than zlib with slightly
// smaller output; at level 9 its header is 78 DA like zlib's best level.
constexpr int kCompressionLevel = 9;

struct CompressorFree {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// One per thread: frames are compressed and inflated on worker threads.
libdeflate_compressor* compressor() {
    thread_local std::unique_ptr<libdeflate_compressor, CompressorFree> c(
        libdeflate_alloc_compressor(kCompressionLevel));
    return c.get();
}

libdeflate_decompressor* decompressor() {
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> d(
        libdeflate_alloc_decompressor());
    return d.get();
}

}  // namespace

std::size_t compressBound(std::size_t raw) {
    return libdeflate_zlib_compress_bound(compressor(), raw);
}

std::size_t compress(const void* bytes, std::size_t raw, std::uint8_t* out, std::size_t capacity) {
    return libdeflate_zlib_compress(compressor(), bytes, raw, out, capacity);
}

bool inflateExact(const std::uint8_t* in, std::size_t size, void* out, std::size_t raw) {
    // Without an actual-size result libdeflate succeeds only when the stream
    // fills the buffer exactly, and it never writes past it.
    return libdeflate_zlib_decompress(decompressor(), in, size, out, raw, nullptr) == LIBDEFLATE_SUCCESS;
}

}  // namespace model::codec
