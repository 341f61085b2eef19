// The menu both players' start-up benchmarks open: three buttons and frames
// of photo-like content, scrolling continuously, written byte by byte so
// that no writer of ours is timed or trusted.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "model/MenuType.h"
#include "tests/support/PackageBuilder.h"

namespace bench {

// Photo-like content: smooth colour fields with fine noise, so that it
// compresses about as a photograph does.
inline std::vector<std::uint32_t> photo(int width, int height, int seed) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    std::mt19937 noise(static_cast<unsigned>(seed));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto channel = [&](double f, double phase) {
                double v = 128 + 90 * std::sin(x * f + phase) * std::cos(y * f * 1.3 + seed);
                v += static_cast<int>(noise() % 13) - 6;
                return static_cast<std::uint32_t>(std::clamp(v, 0.0, 255.0));
            };
            pixels[static_cast<std::size_t>(y) * width + x] =
                channel(0.011, 0) | channel(0.017, 1) << 8 | channel(0.007, 2) << 16;
        }
    return pixels;
}

// The menu file of `frames` frames of width x height, frame j stored as
// blocks[(j - 1) % blocks.size()] (a frame block: R and the zlib stream).
inline std::string startupMenuBytes(const std::vector<std::vector<std::uint8_t>>& blocks, int frames,
                                    int width, int height) {
    model::TMenuDoc doc;
    doc.Title = "Benchmark";
    doc.ButtonCount = 3;
    for (int i = 1; i <= 3; ++i) doc.button(i).Caption = "Button " + std::to_string(i);
    doc.FrameCount = 0;
    doc.AnimationMode = model::ScrollUpContinuously;
    doc.FrameDelay = 40;
    std::string menu = testsupport::menuFileBytes(doc);
    menu.pop_back();  // end byte
    menu[9] = static_cast<char>(frames);
    for (int j = 1; j <= frames; ++j) {
        const auto& block = blocks[static_cast<std::size_t>(j - 1) % blocks.size()];
        menu += std::string{5, 1, static_cast<char>(j), 0};
        testsupport::putInt32(menu, 0);
        testsupport::putInt32(menu, width);
        testsupport::putInt32(menu, height);
        testsupport::putInt32(menu, static_cast<std::int32_t>(block.size()));
        menu.append(reinterpret_cast<const char*>(block.data()), block.size());
        testsupport::putTaggedText(menu, "");
    }
    menu.push_back(0);
    return menu;
}

// The anchor of both targets: zlib's inflate of every block, on one thread.
inline void inflateAll(const std::vector<std::vector<std::uint8_t>>& blocks) {
    std::vector<std::uint8_t> out;
    for (const auto& block : blocks) {
        std::uint32_t raw;
        std::memcpy(&raw, block.data(), 4);
        out.resize(raw);
        uLongf size = raw;
        uncompress(out.data(), &size, block.data() + 4, static_cast<uLong>(block.size() - 4));
    }
}

}  // namespace bench
