// Frames held in their compact form: the compressed block read from a menu
// file, or the picture file a frame came from. A frame is decoded at the size
// it is shown (FrameAtSize) and whole only for an operation that needs the
// whole picture (DecodeWhole), under a budget on what is decoded at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "model/LargeBlocks.h"
#include "model/MenuType.h"

namespace model {

// A frame's compact form. Immutable: every copy of a picture shares it, and
// it may be decoded on several threads at once.
class CompactPicture {
public:
    virtual ~CompactPicture() = default;
    // The whole picture in its own size; none when it cannot be decoded.
    virtual std::optional<Picture> whole() const = 0;
    // The picture at width x height, every pixel the nearest one of the whole
    // picture; none when it cannot be decoded.
    virtual std::optional<Picture> at(int width, int height) const = 0;
    // Bytes this form holds in memory.
    virtual std::size_t heldBytes() const = 0;
    // The stored block (R and the zlib stream) when this is one, so that a
    // save can write it as it is.
    virtual const ByteBuffer* storedBlock() const { return nullptr; }
};

// A stored frame of width x height, its block not inflated. The block must
// hold a frame stream's block whose size fields were checked (ReadFrameStream).
Picture StoredFrame(int width, int height, ByteBuffer block);

// Inflates a block without keeping the pixels, a few rows at a time: true
// when it holds exactly width x height pixels.
bool CheckFrameBlock(std::span<const std::uint8_t> block, int width, int height);

// Picture files as the programs read them (supplied by gui, as the model
// knows no picture format).
struct PictureFiles {
    // The size `load` gives for the file, from its header; none when it is
    // not a picture that can be loaded.
    std::function<std::optional<std::pair<int, int>>(const std::string& path)> probe;
    // The picture; with a size above 0, the file may be decoded smaller as
    // long as it is at least minWidth x minHeight (or whole when it is
    // smaller than that).
    std::function<std::optional<Picture>(const std::string& path, int minWidth, int minHeight)> load;
};

// A frame that is the picture file at `path`, of the size its probe gave.
// `fallback`, when given, is decoded when the file cannot be read any more
// (the stored frame of a menu whose source has gone since).
Picture SourceFileFrame(const std::string& path, int width, int height,
                        std::shared_ptr<const PictureFiles> files,
                        std::shared_ptr<const CompactPicture> fallback = nullptr);

// The frame at width x height as a stretched draw shows it (nearest pixel),
// decoded from its compact form without making the whole picture where the
// form allows; an empty picture when it cannot be decoded.
Picture FrameAtSize(const Picture& frame, int width, int height);

// Bytes a frame holds in memory: its pixels and its compact form.
std::size_t HeldBytes(const Picture& frame);

// Whole frames ---------------------------------------------------------------

// Told when a whole frame does not fit the budget or the memory left.
extern const char* const kNoMemoryForFrameMessage;
// Told when a frame's compact form cannot be decoded any more.
extern const char* const kFrameNotReadMessage;

// The bytes of whole frames decoded at once for operations; 0 restores the
// default, a quarter of physical memory.
void SetWholeFrameBudget(std::size_t bytes);
std::size_t WholeFrameBudget();
// What the whole frames given out and not yet let go of hold.
std::size_t WholeFrameBytesInUse();

// A frame decoded whole for an operation; its bytes count against the
// budget until it is let go of.
class WholeFrame {
public:
    WholeFrame() = default;
    WholeFrame(WholeFrame&& other) noexcept;
    WholeFrame& operator=(WholeFrame&& other) noexcept;
    WholeFrame(const WholeFrame&) = delete;
    WholeFrame& operator=(const WholeFrame&) = delete;
    ~WholeFrame();

    explicit operator bool() const { return refusal.empty(); }

    Picture picture;      // the whole picture (its own size), when given
    std::string refusal;  // otherwise the message that tells why

private:
    friend WholeFrame DecodeWhole(const Picture& frame);
    std::size_t m_counted = 0;
};

// The whole picture of a frame: a decoded frame shares its pixels; a compact
// one is decoded when its bytes fit the budget. Refused with a message, never
// an allocation failure.
WholeFrame DecodeWhole(const Picture& frame);

}  // namespace model
