// The sample menus the tests, the fuzz seeds and the benchmarks build, and
// the pictures of their frames. Header only, over the model alone, so that
// every one of them takes it without a library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "model/MenuType.h"

namespace testsupport {

// A picture of smooth colour with some grain, like a photograph; the fourth
// byte of each pixel varies so that a lost byte shows.
inline model::Picture photoLike(int width, int height, std::uint32_t seed = 1) {
    model::Picture p;
    p.width = width;
    p.height = height;
    model::PixelBuffer& words = p.pixels.edit();
    words.resize(static_cast<std::size_t>(width) * height);
    std::uint32_t state = seed * 2654435761u + 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            const std::uint32_t grain = (state >> 24) & 7;
            const std::uint32_t b = (x * 255 / (width > 1 ? width - 1 : 1) + grain) & 0xff;
            const std::uint32_t g = (y * 255 / (height > 1 ? height - 1 : 1) + grain) & 0xff;
            const std::uint32_t r = ((x + y + seed * 40) & 0xff);
            const std::uint32_t fourth = (x * 7 + y * 3) & 0xff;
            words[static_cast<std::size_t>(y) * width + x] = b | g << 8 | r << 16 | fourth << 24;
        }
    return p;
}

// Scattered words with no run to compress: small frames whose every byte
// differs from its neighbour's.
inline model::Picture scatteredPicture(int width, int height, std::uint32_t seed) {
    model::Picture p;
    p.width = width;
    p.height = height;
    model::PixelBuffer& words = p.pixels.edit();
    for (int i = 0; i < width * height; ++i)
        words.push_back((seed * 2654435761u + static_cast<std::uint32_t>(i) * 40503u) & 0xff3f7f1fu);
    return p;
}

// A camera-sized picture: broad shading, soft bands and fine grain, so that
// its JPEG comes out near the size of a camera's (a few MB).
inline model::Picture cameraPicture(int width, int height, std::uint32_t seed) {
    std::mt19937 random(seed);
    model::Picture p;
    p.width = width;
    p.height = height;
    model::PixelBuffer& words = p.pixels.edit();
    words.resize(std::size_t(width) * height);
    const int shift = int(random() % 97);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto grain = std::uint32_t(random() % 8);
            const std::uint32_t r = (std::uint32_t(x * 200 / width) + grain) & 0xFF;
            const std::uint32_t g = (std::uint32_t(y * 200 / height) + grain) & 0xFF;
            const std::uint32_t b = (std::uint32_t((x + y + shift) / 40 % 128 + 40) + grain) & 0xFF;
            words[std::size_t(y) * width + x] = r << 16 | g << 8 | b;
        }
    return p;
}

// The sample's three buttons: a read-me, a setup and a close.
inline std::vector<model::TMenuButton> sampleButtons() {
    return {{"&Read me", "readme.txt", "", 1, 0, 1, 1, "Acme Viewer", "4.0", 1, 30, 1},
            {"&Setup", "setup\\setup.exe", "/q %CD%", 0, 0, 0, 0, "", "", 0, 24, 0},
            {"&Close Menu", "", "", 0, -1, 0, 0, "", "", 0, 22, 0}};
}

// `count` numbered buttons, a sub-menu first, then documents with and
// without a viewer by turns; the last one closes the menu.
inline std::vector<model::TMenuButton> numberedButtons(int count) {
    std::vector<model::TMenuButton> buttons;
    for (int n = 1; n <= count; ++n)
        buttons.push_back({"&Button " + std::to_string(n), n == 1 ? "sub.mnf" : "docs\\read.pdf", "%CD%", 0,
                           n == count ? 1 : 0, 0, n % 2, "Viewer", "4.0", 1, 24, n % 2});
    return buttons;
}

// What a sample menu holds: `buttons`, and `frames` frames of width x height
// made by `picture` (seeded 1, 2, ...).
struct SampleMenuShape {
    std::vector<model::TMenuButton> buttons = sampleButtons();
    int frames = 2;
    int width = 32;
    int height = 24;
    model::Picture (*picture)(int width, int height, std::uint32_t seed) = photoLike;
};

// A menu that sets every field.
inline model::TMenuDoc sampleMenu(const SampleMenuShape& shape) {
    model::TMenuDoc doc;
    doc.Title = "Sample \xe9 menu";
    doc.AnimateTitle = 1;
    doc.ButtonGap = 6;
    doc.ImageWidth = shape.width;
    doc.ImageHeight = shape.height;
    doc.LockAspect = 0;
    doc.AnimationMode = 3;
    doc.FrameDelay = 150;
    doc.Position = 10;
    doc.ExpiryYear = "2030";
    doc.ExpiryMonth = "12";
    doc.ExpiryDay = "x1";
    doc.ExpiryMessage = "Expired.\r\nSee the web site.";
    doc.ButtonCount = static_cast<int>(shape.buttons.size());
    for (std::size_t n = 0; n < shape.buttons.size(); ++n)
        doc.button(static_cast<int>(n) + 1) = shape.buttons[n];
    doc.FrameCount = shape.frames;
    for (int k = 0; k < shape.frames; ++k) {
        doc.Frames[static_cast<std::size_t>(k)] =
            shape.picture(shape.width, shape.height, static_cast<std::uint32_t>(k + 1));
        doc.FrameSources[static_cast<std::size_t>(k)] =
            k % 2 ? "" : "/home/pub/pic" + std::to_string(k) + ".jpg";
    }
    return doc;
}

}  // namespace testsupport
