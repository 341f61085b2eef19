// Menus and pictures the menu file tests share.
#pragma once

#include <cstdint>
#include <string>

#include "model/MenuFormat.h"
#include "model/MenuType.h"
#include "tests/support/Pictures.h"

namespace menutest {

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

// A menu that uses every field.
inline model::TMenuDoc sampleMenu(int frames = 2, int frameWidth = 32, int frameHeight = 24) {
    model::TMenuDoc doc;
    doc.Title = "Sample \xe9 menu";
    doc.AnimateTitle = 1;
    doc.ButtonGap = 6;
    doc.ImageWidth = frameWidth;
    doc.ImageHeight = frameHeight;
    doc.LockAspect = 0;
    doc.AnimationMode = 3;
    doc.FrameDelay = 150;
    doc.Position = 10;
    doc.ExpiryYear = "2030";
    doc.ExpiryMonth = "12";
    doc.ExpiryDay = "x1";
    doc.ExpiryMessage = "Expired.\r\nSee the web site.";
    doc.ButtonCount = 3;
    doc.button(1) = {"&Read me", "readme.txt", "", 1, 0, 1, 1, "Acme Viewer", "4.0", 1, 30, 1};
    doc.button(2) = {"&Setup", "setup\\setup.exe", "/q %CD%", 0, 0, 0, 0, "", "", 0, 24, 0};
    doc.button(3) = {"&Close Menu", "", "", 0, -1, 0, 0, "", "", 0, 22, 0};
    doc.FrameCount = frames;
    for (int k = 0; k < frames; ++k) {
        doc.Frames[static_cast<std::size_t>(k)] =
            photoLike(frameWidth, frameHeight, static_cast<std::uint32_t>(k + 1));
        doc.FrameSources[static_cast<std::size_t>(k)] =
            k % 2 ? "" : "/home/pub/pic" + std::to_string(k) + ".jpg";
    }
    return doc;
}

inline model::MenuWriteResult writeMenuFile(const model::TMenuDoc& doc, const std::string& folder,
                                            const std::string& name, model::MenuWriteOptions options = {}) {
    options.allowExternal = options.allowExternal && !options.externalFolder.empty();
    return model::WriteMenu(doc, name, folder + "/", options);
}

}  // namespace menutest
