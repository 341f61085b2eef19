// Pixel buffers take large blocks from the installed source and give every
// block back to the source it came from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <utility>

#include "model/LargeBlocks.h"
#include "model/MenuType.h"

namespace {

// Two counting sources; each block records which source made it.
std::map<void*, int>& owners() {
    static std::map<void*, int> blocks;
    return blocks;
}
int wrongReleases = 0;

template <int Id>
void* countedAllocate(std::size_t bytes) {
    void* block = std::malloc(bytes);
    owners()[block] = Id;
    return block;
}
template <int Id>
void countedRelease(void* block, std::size_t) noexcept {
    auto it = owners().find(block);
    if (it == owners().end() || it->second != Id) ++wrongReleases;
    if (it != owners().end()) owners().erase(it);
    std::free(block);
}

const platform::LargeBlockSource kFirst{countedAllocate<1>, countedRelease<1>};
const platform::LargeBlockSource kSecond{countedAllocate<2>, countedRelease<2>};

struct SourceFixture : ::testing::Test {
    void SetUp() override {
        owners().clear();
        wrongReleases = 0;
    }
    void TearDown() override { platform::setLargeBlockSource(nullptr); }
};

constexpr std::size_t kLargeWords = model::kLargeBlockBytes / 4;

using LargeBlockSource = SourceFixture;

TEST_F(LargeBlockSource, OnlyLargeBuffersGoToTheSource) {
    platform::setLargeBlockSource(&kFirst);
    model::Picture small, large;
    small.pixels.resize(kLargeWords - 1);
    large.pixels.resize(kLargeWords);
    EXPECT_EQ(owners().size(), 1u);
    EXPECT_EQ(owners().count(large.pixels.edit().data()), 1u);
}

TEST_F(LargeBlockSource, BlocksGoBackWhereTheyCameFromAfterTheSourceChanges) {
    platform::setLargeBlockSource(&kFirst);
    {
        model::Picture first;
        first.pixels.assign(kLargeWords, 7);
        platform::setLargeBlockSource(&kSecond);
        model::Picture second;
        second.pixels.assign(kLargeWords * 2, 9);
        platform::setLargeBlockSource(nullptr);

        // Copies, moves and swaps carry the source along with the block.
        model::Picture copy = first;
        model::Picture moved = std::move(second);
        std::swap(copy, moved);
        moved = copy;
        model::PixelBuffer plain(kLargeWords);
        plain = moved.pixels.release();
        EXPECT_EQ(plain.size(), kLargeWords * 2);
        EXPECT_EQ(plain[5], 9u);
        first.pixels.resize(kLargeWords * 3);
        EXPECT_EQ(first.pixels[0], 7u);
    }
    EXPECT_EQ(wrongReleases, 0);
    EXPECT_TRUE(owners().empty());
}

// Copies of a picture share its words until one of them is changed; the last
// holder hands its block over without a copy.
TEST(SharedPixels, CopiesShareUntilOneIsChanged) {
    model::Picture first;
    first.width = 3;
    first.height = 1;
    first.pixels = model::PixelBuffer{1, 2, 3};
    model::Picture copy = first;
    EXPECT_TRUE(copy.pixels.sharesWith(first.pixels));

    copy.pixels.edit()[0] = 9;
    EXPECT_FALSE(copy.pixels.sharesWith(first.pixels));
    EXPECT_EQ(first.pixels, (model::PixelBuffer{1, 2, 3}));
    EXPECT_EQ(copy.pixels, (model::PixelBuffer{9, 2, 3}));

    // Overwriting a shared holder whole leaves the other's words alone.
    model::Picture again = first;
    again.pixels.assign(2, 5);
    EXPECT_EQ(first.pixels, (model::PixelBuffer{1, 2, 3}));
    EXPECT_EQ(again.pixels, (model::PixelBuffer{5, 5}));

    const std::uint32_t* const words = first.pixels.data();
    model::Picture kept = first;
    EXPECT_NE(first.pixels.release().data(), words);  // shared: a copy
    EXPECT_EQ(kept.pixels.release().data(), words);   // the last holder: the block
    EXPECT_TRUE(kept.pixels.empty());
}

TEST_F(LargeBlockSource, ASourceWithoutMemoryThrowsBadAlloc) {
    static const platform::LargeBlockSource kEmpty{[](std::size_t) -> void* { return nullptr; },
                                                   [](void*, std::size_t) noexcept {}};
    platform::setLargeBlockSource(&kEmpty);
    model::PixelBuffer pixels;
    EXPECT_THROW(pixels.resize(kLargeWords), std::bad_alloc);
    EXPECT_NO_THROW(pixels.resize(16));
}

}  // namespace
