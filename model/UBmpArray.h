// Picture frames in their stored form: the image frame stream.
//
//   | size  | field                                                       |
//   |-------|-------------------------------------------------------------|
//   | 4     | Width, signed LE, pixels                                    |
//   | 4     | Height, signed LE, pixels                                   |
//   | 4     | block size B: bytes that follow in this stream              |
//   | 4     | raw size R = Width x Height x 4 (first 4 bytes of the block)|
//   | B - 4 | zlib stream (header 78 DA, Adler-32) of the R raw bytes      |
//
// The raw bytes are the pixels row by row, top row first, each pixel the
// 32-bit little-endian word blue, green, red, fourth byte; the fourth byte is
// carried unchanged.
//
// Reading treats every field as a claim: sizes are checked against the frame
// limits and what is left in the file before anything is allocated, R must
// equal Width x Height x 4, and the block must inflate to exactly R bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/MenuType.h"

namespace model {

class MenuFile;

// The working record between a picture and its stream. Pixels are kept row
// by row from the top; pixel(x, y) addresses column x of row y.
struct TBmpArray {
    PixelBuffer Pixels;
    int Width = 0;
    int Height = 0;
    Picture Bitmap;
    bool Initialised = false;

    std::uint32_t& pixel(int x, int y) { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// Marks the record set up; with Width above 0 it sizes Pixels and Bitmap.
void InitBmpArray(TBmpArray& record);
// Width, Height and Pixels from Bitmap.
void BmpToArray(TBmpArray& record);
// A fresh Bitmap of Width x Height from Pixels.
void ArrayToBmp(TBmpArray& record);

// Writes the image frame stream of record.Pixels; false when the record is
// inconsistent or a write failed.
bool WriteBmpArray(MenuFile& stream, const TBmpArray& record);
// Reads one image frame stream into Width, Height and Pixels. False (with
// `fault` saying why, when given) on any damage, which the file records;
// nothing is read after it.
bool ReadBmpArray(MenuFile& stream, TBmpArray& record, std::string* fault = nullptr);

// Pure building blocks, used by the routines above and by the threaded menu
// reader and writer.

// True when a frame of width x height may be held at all (limits.h).
bool FrameSizeAcceptable(std::int64_t width, std::int64_t height);

// The block of a frame: R followed by the zlib stream, at the best level.
std::vector<std::uint8_t> CompressFrame(std::span<const std::uint32_t> pixels);

// Inflates a block (R followed by the zlib stream) into `out`: true only when
// R is out.size() x 4 and the stream inflates to exactly R bytes. Nothing is
// written past `out`.
bool InflateFrame(std::span<const std::uint8_t> block, std::span<std::uint32_t> out);

// A stored frame stream read from a file but not yet inflated.
struct FrameStream {
    std::int32_t width = 0;
    std::int32_t height = 0;
    ByteBuffer block;  // R + zlib stream, B bytes
};

// Reads the head and block of one image frame stream, checking every size;
// false (with `fault`) on damage, which the file records.
bool ReadFrameStream(MenuFile& stream, FrameStream& frame, std::string& fault);
// Writes width, height, B and the block.
void WriteFrameStream(MenuFile& stream, int width, int height, std::span<const std::uint8_t> block);

}  // namespace model
