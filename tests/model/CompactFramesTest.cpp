// Frames held compact: opened without being inflated, decoded at the size
// shown, whole only under the budget, and saved as they were read.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "model/CompactFrames.h"
#include "model/FrameScaling.h"
#include "model/MenuFormat.h"
#include "model/MenuStream.h"
#include "model/UBmpArray.h"
#include "platform/LargeBlockSource.h"
#include "tests/model/MenuTestData.h"
#include "tests/support/TestSupport.h"

namespace {

using menutest::photoLike;
using testsupport::readFile;
using testsupport::TempDir;

model::Picture stored(const model::Picture& picture) {
    const std::vector<std::uint8_t> block = model::CompressFrame(picture.pixels);
    return model::StoredFrame(picture.width, picture.height, model::ByteBuffer(block.begin(), block.end()));
}

model::MenuReadOptions compactReading() {
    model::MenuReadOptions options;
    options.compactFrames = true;
    return options;
}

// Restores the default budget however a test ends.
struct BudgetGuard {
    ~BudgetGuard() { model::SetWholeFrameBudget(0); }
};

TEST(CompactFrames, AMenuOfLargeFramesOpensAtItsCompressedSize) {
    // Forty frames of 1024 x 1024 (4 MiB each decoded) that compress well.
    model::Picture big;
    big.width = big.height = 1024;
    big.pixels.assign(std::size_t(1024) * 1024, 0x00336699u);
    model::TMenuDoc doc = menutest::sampleMenu(0);
    doc.FrameCount = 40;
    const model::Picture frame = stored(big);
    for (int k = 0; k < doc.FrameCount; ++k) doc.Frames[std::size_t(k)] = frame;
    TempDir dir;
    ASSERT_TRUE(menutest::writeMenuFile(doc, dir.path().string(), "big.mnf").saved);
    const auto fileBytes = std::filesystem::file_size(dir.file("big.mnf"));

    model::TMenuDoc read;
    const auto report = model::ReadMenuFile(dir.file("big.mnf"), read, compactReading());
    ASSERT_EQ(report.outcome, model::MenuReadOutcome::Read) << report.fault;
    std::size_t held = 0;
    for (int k = 0; k < read.FrameCount; ++k) {
        const model::Picture& f = read.Frames[std::size_t(k)];
        EXPECT_TRUE(f.isCompact());
        EXPECT_EQ(f.width, 1024);
        held += model::HeldBytes(f);
    }
    EXPECT_LT(held, 2 * fileBytes);
    EXPECT_EQ(model::WholeFrameBytesInUse(), 0u);
    // Shown small, the frame is still the picture.
    EXPECT_EQ(model::FrameAtSize(read.Frames[39], 4, 4).pixels, model::PixelBuffer(16, 0x00336699u));
}

TEST(CompactFrames, DecodedAtASizeEqualsTheWholePictureScaledToIt) {
    const model::Picture whole = photoLike(37, 23, 5);
    const model::Picture compact = stored(whole);
    const std::vector<std::pair<int, int>> sizes = {{1, 1},   {5, 3},   {36, 23}, {37, 23},
                                                    {74, 46}, {100, 7}, {7, 100}, {37, 1}};
    for (const auto& [w, h] : sizes) {
        const model::Picture at = model::FrameAtSize(compact, w, h);
        const model::Picture expected = model::ScaleFrame(whole, w, h, true);
        ASSERT_EQ(at.width, w);
        ASSERT_EQ(at.height, h);
        EXPECT_TRUE(at.pixels == expected.pixels) << w << " x " << h;
    }
    // A damaged block gives no picture rather than a wrong one.
    std::vector<std::uint8_t> block = model::CompressFrame(whole.pixels);
    block.resize(block.size() / 2);
    const model::Picture cut = model::StoredFrame(37, 23, model::ByteBuffer(block.begin(), block.end()));
    EXPECT_TRUE(model::FrameAtSize(cut, 37, 23).empty());
    EXPECT_TRUE(model::FrameAtSize(cut, 10, 10).empty());
    EXPECT_FALSE(model::CheckFrameBlock(block, 37, 23));
    // A frame larger than any a menu shows is checked a part at a time.
    const std::vector<std::uint32_t> wide(std::size_t(2048) * 1100, 0x00123456u);
    std::vector<std::uint8_t> large = model::CompressFrame(wide);
    EXPECT_TRUE(model::CheckFrameBlock(large, 2048, 1100));
    large[large.size() - 2] ^= 1;  // its check sum
    EXPECT_FALSE(model::CheckFrameBlock(large, 2048, 1100));
}

// Unset, the budget is a quarter of the memory the system reports, on each
// system: a fixed guess would hold back a large machine and overrun a small one.
TEST(CompactFrames, TheDefaultBudgetIsAQuarterOfTheMachinesMemory) {
    BudgetGuard guard;
    model::SetWholeFrameBudget(0);
    const std::size_t physical = platform::physicalMemoryBytes();
    ASSERT_GE(physical, std::size_t(64) << 20);
    EXPECT_EQ(model::WholeFrameBudget(), physical / 4);
}

TEST(CompactFrames, AWholeFrameBeyondTheBudgetIsRefusedWithAMessage) {
    BudgetGuard guard;
    const model::Picture whole = photoLike(64, 64, 2);
    const model::Picture compact = stored(whole);
    model::SetWholeFrameBudget(64 * 64 * 4 + 100);
    {
        const model::WholeFrame first = model::DecodeWhole(compact);
        ASSERT_TRUE(first);
        EXPECT_TRUE(first.picture.pixels == whole.pixels);
        EXPECT_EQ(model::WholeFrameBytesInUse(), 64u * 64 * 4);
        // A second one at once does not fit.
        const model::WholeFrame second = model::DecodeWhole(compact);
        EXPECT_FALSE(second);
        EXPECT_EQ(second.refusal, "There is not enough memory to work on this frame now.");
    }
    EXPECT_EQ(model::WholeFrameBytesInUse(), 0u);
    // A decoded frame is already whole: nothing more to count.
    model::SetWholeFrameBudget(1);
    EXPECT_TRUE(model::DecodeWhole(whole));

    // A save that needs the frame whole is refused and leaves the old file.
    TempDir dir;
    model::TMenuDoc doc = menutest::sampleMenu(1, 64, 64);
    doc.Frames[0] = compact;
    ASSERT_TRUE(model::WriteMenu(doc, "m.mnf", dir.path().string() + "/", {}).saved);
    const std::string before = readFile(dir.file("m.mnf"));
    model::MenuWriteOptions scaled;
    scaled.prepareFrame = [](const model::Picture& p) { return model::ScaleFrame(p, 32, 32, true); };
    const auto result = model::WriteMenu(doc, "m.mnf", dir.path().string() + "/", scaled);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.reason, "Frame 1: There is not enough memory to work on this frame now.");
    EXPECT_EQ(readFile(dir.file("m.mnf")), before);
}

TEST(CompactFrames, AMenuReadCompactIsSavedByteForByte) {
    TempDir dir;
    const model::TMenuDoc doc = menutest::sampleMenu(3, 40, 30);
    ASSERT_TRUE(menutest::writeMenuFile(doc, dir.path().string(), "a.mnf").saved);
    model::TMenuDoc read;
    ASSERT_EQ(model::ReadMenuFile(dir.file("a.mnf"), read, compactReading()).outcome,
              model::MenuReadOutcome::Read);
    model::MenuWriteOptions sameSize;
    sameSize.prepareFrame = [](const model::Picture& p) { return model::ScaleFrame(p, 40, 30, false); };
    sameSize.preparedWidth = 40;
    sameSize.preparedHeight = 30;
    ASSERT_TRUE(menutest::writeMenuFile(read, dir.path().string(), "b.mnf", sameSize).saved);
    EXPECT_EQ(readFile(dir.file("b.mnf")), readFile(dir.file("a.mnf")));
    // Read back decoded, the frames are the pictures written.
    model::TMenuDoc back;
    ASSERT_EQ(model::ReadMenuFile(dir.file("b.mnf"), back).outcome, model::MenuReadOutcome::Read);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(back.Frames[std::size_t(k)], read.Frames[std::size_t(k)]);
}

TEST(CompactFrames, DamageInsideABlockIsStillFoundOnOpening) {
    TempDir dir;
    const model::TMenuDoc doc = menutest::sampleMenu(2, 40, 30);
    ASSERT_TRUE(menutest::writeMenuFile(doc, dir.path().string(), "a.mnf").saved);
    std::string bytes = readFile(dir.file("a.mnf"));
    // The last frame's zlib stream ends with its check sum, just before the
    // empty source text (5 bytes) and the end byte.
    bytes[bytes.size() - 8] = static_cast<char>(bytes[bytes.size() - 8] ^ 0x55);
    testsupport::writeFile(dir.file("a.mnf"), bytes);
    model::TMenuDoc read;
    const auto report = model::ReadMenuFile(dir.file("a.mnf"), read, compactReading());
    EXPECT_EQ(report.outcome, model::MenuReadOutcome::Damaged);
    EXPECT_EQ(report.fault, "frame 2: its picture data does not inflate to its 4800 bytes");
}

}  // namespace
