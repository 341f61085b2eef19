/*
 * Checks the image frame stream by writing a record built from a picture with WriteBmpArray and
 * reading it back through ReadBmpArray and ArrayToBmp. The stream holds width, height, a block
 * size B and a raw size R, each a 32-bit little-endian word, followed by zlib data at the best
 * level, and B counts R's four bytes plus that data. CompressFrame and InflateFrame are also
 * tested directly on the block that begins at R, where the pixel buffer must match R exactly. In
 * streamOf, InitBmpArray runs before the picture is assigned and BmpToArray converts it.
 */
#include <gtest/gtest.h>

#include "model/MenuStream.h"
#include "model/UBmpArray.h"
#include "tests/model/MenuTestData.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::le32At;
using testsupport::readFile;
using testsupport::TempDir;

// Writes one image frame stream through the record and returns the file's bytes.
std::string streamOf(const model::Picture& picture, const std::string& path) {
    model::TBmpArray record;
    // With Width 0, InitBmpArray sets up an empty record. The picture assigned afterwards is what
    // BmpToArray converts to pixels.
    record.Width = 0;
    model::InitBmpArray(record);
    record.Bitmap = picture;
    model::BmpToArray(record);
    // The file is read only after CloseMenuStream has succeeded, so the returned bytes are the
    // finished stream.
    const model::OpenedMenuStream out = model::OpenMenuStream(path, "", true, false);
    EXPECT_TRUE(out);
    EXPECT_TRUE(model::WriteBmpArray(*out, record));
    EXPECT_TRUE(model::CloseMenuStream(*out));
    return readFile(path);
}

model::Picture readBack(const std::string& path) {
    const model::OpenedMenuStream in = model::OpenMenuStream(path, "", false, false);
    EXPECT_TRUE(in);
    model::TBmpArray record;
    model::InitBmpArray(record);
    std::string fault;
    EXPECT_TRUE(model::ReadBmpArray(*in, record, &fault)) << fault;
    model::ArrayToBmp(record);
    return record.Bitmap;
}

TEST(ImageFrameStream, A256By192FrameStoresRawSizeAndBlockSize) {
    TempDir dir;
    const auto picture = menutest::photoLike(256, 192);
    const std::string bytes = streamOf(picture, dir.file("f.bin"));
    // Eighteen bytes are needed to reach the zlib header at offsets 16 and 17, after the four
    // header words.
    ASSERT_GE(bytes.size(), 18u);
    EXPECT_EQ(le32At(bytes, 0), 256u);
    EXPECT_EQ(le32At(bytes, 4), 192u);
    const std::uint32_t blockSize = le32At(bytes, 8);
    // Here 256 * 192 pixels * 4 bytes = 196608.
    EXPECT_EQ(le32At(bytes, 12), 196608u);    // R
    EXPECT_EQ(blockSize, bytes.size() - 12);  // B: everything after it
    // B is the compressed size plus R's 4 bytes; the stream is zlib at the best level.
    EXPECT_EQ(std::uint8_t(bytes[16]), 0x78);
    EXPECT_EQ(std::uint8_t(bytes[17]), 0xDA);
    EXPECT_LT(blockSize, 196608u);
    EXPECT_EQ(readBack(dir.file("f.bin")), picture);
}

TEST(ImageFrameStream, OneColourFrameIsSmallAndReadsBackIdentical) {
    TempDir dir;
    const auto picture = testsupport::solidPicture(270, 220, 0x00336699);
    const std::string bytes = streamOf(picture, dir.file("f.bin"));
    // The 237600 raw bytes of one colour compress below 1000. More than 20 bytes remain, because
    // the 16 header bytes plus the zlib header and checksum already exceed that.
    EXPECT_LT(bytes.size(), 1000u);
    EXPECT_GT(bytes.size(), 20u);
    EXPECT_EQ(readBack(dir.file("f.bin")), picture);
}

TEST(ImageFrameStream, FourthByteAndByteOrderSurvive) {
    TempDir dir;
    model::Picture picture;
    picture.width = 3;
    picture.height = 2;
    // The pixels mix fourth bytes of 0x00, 0x7F, 0x80, 0xAA and 0xFF, so a dropped or clamped
    // fourth byte would change the read-back.
    picture.pixels.edit() = {0x01020304, 0xFF000000, 0x80FFFFFF, 0x00000000, 0x7F123456, 0xAABBCCDD};
    const std::string bytes = streamOf(picture, dir.file("f.bin"));
    EXPECT_EQ(readBack(dir.file("f.bin")), picture);

    // The raw bytes are the little-endian words, top row first.
    model::PixelBuffer pixels(6);
    // The block passed in starts at offset 12, the R word, which is where InflateFrame expects it
    // to begin.
    ASSERT_TRUE(model::InflateFrame(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()) + 12, bytes.size() - 12}, pixels));
    EXPECT_EQ(pixels, picture.pixels);
}

TEST(ImageFrameStream, InflateFrameWantsTheExactSize) {
    const auto picture = menutest::photoLike(10, 10);
    const auto block = model::CompressFrame(picture.pixels);
    // Ten by ten pixels make R 400 bytes. Buffers one pixel short or long must both fail.
    model::PixelBuffer exact(100), smaller(99), larger(101);
    EXPECT_TRUE(model::InflateFrame(block, exact));
    EXPECT_EQ(exact, picture.pixels);
    EXPECT_FALSE(model::InflateFrame(block, smaller));
    EXPECT_FALSE(model::InflateFrame(block, larger));

    // R claims fewer bytes than the stream holds: inflating stops at R.
    auto shortClaim = block;
    // 396 is 99 pixels * 4, so R now matches the smaller buffer. The stream still holds 400 bytes,
    // and the frame is refused.
    platform::putLe32(shortClaim.data(), 396);
    EXPECT_FALSE(model::InflateFrame(shortClaim, smaller));

    auto damaged = block;
    damaged[damaged.size() / 2] ^= 0x55;
    damaged[damaged.size() / 2 + 1] ^= 0xAA;
    EXPECT_FALSE(model::InflateFrame(damaged, exact));
    // Three bytes do not even hold R's four-byte word.
    EXPECT_FALSE(model::InflateFrame(std::span<const std::uint8_t>(block.data(), 3), exact));
    // Cut before its Adler-32: every pixel is there, the stream is not whole.
    EXPECT_FALSE(model::InflateFrame(std::span<const std::uint8_t>(block.data(), block.size() - 4), exact));
}

TEST(ImageFrameStream, EmptyFrameRoundTrips) {
    TempDir dir;
    const model::Picture empty;
    const std::string bytes = streamOf(empty, dir.file("f.bin"));
    // An empty picture still writes a full header, with R equal to 0, and reads back equal.
    EXPECT_EQ(le32At(bytes, 12), 0u);
    EXPECT_EQ(readBack(dir.file("f.bin")), empty);
}

TEST(ImageFrameStream, RecordRefusesPixelsThatDoNotFitItsSize) {
    TempDir dir;
    model::TBmpArray record;
    record.Width = 4;
    record.Height = 4;
    // A 4 by 4 record needs 16 pixels, so 15 are refused.
    record.Pixels.resize(15);
    const model::OpenedMenuStream out = model::OpenMenuStream(dir.file("f.bin"), "", true, false);
    ASSERT_TRUE(out);
    EXPECT_FALSE(model::WriteBmpArray(*out, record));
    // The stream is abandoned rather than closed with CloseMenuStream.
    out->abandon();
}

TEST(ImageFrameStream, InitBmpArraySizesTheRecord) {
    model::TBmpArray record;
    record.Width = 5;
    record.Height = 3;
    model::InitBmpArray(record);
    EXPECT_TRUE(record.Initialised);
    EXPECT_EQ(record.Pixels.size(), 15u);
    EXPECT_EQ(record.Bitmap.width, 5);
    // Pixels are stored row by row, so (4, 2) in a 5-wide record is index 2 * 5 + 4 = 14.
    record.pixel(4, 2) = 7;
    EXPECT_EQ(record.Pixels[14], 7u);
}

}  // namespace
