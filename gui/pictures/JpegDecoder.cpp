#include "gui/pictures/JpegDecoder.h"

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "model/UBmpArray.h"

namespace gui {

namespace {

// libjpeg ends the process on an error unless its handler jumps out.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf back;
    char text[JMSG_LENGTH_MAX];
    bool truncated = false;  // the data ended before the picture did
};

[[noreturn]] void errorExit(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->text);
    std::longjmp(manager->back, 1);
}

void noOutput(j_common_ptr) {}

// Warnings that mean part of the picture is made up: libjpeg fills what it
// lacks and goes on, so decoding stops here instead. Any other warning (a few
// stray bytes before a marker, an unknown JFIF revision) leaves the picture
// whole, and it is taken.
bool picturePartMissing(int code) {
    return code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE ||
           code == JWRN_ARITH_BAD_CODE || code == JWRN_MUST_RESYNC;
}

void emitMessage(j_common_ptr info, int level) {
    if (level >= 0) return;  // trace messages
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    ++info->err->num_warnings;
    if (!picturePartMissing(info->err->msg_code)) return;
    manager->truncated = info->err->msg_code == JWRN_JPEG_EOF;
    (*info->err->format_message)(info, manager->text);
    std::longjmp(manager->back, 1);
}

// libjpeg's own working memory, mostly a progressive picture's coefficients
// (two bytes a sample at the picture's full size, whatever size it is read
// at): enough for a 50-megapixel camera's progressive JPEG, and a bound for
// anything larger.
constexpr long kMaxDecoderMemory = 256l * 1024 * 1024;

// The largest of libjpeg's reductions (1/2, 1/4, 1/8) that brings a picture
// within the frame limits; 1 when it fits as it is, 0 when none does.
int reductionFor(std::int64_t width, std::int64_t height) {
    for (const int d : {1, 2, 4, 8})
        if (pictureSizeAllowed((width + d - 1) / d, (height + d - 1) / d)) return d;
    return 0;
}

std::string sizeText(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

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
                const std::uint8_t* data, std::size_t size, const JpegRequest& request) {
    if (setjmp(errors.back)) {
        const int code = errors.base.msg_code;
        if (errors.truncated)
            out.fault = kTruncatedFault;
        else if ((code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE) && out.fullWidth > 0)
            out.fault = "The picture is too large (" + sizeText(out.fullWidth, out.fullHeight) + ").";
        else
            out.fault = std::string("The picture could not be read: ") + errors.text;
        return false;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxDecoderMemory;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    out.fullWidth = info.image_width;
    out.fullHeight = info.image_height;
    // A camera's picture is larger than a frame may be; libjpeg reads it
    // smaller at little cost, never making the whole picture first.
    out.reduction = reductionFor(info.image_width, info.image_height);
    if (out.reduction == 0) {
        out.fault = "The picture is too large (" + sizeText(info.image_width, info.image_height) + ").";
        return false;
    }
    // Shown smaller: libjpeg's reduction that still covers the shown size.
    if (request.minWidth > 0 && request.minHeight > 0)
        for (const int d : {8, 4, 2})
            if (d > out.reduction && (std::int64_t(info.image_width) + d - 1) / d >= request.minWidth &&
                (std::int64_t(info.image_height) + d - 1) / d >= request.minHeight) {
                out.reduction = d;
                break;
            }
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned int>(out.reduction);
    // Print work often comes as CMYK; libjpeg gives it as four bytes a
    // pixel, turned into the frame's words row by row below.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    if (request.headerOnly) {
        jpeg_calc_output_dimensions(&info);
        if (!pictureSizeAllowed(info.output_width, info.output_height)) {
            out.fault = "The picture is too large (" + sizeText(info.image_width, info.image_height) + ").";
            return false;
        }
        out.picture.emplace();
        out.picture->width = static_cast<int>(info.output_width);
        out.picture->height = static_cast<int>(info.output_height);
        return true;
    }
    jpeg_start_decompress(&info);
    if (!pictureSizeAllowed(info.output_width, info.output_height)) {
        out.fault = "The picture is too large (" + sizeText(info.image_width, info.image_height) + ").";
        return false;
    }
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
            out.fault = kTruncatedFault;
            return false;
        }
        if (cmyk)
            cmykToFrameWords(first, got * width, info.saw_Adobe_marker != 0);
        else
            for (std::uint32_t *p = first, *end = first + got * width; p != end; ++p) *p &= 0x00FFFFFFu;
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

DecodedPicture decodeJpeg(const std::uint8_t* data, std::size_t size, const JpegRequest& request) {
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
    errors.base.emit_message = emitMessage;
    const bool decoded = decodeInto(info, errors, result, data, size, request);
    jpeg_destroy_decompress(&info);
    if (!decoded) {
        result.picture.reset();
        return result;
    }
    return result;
}

std::string pictureFileFault(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return {};
    return "The picture file \"" + path + "\" could not be found.";
}

DecodedPicture readJpegFile(const std::string& path, const JpegRequest& request) {
    DecodedPicture result;
    result.fault = pictureFileFault(path);
    if (!result.fault.empty()) return result;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > static_cast<std::uintmax_t>(kMaxPictureFileBytes)) {
        result.fault = "The picture file \"" + path + "\" could not be read.";
        return result;
    }
    // A header is near the start: a probe reads no more than it needs, unless
    // the header runs on past that.
    constexpr std::uintmax_t kHeaderBytes = 128 << 10;
    if (request.headerOnly && size > kHeaderBytes) {
        std::vector<std::uint8_t> head(static_cast<std::size_t>(kHeaderBytes));
        std::ifstream in(path, std::ios::binary);
        if (in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()))) {
            DecodedPicture header = decodeJpeg(head.data(), head.size(), request);
            if (header.picture) return header;
        }
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        result.fault = "The picture file \"" + path + "\" could not be read.";
        return result;
    }
    return decodeJpeg(bytes.data(), bytes.size(), request);
}

}  // namespace gui
