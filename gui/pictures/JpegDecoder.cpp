#include "gui/pictures/JpegDecoder.h"

#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "model/Limits.h"
#include "model/UBmpArray.h"

namespace gui {

namespace {

// libjpeg ends the process on an error unless its handler jumps out.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf back;
    char text[JMSG_LENGTH_MAX];
};

[[noreturn]] void errorExit(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->text);
    std::longjmp(manager->back, 1);
}

void noOutput(j_common_ptr) {}

// libjpeg's own working memory (progressive coefficients) is kept near the
// size of the picture it may make.
constexpr long kMaxDecoderMemory = static_cast<long>(model::limits::kMaxFrameRawBytes * 2);

}  // namespace

bool pictureSizeAllowed(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && model::FrameSizeAcceptable(width, height);
}

namespace {

// Four CMYK bytes a pixel into frame words, in place. Writers that leave an
// Adobe marker (nearly all) store the inks inverted: 255 is no ink.
void cmykToFrameWords(std::uint32_t* words, std::size_t count, bool inverted) {
    for (std::size_t i = 0; i < count; ++i) {
        const auto* ink = reinterpret_cast<const std::uint8_t*>(words + i);
        std::uint32_t c = ink[0], m = ink[1], y = ink[2], k = ink[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        const std::uint32_t r = (c * k + 127) / 255, g = (m * k + 127) / 255, b = (y * k + 127) / 255;
        words[i] = r << 16 | g << 8 | b;
    }
}

// Runs between setjmp and a possible jump back: everything it changes lives
// in the caller's objects, reached through references, so nothing here is
// read after a jump.
bool decodeInto(jpeg_decompress_struct& info, ErrorManager& errors, DecodedPicture& out,
                const std::uint8_t* data, std::size_t size) {
    if (setjmp(errors.back)) {
        out.fault = std::string("The picture could not be read: ") + errors.text;
        return false;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxDecoderMemory;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (!pictureSizeAllowed(info.image_width, info.image_height)) {
        out.fault = "The picture is too large (" + std::to_string(info.image_width) + " x " +
                    std::to_string(info.image_height) + ").";
        return false;
    }
    // Print work often comes as CMYK; libjpeg gives it as four bytes a
    // pixel, turned into the frame's words row by row below.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    out.picture.emplace();
    model::Picture& picture = *out.picture;
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    model::PixelBuffer& words = picture.pixels.edit();
    words.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    // A few rows per call; the fourth byte, where libjpeg writes 0xFF, is
    // cleared while those rows are still in the cache.
    constexpr JDIMENSION kRowsPerCall = 16;
    std::array<JSAMPROW, kRowsPerCall> rows{};
    const auto width = static_cast<std::size_t>(picture.width);
    while (info.output_scanline < info.output_height) {
        std::uint32_t* first = words.data() + std::size_t(info.output_scanline) * width;
        const JDIMENSION wanted = std::min(kRowsPerCall, info.output_height - info.output_scanline);
        for (JDIMENSION r = 0; r < wanted; ++r) rows[r] = reinterpret_cast<JSAMPROW>(first + r * width);
        const JDIMENSION got = jpeg_read_scanlines(&info, rows.data(), wanted);
        if (got == 0) {  // only a suspending source gives none; never loop on it
            out.fault = "The picture could not be read: its data ends early.";
            return false;
        }
        if (cmyk)
            cmykToFrameWords(first, got * width, info.saw_Adobe_marker != 0);
        else
            for (std::uint32_t *p = first, *end = first + got * width; p != end; ++p) *p &= 0x00FFFFFFu;
    }
    jpeg_finish_decompress(&info);
    // libjpeg fills what a damaged stream lacks and only warns; a frame made
    // up in part is refused like any other damage.
    if (errors.base.num_warnings > 0) {
        (*errors.base.format_message)(reinterpret_cast<j_common_ptr>(&info), errors.text);
        out.fault = std::string("The picture could not be read: ") + errors.text;
        return false;
    }
    return true;
}

}  // namespace

DecodedPicture decodeJpeg(const std::uint8_t* data, std::size_t size) {
    DecodedPicture result;
    if (data == nullptr || size == 0) {
        result.fault = "The picture file is empty.";
        return result;
    }
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = errorExit;
    errors.base.output_message = noOutput;
    const bool decoded = decodeInto(info, errors, result, data, size);
    jpeg_destroy_decompress(&info);
    if (!decoded) {
        result.picture.reset();
        return result;
    }
    return result;
}

DecodedPicture readJpegFile(const std::string& path) {
    DecodedPicture result;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        result.fault = "The picture file \"" + path + "\" could not be found.";
        return result;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > static_cast<std::uintmax_t>(kMaxPictureFileBytes)) {
        result.fault = "The picture file \"" + path + "\" could not be read.";
        return result;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        result.fault = "The picture file \"" + path + "\" could not be read.";
        return result;
    }
    return decodeJpeg(bytes.data(), bytes.size());
}

}  // namespace gui
