// The picture clipboard: our frames' pixel words out and back, and pictures
// that other programs put there with transparency.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "platform/linux/LinuxServices.h"

namespace {

using namespace platform;

// Each test gets a fresh LinuxServices and reaches its Clipboard through all(), so it shares the
// system clipboard that QGuiApplication::clipboard() reads and writes.
class RealClipboard : public ::testing::Test {
protected:
    LinuxServices m_linux;
    Clipboard& clipboard() { return *m_linux.all().clipboard; }
};

TEST_F(RealClipboard, PicturesGoOutOpaqueAndComeBackWithTheFourthByteZero) {
    ClipboardPicture picture;
    picture.width = 3;
    picture.height = 2;
    // The top byte of each word varies (00, 7F, FF, 01, AA) to show that it is ignored. For
    // example, 0x7F445566 goes out as the opaque 0xFF445566 and comes back as 0x445566.
    picture.pixels = {0x00112233u, 0x7F445566u, 0xFF778899u, 0x01000000u, 0x00FFFFFFu, 0xAA0000FFu};
    ASSERT_TRUE(clipboard().setPicture(picture));

    const QImage shared = QGuiApplication::clipboard()->image();
    ASSERT_EQ(shared.size(), QSize(3, 2));
    EXPECT_EQ(shared.pixel(1, 0), 0xFF445566u);  // red 44, green 55, blue 66, opaque
    EXPECT_FALSE(shared.hasAlphaChannel());

    auto back = clipboard().picture();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->pixels,
              (std::vector<std::uint32_t>{0x112233u, 0x445566u, 0x778899u, 0x000000u, 0xFFFFFFu, 0x0000FFu}));
}

TEST_F(RealClipboard, TransparencyFromOtherProgramsIsLaidOverWhite) {
    QImage image(4, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0xFF102030u);  // opaque: as it is
    image.setPixel(1, 0, 0x00102030u);  // transparent: white
    image.setPixel(2, 0, 0x80000000u);  // half black: mid grey
    image.setPixel(3, 0, 0x40FF0000u);  // a quarter red
    QGuiApplication::clipboard()->setImage(image);
    auto picture = clipboard().picture();
    ASSERT_TRUE(picture);
    // Each channel is laid over white as c*a/255 + 255*(255-a)/255. Half-alpha black, 0x80, gives
    // 255*127/255 = 127 = 0x7F. Quarter red, alpha 0x40 = 64, keeps red at 255 and gives green and
    // blue 255*191/255 = 191 = 0xBF.
    EXPECT_EQ(picture->pixels, (std::vector<std::uint32_t>{0x102030u, 0xFFFFFFu, 0x7F7F7Fu, 0xFFBFBFu}));
}

TEST_F(RealClipboard, NoPictureAndMalformedPictures) {
    QGuiApplication::clipboard()->setText("just words");
    EXPECT_EQ(clipboard().picture(), std::nullopt);

    ClipboardPicture empty;
    // An empty picture is refused, and so is one with fewer words than width*height (3 for a 2x2
    // picture). A refused set leaves the text already on the clipboard in place.
    EXPECT_FALSE(clipboard().setPicture(empty));
    ClipboardPicture short_;
    short_.width = 2;
    short_.height = 2;
    short_.pixels = {1, 2, 3};  // one pixel missing
    EXPECT_FALSE(clipboard().setPicture(short_));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "just words");
}

}  // namespace
