// The limits every reader of outside bytes enforces, in one place. A length
// or count read from a file is a claim; these say which claims are believed.
#pragma once

#include <cstdint>

namespace model::limits {

constexpr int kMaxButtons = 20;          // buttons in a menu
constexpr int kMaxFrames = 100;          // frames in a menu
constexpr int kMaxPackageMembers = 100;  // entries of a package index
constexpr int kMaxPackMembers = 99;      // members a package can be built with
constexpr int kPackageNameField = 256;   // bytes of a member's name field
// A frame is never larger than the editor's largest image size by much; this
// bound keeps a damaged size from asking for gigabytes.
constexpr std::int64_t kMaxFrameSide = 16384;
constexpr std::int64_t kMaxFrameRawBytes = 64ll * 1024 * 1024;
// Deflate turns one byte into at most 1032 (a 258-byte match per two bits),
// so a raw size above this many times the compressed bytes cannot be true;
// refusing it before the pixels are allocated keeps a frame's memory in
// proportion to the bytes the file really holds.
constexpr std::int64_t kMaxInflateRatio = 1032;
// The ranges of the editor's own bars: a menu file's claim beyond them is
// brought within them on reading, so that no window, picture or layout
// grows with what a damaged or hostile file says.
constexpr int kMinImageWidth = 80;
constexpr int kMaxImageWidth = 800;
constexpr int kMinImageHeight = 60;
constexpr int kMaxImageHeight = 600;
constexpr int kMinButtonHeight = 20;
constexpr int kMaxButtonHeight = 100;
constexpr int kMinButtonGap = 0;
constexpr int kMaxButtonGap = 32;
// "err.txt" holds three short lines; the player reads no more than this.
constexpr std::int64_t kMaxSwitchesFile = 64 * 1024;

}  // namespace model::limits
