// Huge-page blocks: aligned, usable to the last byte, and the model's pixel
// buffers use them once installed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "model/LargeBlocks.h"
#include "model/MenuType.h"
#include "platform/linux/HugePageBlocks.h"

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;

TEST(HugePageBlocks, BlocksAreAlignedAndWholeForEverySize) {
    // A frame of 800 x 600, a block just over a huge page, one of several,
    // and a smaller one whose rounding up would cost too much.
    for (std::size_t bytes : {std::size_t(800 * 600 * 4), kHugePage + 1, 3 * kHugePage, std::size_t(1) << 20,
                              std::size_t(1234567)}) {
        SCOPED_TRACE(bytes);
        void* block = platform::allocateHugePageBlock(bytes);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kHugePage, 0u);
        std::memset(block, 0xA5, bytes);
        EXPECT_EQ(static_cast<unsigned char*>(block)[bytes - 1], 0xA5);
        platform::releaseHugePageBlock(block, bytes);
    }
    EXPECT_EQ(platform::allocateHugePageBlock(0), nullptr);
}

TEST(HugePageBlocks, InstalledTheyHoldLargePixelBuffers) {
    platform::installHugePageBlocks();
    {
        model::Picture frame;
        frame.pixels.assign(800 * 600, 0x00112233u);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(frame.pixels.data()) % kHugePage, 0u);
        model::Picture copy = frame;
        EXPECT_EQ(copy, frame);
        frame.pixels.resize(1024 * 768);
        EXPECT_EQ(frame.pixels[800 * 600 - 1], 0x00112233u);
    }
    platform::setLargeBlockSource(nullptr);
}

}  // namespace
