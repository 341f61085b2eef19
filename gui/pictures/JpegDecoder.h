// JPEG pictures as frames, through libjpeg-turbo. Plain C++ without Qt, so
// the fuzzer builds it alone. Every file is hostile: the size a header
// claims is checked in 64 bits against the frame limits before anything is
// allocated, and a damaged stream is reported, never ends the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "model/MenuType.h"

namespace gui {

struct DecodedPicture {
    std::optional<model::Picture> picture;  // 32-bit, fourth byte 0
    std::string fault;                      // why there is none
    // A JPEG larger than a frame may be is read at 1/2, 1/4 or 1/8 of its
    // size, the largest that fits: `reduction` is then 2, 4 or 8, and
    // fullWidth x fullHeight the size the file holds.
    int reduction = 1;
    std::int64_t fullWidth = 0;
    std::int64_t fullHeight = 0;
};

// Why a JPEG whose data ends before its picture does is refused.
inline constexpr const char* kTruncatedFault =
    "The picture could not be read: the file ends before the whole picture (it may have been cut short).";

// How much of a JPEG to decode: with `headerOnly` the picture has its size
// and no pixels; with a size above 0 it may be read smaller (1/2, 1/4, 1/8)
// as long as it stays at least minWidth x minHeight.
struct JpegRequest {
    bool headerOnly = false;
    int minWidth = 0;
    int minHeight = 0;
};

DecodedPicture decodeJpeg(const std::uint8_t* data, std::size_t size, const JpegRequest& request = {});
// Reads a regular file of at most kMaxPictureFileBytes and decodes it.
DecodedPicture readJpegFile(const std::string& path, const JpegRequest& request = {});

// Why `path` cannot be opened as a picture file: it is no regular file (a
// device or a pipe would block or never end). Empty when it can.
std::string pictureFileFault(const std::string& path);

// A picture file larger than this is refused before it is read.
constexpr std::int64_t kMaxPictureFileBytes = 256ll * 1024 * 1024;

// True when a picture of width x height fits the frame limits.
bool pictureSizeAllowed(std::int64_t width, std::int64_t height);

}  // namespace gui
