#include <gtest/gtest.h>

#include <cstdlib>

#include "gui/pictures/JpegDecoder.h"
#include "tests/support/TestSupport.h"

namespace {

std::string picturePath(const char* name) {
    return testsupport::fixture(std::string("pictures/") + name);
}

}  // namespace

TEST(JpegDecoder, ReadsPicturesIntoFramesWithAFourthByteOfZero) {
    struct Case {
        const char* file;
        int width, height;
    };
    for (const Case c : {Case{"small.jpg", 16, 8}, Case{"gray.jpg", 8, 8}, Case{"progressive.jpg", 16, 16},
                         Case{"cmyk.jpg", 16, 8}}) {
        const gui::DecodedPicture decoded = gui::readJpegFile(picturePath(c.file));
        ASSERT_TRUE(decoded.picture) << c.file << ": " << decoded.fault;
        EXPECT_EQ(decoded.picture->width, c.width) << c.file;
        EXPECT_EQ(decoded.picture->height, c.height) << c.file;
        for (const std::uint32_t pixel : decoded.picture->pixels) ASSERT_EQ(pixel >> 24, 0u) << c.file;
    }
    // small.jpg: red on the left half, green on the top half, blue 128 throughout.
    const model::Picture p = *gui::readJpegFile(picturePath("small.jpg")).picture;
    const auto near = [](std::uint32_t pixel, int r, int g, int b) {
        const int pr = (pixel >> 16) & 0xFF, pg = (pixel >> 8) & 0xFF, pb = pixel & 0xFF;
        return std::abs(pr - r) < 12 && std::abs(pg - g) < 12 && std::abs(pb - b) < 12;
    };
    EXPECT_TRUE(near(p.at(1, 1), 255, 255, 128));
    EXPECT_TRUE(near(p.at(14, 6), 0, 0, 128));
    // cmyk.jpg, inks stored inverted as print software does: red on the left, blue on the right.
    const model::Picture inks = *gui::readJpegFile(picturePath("cmyk.jpg")).picture;
    EXPECT_TRUE(near(inks.at(2, 4), 255, 0, 0));
    EXPECT_TRUE(near(inks.at(13, 4), 0, 0, 255));
}

TEST(JpegDecoder, RefusesDamageAndOversizeWithAReason) {
    struct Case {
        const char* file;
        const char* fault;
    };
    const Case cases[] = {
        {"damaged.jpg", "The picture could not be read: "},
        {"notjpeg.jpg", "The picture could not be read: "},
        // The header claims 65000 x 65000: refused before any pixel is allocated.
        {"huge.jpg", "The picture is too large (65000 x 65000)."},
        {"missing.jpg", "could not be found"},
    };
    for (const Case& c : cases) {
        const gui::DecodedPicture decoded = gui::readJpegFile(picturePath(c.file));
        EXPECT_FALSE(decoded.picture) << c.file;
        EXPECT_NE(decoded.fault.find(c.fault), std::string::npos) << c.file << ": " << decoded.fault;
    }
    EXPECT_FALSE(gui::decodeJpeg(nullptr, 0).picture);
}

// A camera's picture beyond the frame limit is read at the largest of
// libjpeg's reductions that fits; the fixtures are wider than a frame's side
// may be, and tiny for being of one colour.
TEST(JpegDecoder, PicturesLargerThanAFrameAreReadSmaller) {
    struct Case {
        const char* file;
        int reduction, width, height;
        std::int64_t fullWidth, fullHeight;
    };
    const Case cases[] = {
        {"small.jpg", 1, 16, 8, 16, 8},
        {"wide.jpg", 2, 10000, 4, 20000, 8},    // half fits
        {"wider.jpg", 4, 10000, 4, 40000, 16},  // half is still too wide
    };
    for (const Case& c : cases) {
        const gui::DecodedPicture decoded = gui::readJpegFile(picturePath(c.file));
        ASSERT_TRUE(decoded.picture) << c.file << ": " << decoded.fault;
        EXPECT_EQ(decoded.reduction, c.reduction) << c.file;
        EXPECT_EQ(decoded.picture->width, c.width) << c.file;
        EXPECT_EQ(decoded.picture->height, c.height) << c.file;
        EXPECT_EQ(decoded.fullWidth, c.fullWidth) << c.file;
        EXPECT_EQ(decoded.fullHeight, c.fullHeight) << c.file;
    }
    // The colour survives the reduction: (40, 90, 160) throughout.
    const model::Picture wide = *gui::readJpegFile(picturePath("wide.jpg")).picture;
    const std::uint32_t pixel = wide.at(5000, 2);
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 40, 3);
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), 90, 3);
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 160, 3);
}

// A warning alone (a few stray bytes before the end marker) leaves the
// picture whole; a file cut short in its picture data is refused, saying so.
TEST(JpegDecoder, WarningsKeepAWholePictureAndACutFileIsRefused) {
    const gui::DecodedPicture extra = gui::readJpegFile(picturePath("extrabytes.jpg"));
    ASSERT_TRUE(extra.picture) << extra.fault;
    EXPECT_EQ(extra.picture->width, 16);
    EXPECT_EQ(*extra.picture, *gui::readJpegFile(picturePath("small.jpg")).picture);

    const gui::DecodedPicture cut = gui::readJpegFile(picturePath("truncated.jpg"));
    EXPECT_FALSE(cut.picture);
    EXPECT_EQ(cut.fault,
              "The picture could not be read: the file ends before the whole picture (it may have been cut "
              "short).");
}

TEST(JpegDecoder, SizeLimitIsCheckedIn64Bits) {
    EXPECT_TRUE(gui::pictureSizeAllowed(4000, 3000));
    EXPECT_FALSE(gui::pictureSizeAllowed(65000, 65000));
    EXPECT_FALSE(gui::pictureSizeAllowed(16384, 16384));  // each side allowed, the whole too large
    EXPECT_FALSE(gui::pictureSizeAllowed(0, 10));
}
