/*
 * Keeps picture frames compact: either a stored zlib block, prefixed by a 4-byte little-endian
 * count of raw bytes, or the path of a picture file with an optional fallback form. Both are
 * CompactPicture implementations that a Picture shares through its compact pointer. FrameAtSize
 * asks that form for a nearest-pixel picture at the shown size, and a stored block gets there by
 * inflating one source row at a time. DecodeWhole makes the whole picture, but only after
 * reserving its byte count in a process-wide atomic counter held under WholeFrameBudget. A
 * WholeFrame hands that reservation back when it is destroyed or overwritten by a move.
 */
#include "model/CompactFrames.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <new>
#include <vector>

#include "model/FrameScaling.h"
#include "model/UBmpArray.h"
#include "platform/ByteOrder.h"
#include "platform/LargeBlockSource.h"

namespace model {

// Both texts are stored in WholeFrame::refusal, so a non-empty refusal is what makes a WholeFrame
// test false.
const char* const kNoMemoryForFrameMessage = "There is not enough memory to work on this frame now.";
const char* const kFrameNotReadMessage = "The picture of this frame could not be read.";

namespace {

// Inflates a frame's block a part at a time, never holding the whole frame.
class BlockInflater {
public:
    // A block shorter than the 4-byte header leaves m_ok false, so every later read and finish
    // fails. m_initialised records separately whether inflateEnd is owed. zlib's next_in is not
    // const, but inflate only reads from it, which is why the const_cast is needed.
    explicit BlockInflater(std::span<const std::uint8_t> block) {
        m_ok = block.size() >= 4 && inflateInit(&m_stream) == Z_OK;
        m_initialised = m_ok;
        if (!m_ok) return;
        m_raw = platform::readLe32(block.data());
        m_stream.next_in = const_cast<Bytef*>(block.data() + 4);
        m_stream.avail_in = static_cast<uInt>(block.size() - 4);
    }
    ~BlockInflater() {
        if (m_initialised) inflateEnd(&m_stream);
    }
    BlockInflater(const BlockInflater&) = delete;
    BlockInflater& operator=(const BlockInflater&) = delete;

    std::uint64_t raw() const { return m_raw; }

    // Fills `out` with the next bytes; false on damage or an early end.
    bool read(std::uint8_t* out, std::size_t size) {
        if (!m_ok) return false;
        m_stream.next_out = out;
        m_stream.avail_out = static_cast<uInt>(size);
        while (m_stream.avail_out > 0) {
            if (m_ended) return m_ok = false;
            const uInt before = m_stream.avail_out;
            const int result = inflate(&m_stream, Z_NO_FLUSH);
            if (result == Z_STREAM_END)
                m_ended = true;
            else if (result != Z_OK || (m_stream.avail_out == before && m_stream.avail_in == 0))
                return m_ok = false;
        }
        return true;
    }

    // After every raw byte was read: the stream ends there, its check sum
    // right, as libdeflate demands of a whole inflate.
    bool finish() {
        if (!m_ok) return false;
        if (m_ended) return true;
        std::uint8_t extra = 0;
        m_stream.next_out = &extra;
        m_stream.avail_out = 1;
        return inflate(&m_stream, Z_FINISH) == Z_STREAM_END && m_stream.avail_out == 1;
    }

private:
    z_stream m_stream{};
    std::uint64_t m_raw = 0;
    bool m_ok = false;
    bool m_initialised = false;
    bool m_ended = false;
};

Picture decodedPicture(int width, int height, PixelBuffer&& words) {
    Picture p;
    p.width = width;
    p.height = height;
    p.pixels = std::move(words);
    return p;
}

// The block stays exactly as read, and the sizes are the ones its caller checked, so every decode
// inflates it again from the start.
class StoredBlock final : public CompactPicture {
public:
    StoredBlock(int width, int height, ByteBuffer block)
        : m_width(width), m_height(height), m_block(std::move(block)) {}

    // Allocates width × height words and lets InflateFrame fill them; if InflateFrame refuses,
    // there is no picture.
    std::optional<Picture> whole() const override {
        PixelBuffer words(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height));
        if (!InflateFrame(m_block, words)) return std::nullopt;
        return decodedPicture(m_width, m_height, std::move(words));
    }

    // The same size goes through whole(). Any other size first needs the header's raw count to
    // equal m_width × m_height × 4; otherwise nothing is inflated.
    std::optional<Picture> at(int width, int height) const override {
        if (width == m_width && height == m_height) return whole();
        if (width <= 0 || height <= 0 || !FrameSizeAcceptable(width, height) || m_width <= 0 || m_height <= 0)
            return std::nullopt;
        BlockInflater in(m_block);
        if (in.raw() != static_cast<std::uint64_t>(m_width) * m_height * 4) return std::nullopt;
        // The nearest pixel as ScaleNearest takes it: source rows only grow
        // with target rows, so each is inflated once and used while it lasts.
        const double rx = 1.0 / (static_cast<double>(width) / m_width);
        const double ry = 1.0 / (static_cast<double>(height) / m_height);
        std::vector<int> columns(static_cast<std::size_t>(width));
        for (int x = 0; x < width; ++x)
            columns[static_cast<std::size_t>(x)] = std::min(static_cast<int>(x * rx), m_width - 1);
        std::vector<std::uint32_t> row(static_cast<std::size_t>(m_width));
        PixelBuffer words(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        int y = 0;
        // Every source row up to the last one used must be inflated to move the stream on, even
        // rows no target row maps to. With m_height 4 and height 2, ry is 2, target rows 0 and 1
        // take source rows 0 and 2, row 1 is read and dropped, and row 3 is never read.
        for (int source = 0; source < m_height && y < height; ++source) {
            if (!in.read(reinterpret_cast<std::uint8_t*>(row.data()), row.size() * 4)) return std::nullopt;
            // The block holds little-endian words, so on a big-endian host each row is
            // byte-swapped before it is copied.
            if constexpr (std::endian::native == std::endian::big)
                for (auto& w : row) w = __builtin_bswap32(w);
            for (; y < height && std::min(static_cast<int>(y * ry), m_height - 1) == source; ++y) {
                std::uint32_t* target = words.data() + static_cast<std::size_t>(y) * width;
                for (int x = 0; x < width; ++x)
                    target[x] = row[static_cast<std::size_t>(columns[static_cast<std::size_t>(x)])];
            }
        }
        if (y < height) return std::nullopt;
        return decodedPicture(width, height, std::move(words));
    }

    std::size_t heldBytes() const override { return m_block.capacity() + sizeof *this; }
    // Lets a save write the block unchanged instead of compressing the pixels again.
    const ByteBuffer* storedBlock() const override { return &m_block; }

private:
    int m_width, m_height;
    ByteBuffer m_block;
};

// Holds no pixels. Each decode reads the file again through m_files->load, and when that fails it
// goes to the fallback form, if there is one.
class SourceFile final : public CompactPicture {
public:
    SourceFile(std::string path, std::shared_ptr<const PictureFiles> files,
               std::shared_ptr<const CompactPicture> fallback)
        : m_path(std::move(path)), m_files(std::move(files)), m_fallback(std::move(fallback)) {}

    std::optional<Picture> whole() const override {
        if (auto p = load(0, 0)) return p;
        return m_fallback ? m_fallback->whole() : std::nullopt;
    }

    // The target size is passed as a minimum, so the loader may decode a smaller image than the
    // whole file. Whatever size comes back is then scaled to exactly width × height.
    std::optional<Picture> at(int width, int height) const override {
        if (auto p = load(width, height)) {
            if (p->width == width && p->height == height) return p;
            return ScaleFrame(*p, width, height, true);
        }
        return m_fallback ? m_fallback->at(width, height) : std::nullopt;
    }

    std::size_t heldBytes() const override {
        return m_path.capacity() + sizeof *this + (m_fallback ? m_fallback->heldBytes() : 0);
    }

private:
    // Rejects a missing loader and any result that is empty, of an unacceptable size, or whose
    // pixel count differs from width × height, so later code can index width × height pixels.
    std::optional<Picture> load(int width, int height) const {
        if (!m_files || !m_files->load) return std::nullopt;
        std::optional<Picture> p = m_files->load(m_path, width, height);
        if (!p || p->empty() || !FrameSizeAcceptable(p->width, p->height) ||
            p->pixels.size() != static_cast<std::size_t>(p->width) * static_cast<std::size_t>(p->height))
            return std::nullopt;
        return p;
    }

    std::string m_path;
    std::shared_ptr<const PictureFiles> m_files;
    std::shared_ptr<const CompactPicture> m_fallback;
};

// A budget of 0 means the default in WholeFrameBudget. bytesInUse is shared by every thread that
// decodes whole frames.
std::atomic<std::size_t> budgetBytes{0};
std::atomic<std::size_t> bytesInUse{0};

// The test is written as used > budget − bytes so that used + bytes cannot overflow. With a budget
// of 100, 60 in use and 50 asked for, 60 > 50, so the request is refused. A failed
// compare_exchange reloads `used`, and the test runs again against the new value.
bool take(std::size_t bytes) {
    const std::size_t budget = WholeFrameBudget();
    std::size_t used = bytesInUse.load();
    do {
        if (bytes > budget || used > budget - bytes) return false;
    } while (!bytesInUse.compare_exchange_weak(used, used + bytes));
    return true;
}

void giveBack(std::size_t bytes) {
    if (bytes > 0) bytesInUse.fetch_sub(bytes);
}

}  // namespace

Picture StoredFrame(int width, int height, ByteBuffer block) {
    Picture p;
    p.width = width;
    p.height = height;
    p.compact = std::make_shared<const StoredBlock>(width, height, std::move(block));
    return p;
}

// The header must first equal width × height × 4, which is 24 for a 3 × 2 frame; negative sizes
// are refused before the multiplication.
bool CheckFrameBlock(std::span<const std::uint8_t> block, int width, int height) {
    if (width < 0 || height < 0 || block.size() < 4 ||
        platform::readLe32(block.data()) != static_cast<std::uint64_t>(width) * height * 4)
        return false;
    // A frame of a size a menu shows is inflated whole, faster, into a buffer
    // each reading thread keeps; a larger one a part at a time.
    constexpr std::size_t kWholeCheckWords = std::size_t(2) << 20;
    const std::size_t words = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (words <= kWholeCheckWords) {
        thread_local std::vector<std::uint32_t> scratch;
        scratch.resize(words);
        return InflateFrame(block, scratch);
    }
    // Reads exactly the raw count in 64 KiB parts, then finish confirms that the stream ends there
    // and nothing follows.
    BlockInflater in(block);
    std::vector<std::uint8_t> part(std::size_t(64) * 1024);
    for (std::uint64_t left = in.raw(); left > 0;) {
        const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(left, part.size()));
        if (!in.read(part.data(), size)) return false;
        left -= size;
    }
    return in.finish();
}

Picture SourceFileFrame(const std::string& path, int width, int height,
                        std::shared_ptr<const PictureFiles> files,
                        std::shared_ptr<const CompactPicture> fallback) {
    Picture p;
    p.width = width;
    p.height = height;
    p.compact = std::make_shared<const SourceFile>(path, std::move(files), std::move(fallback));
    return p;
}

// A decoded frame must have exactly width × height pixels before it is scaled. An allocation
// failure while scaling or decoding gives an empty picture instead of an exception.
Picture FrameAtSize(const Picture& frame, int width, int height) {
    if (frame.empty() || width <= 0 || height <= 0) return {};
    try {
        if (!frame.isCompact()) {
            if (frame.pixels.size() !=
                static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height))
                return {};
            return ScaleFrame(frame, width, height, true);
        }
        std::optional<Picture> p = frame.compact->at(width, height);
        return p ? std::move(*p) : Picture{};
    } catch (const std::bad_alloc&) {
        return {};
    }
}

std::size_t HeldBytes(const Picture& frame) {
    return frame.pixels.size() * sizeof(std::uint32_t) + (frame.compact ? frame.compact->heldBytes() : 0);
}

void SetWholeFrameBudget(std::size_t bytes) {
    budgetBytes = bytes;
}

// With no budget set, the budget is a quarter of physical memory, or 1 GiB when physical memory
// reads as 0.
std::size_t WholeFrameBudget() {
    const std::size_t set = budgetBytes.load();
    if (set > 0) return set;
    const std::size_t physical = platform::physicalMemoryBytes();
    return physical > 0 ? physical / 4 : std::size_t(1) << 30;
}

std::size_t WholeFrameBytesInUse() {
    return bytesInUse.load();
}

// The exchange zeroes the source's count, so only one of the two objects ever gives the
// reservation back.
WholeFrame::WholeFrame(WholeFrame&& other) noexcept
    : picture(std::move(other.picture)),
      refusal(std::move(other.refusal)),
      m_counted(std::exchange(other.m_counted, 0)) {}

// Returns this object's own reservation before taking over the other's.
WholeFrame& WholeFrame::operator=(WholeFrame&& other) noexcept {
    if (this != &other) {
        giveBack(m_counted);
        picture = std::move(other.picture);
        refusal = std::move(other.refusal);
        m_counted = std::exchange(other.m_counted, 0);
    }
    return *this;
}

WholeFrame::~WholeFrame() {
    giveBack(m_counted);
}

// A frame that is already decoded is copied without its compact form and is not counted. A compact
// frame reserves w × h × 4 bytes, with negative sizes counted as 0, before decoding. m_counted is
// set before the decode, so the reservation is returned when the WholeFrame goes, even if decoding
// fails.
WholeFrame DecodeWhole(const Picture& frame) {
    WholeFrame out;
    if (!frame.isCompact()) {
        out.picture = frame;
        out.picture.compact.reset();
        return out;
    }
    const std::size_t bytes = static_cast<std::size_t>(std::max(frame.width, 0)) *
                              static_cast<std::size_t>(std::max(frame.height, 0)) * sizeof(std::uint32_t);
    if (!take(bytes)) {
        out.refusal = kNoMemoryForFrameMessage;
        return out;
    }
    out.m_counted = bytes;
    try {
        std::optional<Picture> p = frame.compact->whole();
        if (!p) {
            out.refusal = kFrameNotReadMessage;
            return out;
        }
        out.picture = std::move(*p);
    } catch (const std::bad_alloc&) {
        out.refusal = kNoMemoryForFrameMessage;
    }
    return out;
}

// The cheap tests come first: different sizes, shared pixel storage or the same compact object.
// Only then are both frames decoded. Two frames that cannot be decoded compare equal, and one that
// cannot be decoded never equals one that can.
bool Picture::operator==(const Picture& other) const {
    if (width != other.width || height != other.height) return false;
    if (pixels.sharesWith(other.pixels)) return true;
    if (isCompact() && other.isCompact() && compact == other.compact) return true;
    const auto words = [](const Picture& p) -> std::optional<Picture> {
        if (!p.isCompact()) return p;
        return p.compact->whole();
    };
    const std::optional<Picture> a = words(*this), b = words(other);
    if (!a || !b) return !a && !b;
    return a->pixels == b->pixels;
}

}  // namespace model
