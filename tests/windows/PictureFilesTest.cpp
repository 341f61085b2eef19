// The Windows player's picture files: the frames a menu keeps beside the
// player as BMP or JPEG files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/FilePaths.h"
#include "player/win32/PictureFiles.h"
#include "tests/support/TestSupport.h"

namespace player::win32 {
namespace {

void put16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8 & 0xff);
}
void put32(std::string& out, unsigned v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// A 24-bit BMP of 3 x 2 pixels, rows stored from the bottom.
std::string smallBmp() {
    const unsigned rowBytes = 12;  // 9 bytes padded to 4
    std::string out = "BM";
    put32(out, 54 + rowBytes * 2);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, 3);
    put32(out, 2);
    put16(out, 1);
    put16(out, 24);
    for (int i = 0; i < 6; ++i) put32(out, 0);
    // Bottom row: blue, green, red; top row: white, black, grey (B, G, R bytes).
    out += std::string("\xff\x00\x00\x00\xff\x00\x00\x00\xff\x00\x00\x00", 12);
    out += std::string("\xff\xff\xff\x00\x00\x00\x80\x80\x80\x00\x00\x00", 12);
    return out;
}

TEST(PictureFiles, BmpPixelsInTheFramesForm) {
    testsupport::TempDir dir;
    const std::string path = platform::utf8Path(dir.path() / "frame.bmp");
    testsupport::writeFile(path, smallBmp());
    auto picture = loadPictureFile(path);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    // Rows from the top, blue in the lowest byte, the fourth byte 0.
    EXPECT_EQ(picture->at(0, 0), 0xffffffu);
    EXPECT_EQ(picture->at(1, 0), 0x000000u);
    EXPECT_EQ(picture->at(2, 0), 0x808080u);
    EXPECT_EQ(picture->at(0, 1), 0x0000ffu);
    EXPECT_EQ(picture->at(1, 1), 0x00ff00u);
    EXPECT_EQ(picture->at(2, 1), 0xff0000u);
}

TEST(PictureFiles, JpegAndFilesThatAreNoPicture) {
    auto jpeg = loadPictureFile(testsupport::fixture("pictures/small.jpg"));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width, 16);
    EXPECT_EQ(jpeg->height, 8);
    EXPECT_EQ(jpeg->at(0, 0) >> 24, 0u);
    EXPECT_FALSE(loadPictureFile(testsupport::fixture("pictures/notjpeg.jpg")));
    EXPECT_FALSE(loadPictureFile(testsupport::fixture("pictures/no-such-picture.bmp")));
}

}  // namespace
}  // namespace player::win32
