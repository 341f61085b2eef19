// Test helpers that write menu files and autorun packages byte by byte, so a
// test can start the player on a package of its own making without the
// editor's writer.
//
// Autorun application:  player bytes | "FPAK" | 2 0 0 | tagged text "" |
//                       tagged byte 0 | N | N x (name, 256 bytes | start + 1) |
//                       members | L + 1
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/MenuType.h"
#include "tests/support/Pictures.h"
#include "tests/support/TestSupport.h"

namespace testsupport {

inline void putInt32(std::string& out, std::int32_t value) {
    out += le32(static_cast<std::uint32_t>(value));
}

inline void putTaggedInt(std::string& out, std::int32_t value) {
    out.push_back(2);
    putInt32(out, 2);
    putInt32(out, value);
}

inline void putTaggedText(std::string& out, const std::string& text) {
    out.push_back(4);
    putInt32(out, static_cast<std::int32_t>(text.size()));
    out += text;
}

// An embedded frame element (marker 0) with its image frame stream.
inline void putFrame(std::string& out, int number, const model::Picture& picture) {
    out += std::string{5, 1, static_cast<char>(number), 0};
    putInt32(out, 0);
    std::string raw;
    raw.reserve(picture.pixels.size() * 4);
    for (std::uint32_t p : picture.pixels) putInt32(raw, static_cast<std::int32_t>(p));
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9);
    packed.resize(packedSize);
    putInt32(out, picture.width);
    putInt32(out, picture.height);
    putInt32(out, static_cast<std::int32_t>(packed.size() + 4));
    putInt32(out, static_cast<std::int32_t>(raw.size()));
    out += packed;
}

// A menu file as the editor writes it (kind 5, version 6.0.0).
inline std::string menuFileBytes(const model::TMenuDoc& doc) {
    std::string out = "MENU";
    out += std::string{5, 6, 0, 0, static_cast<char>(doc.ButtonCount)};
    out += le32(static_cast<std::uint32_t>(doc.FrameCount)).substr(0, 2);
    putTaggedText(out, doc.Title);
    for (std::int32_t v : {doc.AnimateTitle, doc.ButtonGap, doc.ImageWidth, doc.ImageHeight, doc.LockAspect,
                           doc.AnimationMode, doc.FrameDelay, doc.Position})
        putTaggedInt(out, v);
    for (const std::string* t : {&doc.ExpiryYear, &doc.ExpiryMonth, &doc.ExpiryDay, &doc.ExpiryMessage})
        putTaggedText(out, *t);
    for (int i = 1; i <= doc.ButtonCount; ++i) {
        const model::TMenuButton& b = doc.button(i);
        putTaggedText(out, b.Caption);
        putTaggedText(out, b.Command);
        putTaggedText(out, b.CommandArgs);
        putTaggedInt(out, b.MinimiseMenu);
        putTaggedInt(out, b.ExitMenu);
        putTaggedInt(out, b.MaximiseWindow);
        putTaggedInt(out, b.NeedsViewer);
        putTaggedText(out, b.ViewerName);
        putTaggedText(out, b.ViewerVersion);
        putTaggedInt(out, b.ViewerOrAbove);
        putTaggedInt(out, b.Height);
        putTaggedInt(out, b.DividerAfter);
    }
    for (int j = 1; j <= doc.FrameCount; ++j) {
        putFrame(out, j, doc.Frames[static_cast<std::size_t>(j - 1)]);
        putTaggedText(out, doc.FrameSources[static_cast<std::size_t>(j - 1)]);
    }
    out.push_back(0);
    return out;
}

// An autorun application: `player` followed by a package of `members`
// (name, bytes), the first being the default menu.
inline std::string autorunFileBytes(const std::vector<std::pair<std::string, std::string>>& members,
                                    const std::string& player = std::string("\x7f"
                                                                            "ELF stand-in player",
                                                                            20)) {
    std::string out = player;
    const auto fpak = static_cast<std::int32_t>(out.size());
    out += "FPAK";
    out += std::string{2, 0, 0};
    putTaggedText(out, "");
    out += std::string{1, 1, 0, 0, 0, 0};
    out.push_back(static_cast<char>(members.size()));
    std::int64_t start =
        static_cast<std::int64_t>(out.size()) + 260 * static_cast<std::int64_t>(members.size());
    for (const auto& [name, bytes] : members) {
        std::string field = name;
        field.resize(256, ' ');
        out += field;
        putInt32(out, static_cast<std::int32_t>(start + 1));
        start += static_cast<std::int64_t>(bytes.size());
    }
    for (const auto& member : members) out += member.second;
    putInt32(out, fpak + 1);
    return out;
}

}  // namespace testsupport
