/*
 * Stores picture frames in a compressed form. Each frame is a 12-byte little-endian head (width,
 * height, block size) followed by a block, and the block is a 4-byte little-endian raw size
 * followed by the compressed pixel bytes. Pixels are kept little-endian in the file and
 * byte-swapped on big-endian hosts both when compressing and when inflating. ReadFrameStream
 * checks the head and block against the stream and the size limits before any inflation, and
 * ReadBmpArray then inflates into a fresh buffer, changing the record only on success. BmpToArray
 * and ArrayToBmp copy between a record's pixel array and its Picture.
 */
#include "model/UBmpArray.h"

#include <bit>
#include <cstring>
#include <memory>

#include "model/FrameCodec.h"
#include "model/Limits.h"
#include "model/MenuStream.h"
#include "platform/ByteOrder.h"

namespace model {

namespace {

void swapWords(std::span<std::uint32_t> words) {
    for (auto& w : words) w = __builtin_bswap32(w);
}

}  // namespace

// The arithmetic is done in 64 bits so that width * height * 4 cannot overflow. Negative sides are
// refused, while zero sides are accepted.
bool FrameSizeAcceptable(std::int64_t width, std::int64_t height) {
    return width >= 0 && height >= 0 && width <= limits::kMaxFrameSide && height <= limits::kMaxFrameSide &&
           width * height * 4 <= limits::kMaxFrameRawBytes;
}

// The raw byte count (pixels * 4, for example 16 for a 2 x 2 frame) goes into the first four
// bytes. The output is sized by compressBound and then shrunk to what compress actually produced.
std::vector<std::uint8_t> CompressFrame(std::span<const std::uint32_t> pixels) {
    const std::size_t raw = pixels.size() * 4;
    std::vector<std::uint32_t> swapped;
    const void* bytes = pixels.data();
    if constexpr (std::endian::native == std::endian::big) {
        swapped.assign(pixels.begin(), pixels.end());
        swapWords(swapped);
        bytes = swapped.data();
    }
    std::vector<std::uint8_t> block(4 + codec::compressBound(raw));
    platform::putLe32(block.data(), static_cast<std::uint32_t>(raw));
    std::size_t size = codec::compress(bytes, raw, block.data() + 4, block.size() - 4);
    block.resize(4 + size);
    return block;
}

// The stored raw size must equal the output's byte count exactly, so a block cannot fill a buffer
// of a different size.
bool InflateFrame(std::span<const std::uint8_t> block, std::span<std::uint32_t> out) {
    if (block.size() < 4) return false;
    const std::uint64_t raw = platform::readLe32(block.data());
    if (raw != static_cast<std::uint64_t>(out.size()) * 4) return false;
    std::uint32_t dummy = 0;
    // For an empty frame a dummy target is passed so that the codec never receives a null pointer.
    void* target = out.empty() ? &dummy : out.data();
    if (!codec::inflateExact(block.data() + 4, block.size() - 4, target, raw)) return false;
    if constexpr (std::endian::native == std::endian::big) swapWords(out);
    return true;
}

namespace {

bool readFrameStream(MenuFile& stream, FrameStream& frame, std::string& fault) {
    std::uint8_t head[12];
    if (!stream.readExact(head, sizeof head)) {
        fault = "the frame's size fields are cut off";
        return false;
    }
    frame.width = static_cast<std::int32_t>(platform::readLe32(head));
    frame.height = static_cast<std::int32_t>(platform::readLe32(head + 4));
    const std::uint32_t blockSize = platform::readLe32(head + 8);
    if (!FrameSizeAcceptable(frame.width, frame.height)) {
        fault = "the frame's size " + std::to_string(frame.width) + " x " + std::to_string(frame.height) +
                " is impossible";
        return false;
    }
    // Values with the top bit set are refused, as they would be negative as 32-bit sizes; fewer
    // than 4 bytes cannot hold the raw-size field.
    if (blockSize < 4 || static_cast<std::int32_t>(blockSize) < 0) {
        fault = "the frame's block size " + std::to_string(static_cast<std::int32_t>(blockSize)) +
                " is impossible";
        return false;
    }
    // Checking against the bytes left in the stream keeps a damaged size from causing a large
    // allocation.
    if (blockSize > stream.remaining()) {
        fault = "the frame's block of " + std::to_string(blockSize) + " bytes is longer than the " +
                std::to_string(stream.remaining()) + " bytes left in the file";
        return false;
    }
    frame.block.resize(blockSize);
    if (!stream.readExact(frame.block.data(), blockSize)) {
        fault = "the frame's block could not be read";
        return false;
    }
    // The raw size is read from the block, which the checks above guarantee is at least 4 bytes
    // long.
    const std::uint64_t raw = platform::readLe32(frame.block.data());
    const std::uint64_t expected = static_cast<std::uint64_t>(frame.width) * frame.height * 4;
    if (raw != expected) {
        fault = "the frame's raw size " + std::to_string(raw) + " does not match its " +
                std::to_string(frame.width) + " x " + std::to_string(frame.height) + " pixels";
        return false;
    }
    // Caps the size after inflation relative to the compressed size; a 104-byte block leaves 100
    // compressed bytes, allowing at most 100 * kMaxInflateRatio raw bytes.
    if (raw > static_cast<std::uint64_t>(blockSize - 4) * limits::kMaxInflateRatio) {
        fault = "the frame's raw size " + std::to_string(raw) + " is more than its " +
                std::to_string(blockSize - 4) + " compressed bytes can hold";
        return false;
    }
    return true;
}

}  // namespace

bool ReadFrameStream(MenuFile& stream, FrameStream& frame, std::string& fault) {
    if (readFrameStream(stream, frame, fault)) return true;
    // Marks the stream as failed so that later reads by the caller also see the fault.
    stream.fail();
    return false;
}

// Writes whatever it is given without checking it; WriteBmpArray does the checks before calling
// this.
void WriteFrameStream(MenuFile& stream, int width, int height, std::span<const std::uint8_t> block) {
    std::uint8_t head[12];
    platform::putLe32(head, static_cast<std::uint32_t>(width));
    platform::putLe32(head + 4, static_cast<std::uint32_t>(height));
    platform::putLe32(head + 8, static_cast<std::uint32_t>(block.size()));
    stream.write(head, sizeof head);
    stream.write(block.data(), block.size());
}

void InitBmpArray(TBmpArray& record) {
    record.Initialised = true;
    // Sets Initialised even when the size is refused or zero, and in that case leaves Pixels and
    // Bitmap unchanged.
    if (record.Width > 0 && record.Height > 0 && FrameSizeAcceptable(record.Width, record.Height)) {
        const std::size_t count = static_cast<std::size_t>(record.Width) * record.Height;
        record.Pixels.assign(count, 0);
        record.Bitmap.width = record.Width;
        record.Bitmap.height = record.Height;
        record.Bitmap.pixels.assign(count, 0);
    }
}

void BmpToArray(TBmpArray& record) {
    record.Width = record.Bitmap.width;
    record.Height = record.Bitmap.height;
    record.Pixels.assign(record.Bitmap.pixels.begin(), record.Bitmap.pixels.end());
}

void ArrayToBmp(TBmpArray& record) {
    Picture fresh;
    fresh.width = record.Width;
    fresh.height = record.Height;
    // The Picture is built in full first and then moved into Bitmap, so the old bitmap is replaced
    // whole.
    fresh.pixels = PixelBuffer(record.Pixels);
    record.Bitmap = std::move(fresh);
}

bool WriteBmpArray(MenuFile& stream, const TBmpArray& record) {
    // A refused size or a pixel count that does not match returns false before anything is
    // written, so the stream is left untouched.
    if (!FrameSizeAcceptable(record.Width, record.Height) ||
        record.Pixels.size() != static_cast<std::size_t>(record.Width) * record.Height)
        return false;
    WriteFrameStream(stream, record.Width, record.Height, CompressFrame(record.Pixels));
    return !stream.failed();
}

bool ReadBmpArray(MenuFile& stream, TBmpArray& record, std::string* fault) {
    std::string why;
    FrameStream frame;
    bool ok = ReadFrameStream(stream, frame, why);
    if (ok) {
        // Pixels are inflated into a separate buffer, so a failed inflate leaves the record's
        // width, height and pixels as they were.
        PixelBuffer pixels(static_cast<std::size_t>(frame.width) * frame.height);
        ok = InflateFrame(frame.block, pixels);
        if (ok) {
            record.Width = frame.width;
            record.Height = frame.height;
            record.Pixels = std::move(pixels);
        } else {
            why = "the frame's picture data does not inflate to its " + std::to_string(pixels.size() * 4) +
                  " bytes";
        }
    }
    // Every failure, whether from the head or from inflation, marks the stream as failed, and the
    // reason is copied out only when a fault string was passed.
    if (!ok) {
        stream.fail();
        if (fault) *fault = why;
    }
    return ok;
}

}  // namespace model
