/*
 * Checks ScaleFrame and its two methods on small hand-made pictures: nearest, chosen by the fast
 * flag, and area averaging. Scaling to the same size must return the frame exactly and share its
 * pixel storage. The table pins down which source pixels each method takes, and with what weights.
 * Sizes below one, and empty pictures, come back unchanged.
 */
#include <gtest/gtest.h>

#include "model/FrameScaling.h"

namespace {

// The list is taken as the pixels in row-major order; nothing checks that it holds width * height
// of them.
model::Picture picture(int width, int height, std::initializer_list<std::uint32_t> pixels) {
    model::Picture p;
    p.width = width;
    p.height = height;
    p.pixels.assign(pixels.begin(), pixels.end());
    return p;
}

// Each pixel gets a fourth byte of 0xAB and channels worked out from x and y, so a method that
// dropped that byte or moved a pixel would no longer compare equal.
model::Picture gradient(int width, int height) {
    model::Picture p;
    p.width = width;
    p.height = height;
    // The buffer starts empty, so appending row by row with x innermost gives row-major order.
    model::PixelBuffer& words = p.pixels.edit();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            words.push_back(0xAB000000u | static_cast<std::uint32_t>((x * 7) & 0xFF) << 16 |
                            static_cast<std::uint32_t>((y * 5) & 0xFF) << 8 |
                            static_cast<std::uint32_t>((x + y) & 0xFF));
    return p;
}

}  // namespace

TEST(FrameScaling, TheSameSizeIsAnExactCopyWithEitherMethodFourthByteKept) {
    const model::Picture frame = gradient(37, 23);
    EXPECT_EQ(model::ScaleNearest(frame, 37, 23), frame);
    EXPECT_EQ(model::ScaleAreaAverage(frame, 37, 23), frame);
    // A save stores such a frame without copying its pixels.
    EXPECT_TRUE(model::ScaleFrame(frame, 37, 23, true).pixels.sharesWith(frame.pixels));
    EXPECT_TRUE(model::ScaleFrame(frame, 37, 23, false).pixels.sharesWith(frame.pixels));
}

TEST(FrameScaling, Table) {
    // Channels: red in the third byte, green second, blue lowest.
    const std::uint32_t r0 = 0x00000000, r3 = 0x00030303, r6 = 0x00060606, r9 = 0x00090909;
    struct Case {
        const char* name;
        model::Picture from;
        int width, height;
        bool fast;
        model::Picture want;
    };
    // Tracing "area 2x1 to 4x1": target 1 is (0 * 1 + 0x90 * 0.5) / 1.5 = 0x30, and target 2 is (0
    // * 0.5 + 0x90 * 1) / 1.5 = 0x60. Nearest keeps the 0xFF fourth byte of the pixel it copies,
    // which area averaging does not.
    const Case cases[] = {
        // Column 0 takes source column 0 alone; column 1 spans 0..2, equal weights.
        {"area 4x1 to 2x1", picture(4, 1, {r0, r3, r6, r9}), 2, 1, false, picture(2, 1, {r0, r3})},
        {"nearest 4x1 to 2x1", picture(4, 1, {r0, r3, r6, r9}), 2, 1, true, picture(2, 1, {r0, r6})},
        {"nearest 2x1 to 4x1", picture(2, 1, {0xFF000001, 0x00000002}), 4, 1, true,
         picture(4, 1, {0xFF000001, 0xFF000001, 0x00000002, 0x00000002})},
        // Upward the weights fall off at the span's ends: target 1 spans 0..0.5
        // (source 0 at 1, source 1 at 0.5), target 2 spans 0.5..1 (source 0
        // at 0.5, source 1 at 1).
        {"area 2x1 to 4x1", picture(2, 1, {0x00000000, 0x00000090}), 4, 1, false,
         picture(4, 1, {0x00000000, 0x00000030, 0x00000060, 0x00000090})},
        // The averaged result carries 0 in the fourth byte.
        {"area drops the fourth byte", picture(2, 1, {0xFF0000FE, 0xFF0000FE}), 1, 1, false,
         picture(1, 1, {0x000000FE})},
        {"area 2x2 to 1x1", picture(2, 2, {0x00102030, 0x00102030, 0x00102030, 0x00102030}), 1, 1, false,
         picture(1, 1, {0x00102030})},
    };
    for (const Case& c : cases) {
        const model::Picture got = model::ScaleFrame(c.from, c.width, c.height, c.fast);
        EXPECT_EQ(got.width, c.want.width) << c.name;
        EXPECT_EQ(got.height, c.want.height) << c.name;
        // Width and height are checked separately, so the words are compared as plain vectors, in
        // order.
        EXPECT_EQ(std::vector<std::uint32_t>(got.pixels.begin(), got.pixels.end()),
                  std::vector<std::uint32_t>(c.want.pixels.begin(), c.want.pixels.end()))
            << c.name;
    }
}

// A size below one on either side returns the input rather than an empty picture, whichever method
// is chosen.
TEST(FrameScaling, EmptyPicturesAndSizesBelowOneLeaveThePictureAsItIs) {
    const model::Picture frame = gradient(3, 3);
    EXPECT_EQ(model::ScaleFrame(frame, 0, 10, false), frame);
    EXPECT_EQ(model::ScaleFrame(frame, 10, -1, true), frame);
    EXPECT_EQ(model::ScaleFrame(model::Picture{}, 10, 10, false), model::Picture{});
}
