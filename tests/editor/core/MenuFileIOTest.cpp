// The editor's opening and saving of menu files through the model's reader
// and writer: round trips, frame sources and refused files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>

#include "editor/core/EditorCommands.h"
#include "editor/core/MenuFileIO.h"
#include "editor/core/PreviewFrames.h"
#include "model/CompactFrames.h"
#include "model/mdlfilebin.h"
#include "platform/testing/RecordingServices.h"
#include "tests/support/Pictures.h"
#include "tests/support/ProgramValues.h"
#include "tests/support/TestSupport.h"

using namespace editor;
using Status = MenuFileRead::Status;

namespace {

// A menu with a title, a position, a two-line CR LF expiry message and three buttons: button 2 has
// a command, button 3 a divider after it. It also holds two solid 270 x 220 frames of different
// colours, so a swap or loss of either frame would show.
model::TMenuDoc threeButtonMenu() {
    model::TMenuDoc doc = model::NewMenuDoc(24);
    doc.Title = "Tours";
    doc.Position = 7;
    doc.ExpiryMessage = "Gone.\r\nBye.";
    doc.ButtonCount = 3;
    doc.button(2) = model::AddedButton(2, 30);
    doc.button(2).Command = "docs\\readme.txt";
    doc.button(3) = model::AddedButton(3, 24);
    doc.button(3).DividerAfter = 1;
    doc.FrameCount = 2;
    doc.Frames[0] = testsupport::solidPicture(270, 220, 0x00102030);
    doc.Frames[1] = testsupport::solidPicture(270, 220, 0x00405060);
    return doc;
}

// Each test gets its own recorded platform services and a temporary folder. The program file is
// set inside that folder both for the recording and for the program values.
class MenuFiles : public ::testing::Test {
protected:
    void SetUp() override { rec->setProgramFile(dir.file("Lorikeet Menu Editor.exe")); }
    // Gives the folder with a trailing slash, as WriteMenuFile takes the folder and the file name
    // apart.
    std::string folder() const { return dir.path().string() + "/"; }
    platform::ScopedRecording rec;
    testsupport::TempDir dir;
    testsupport::ScopedProgramValues program{dir.file("Lorikeet Menu Editor.exe")};
};

}  // namespace

TEST_F(MenuFiles, ASavedMenuReadsBackIdentically) {
    const model::TMenuDoc doc = threeButtonMenu();
    const auto written = WriteMenuFile(doc, "Tours.mnf", folder(), {});
    ASSERT_TRUE(written.saved);
    EXPECT_TRUE(written.exitButtonFound);
    const MenuFileRead read = ReadMenuFile(folder() + "Tours.mnf");
    ASSERT_EQ(read.status, Status::Read);
    // A file written without the snapshot option must read back as no snapshot.
    EXPECT_FALSE(read.snapshot);
    EXPECT_TRUE(read.missingSources.empty());
    EXPECT_EQ(read.doc.Title, doc.Title);
    EXPECT_EQ(read.doc.Position, 7);
    EXPECT_EQ(read.doc.ExpiryMessage, doc.ExpiryMessage);
    EXPECT_EQ(read.doc.Buttons, doc.Buttons);
    EXPECT_EQ(read.doc.FrameCount, 2);
    EXPECT_EQ(read.doc.Frames[0], doc.Frames[0]);
    EXPECT_EQ(read.doc.Frames[1], doc.Frames[1]);
    // And what the reader gave, written again, is the same file.
    ASSERT_TRUE(WriteMenuFile(read.doc, "Again.mnf", folder(), {}).saved);
    EXPECT_EQ(testsupport::readFile(folder() + "Again.mnf"), testsupport::readFile(folder() + "Tours.mnf"));
}

// A save scales the frames to ImageWidth x ImageHeight: the 540 x 440 frame and the untouched 270
// x 220 one both become 100 wide.
TEST_F(MenuFiles, FramesAreStoredAtTheImageSizeAndSnapshotsWithout) {
    model::TMenuDoc doc = threeButtonMenu();
    doc.Frames[0] = testsupport::solidPicture(540, 440, 0x00AABBCC);
    doc.ImageWidth = 100;
    doc.ImageHeight = 80;
    ASSERT_TRUE(WriteMenuFile(doc, "Scaled.mnf", folder(), {}).saved);
    const MenuFileRead read = ReadMenuFile(folder() + "Scaled.mnf");
    EXPECT_EQ(read.doc.Frames[0], testsupport::solidPicture(100, 80, 0x00AABBCC));
    EXPECT_EQ(read.doc.Frames[1].width, 100);

    // A snapshot save, read back, reports itself as a snapshot and keeps the buttons.
    MenuFileWrite snapshot;
    snapshot.snapshot = true;
    ASSERT_TRUE(WriteMenuFile(doc, "UD001.und", folder(), snapshot).saved);
    const MenuFileRead restored = ReadMenuFile(folder() + "UD001.und");
    ASSERT_EQ(restored.status, Status::Read);
    EXPECT_TRUE(restored.snapshot);
    EXPECT_EQ(restored.doc.Buttons, doc.Buttons);
    // CopyMenuSettings takes the button count and image size from the restored menu into a fresh
    // document.
    model::TMenuDoc into = model::NewMenuDoc(24);
    CopyMenuSettings(restored.doc, into);
    EXPECT_EQ(into.ButtonCount, 3);
    EXPECT_EQ(into.ImageWidth, 100);
    EXPECT_EQ(into.FrameCount, 1);  // the frames stay as they were
}

TEST_F(MenuFiles, ASaveScalesEachFrameByTheChosenMethod) {
    model::TMenuDoc doc = threeButtonMenu();
    model::Picture stripes = testsupport::solidPicture(90, 40, 0);
    // Each pixel's value depends on both its column and its row, so the scaled result depends on
    // the method chosen.
    for (std::size_t i = 0; i < stripes.pixels.size(); ++i)
        stripes.pixels.edit()[i] = static_cast<std::uint32_t>((i % 90) * 2 + ((i / 90) << 9));
    doc.Frames[0] = stripes;
    doc.ImageWidth = 80;
    doc.ImageHeight = 60;
    for (const bool fast : {true, false}) {
        MenuFileWrite how;
        how.fastScaling = fast;
        ASSERT_TRUE(WriteMenuFile(doc, "Scaled.mnf", folder(), how).saved);
        const MenuFileRead read = ReadMenuFile(folder() + "Scaled.mnf");
        EXPECT_EQ(read.doc.Frames[0],
                  fast ? model::ScaleNearest(stripes, 80, 60) : model::ScaleAreaAverage(stripes, 80, 60))
            << fast;
        EXPECT_EQ(doc.Frames[0], stripes);  // the frame in memory keeps its size
    }
}

TEST_F(MenuFiles, AMenuWrittenByTheFormatsRulesOpens) {
    // small.mnf is written by a script of its own, not by our writer.
    const MenuFileRead read = ReadMenuFile(testsupport::fixture("menus/small.mnf"));
    ASSERT_EQ(read.status, Status::Read);
    EXPECT_EQ(read.doc.Title, "Small");
    EXPECT_EQ(read.doc.ButtonCount, 2);
    EXPECT_EQ(read.doc.button(1).Caption, "&Read me");
    EXPECT_EQ(read.doc.FrameCount, 2);
    EXPECT_EQ(read.doc.Frames[0].width, 4);
    // The fixture names a source path that does not exist here, so it is reported missing and its
    // stored frame is kept.
    EXPECT_EQ(read.missingSources, std::vector<std::string>{"C:\\pics\\one.bmp"});
}

TEST_F(MenuFiles, RefusedAndDamagedFilesAreToldApart) {
    // A file of another version or with too many buttons is refused, while a bad block inside a
    // file is reported as damage. A six-byte file must not read as a menu.
    EXPECT_EQ(ReadMenuFile(testsupport::fixture("menus/version5.mnf")).status, Status::Refused);
    EXPECT_EQ(ReadMenuFile(testsupport::fixture("menus/too-many-buttons.mnf")).status, Status::Refused);
    EXPECT_EQ(ReadMenuFile(testsupport::fixture("menus/damaged-block.mnf")).status, Status::Damaged);
    testsupport::writeFile(folder() + "short.mnf", "MENU\x05\x06");
    EXPECT_NE(ReadMenuFile(folder() + "short.mnf").status, Status::Read);
    model::TMenuDoc none = threeButtonMenu();
    // A menu of no buttons still saves, but reading it back gives NoButtons rather than Read.
    none.ButtonCount = 0;
    ASSERT_TRUE(WriteMenuFile(none, "none.mnf", folder(), {}).saved);
    EXPECT_EQ(ReadMenuFile(folder() + "none.mnf").status, Status::NoButtons);
}

// Sources that still exist are loaded unscaled; gone ones are listed; one
// that is no picture file keeps the stored frame.
TEST_F(MenuFiles, FrameSourcesReloadOnlyFromPictureFiles) {
    QImage big(300, 200, QImage::Format_RGB32);
    big.fill(QColor(10, 20, 30));
    ASSERT_TRUE(big.save(QString::fromStdString(folder() + "big.bmp")));
    // A named pipe, a file that only begins like a BMP, and a BMP header with no pixels are each a
    // path that is not a readable picture.
    ASSERT_EQ(mkfifo((folder() + "pipe.bmp").c_str(), 0600), 0);
    testsupport::writeFile(folder() + "broken.bmp", "BM not really");
    // A header that claims 20000 x 20000 pixels and holds none.
    using testsupport::le32;
    testsupport::writeFile(folder() + "huge.bmp",
                           "BM" + le32(54) + le32(0) + le32(54) + le32(40) + le32(20000) + le32(20000) +
                               std::string("\x01\x00\x18\x00", 4) + std::string(24, '\0'));
    // loadPictureFile refuses the header that claims 20000 x 20000 pixels.
    EXPECT_FALSE(gui::loadPictureFile(folder() + "huge.bmp"));

    model::TMenuDoc doc = threeButtonMenu();
    doc.FrameCount = 5;
    // Frames 2 to 4 copy frame 0, so a source that cannot be used shows as frame 0's stored
    // picture.
    doc.Frames[2] = doc.Frames[3] = doc.Frames[4] = doc.Frames[0];
    doc.FrameSources = {};
    doc.FrameSources[0] = folder() + "big.bmp";
    doc.FrameSources[1] = folder() + "gone.bmp";
    doc.FrameSources[2] = folder() + "pipe.bmp";
    doc.FrameSources[3] = folder() + "broken.bmp";
    doc.FrameSources[4] = folder() + "huge.bmp";
    ASSERT_TRUE(WriteMenuFile(doc, "Sources.mnf", folder(), {}).saved);

    const MenuFileRead read = ReadMenuFile(folder() + "Sources.mnf");
    ASSERT_EQ(read.status, Status::Read);
    // An existing picture source loads at its own 300-pixel width, not at the image size.
    EXPECT_EQ(read.doc.Frames[0].width, 300);
    // The fill colour (10, 20, 30) is 0x0A141E. The frame is decoded whole first because it may be
    // held compact.
    EXPECT_EQ(model::DecodeWhole(read.doc.Frames[0]).picture.at(5, 5), 0x0A141Eu);
    EXPECT_EQ(read.doc.Frames[1], doc.Frames[1]);
    EXPECT_EQ(read.doc.Frames[2], doc.Frames[0]);
    EXPECT_EQ(read.doc.Frames[3], doc.Frames[0]);
    EXPECT_EQ(read.doc.Frames[4], doc.Frames[0]);
    // Only the absent file is listed. The pipe, the broken file and the huge header keep their
    // stored frames without being listed.
    EXPECT_EQ(read.missingSources, std::vector<std::string>{folder() + "gone.bmp"});
}

// An open keeps every frame compact, its source only probed: the preview and
// a save decode what they need from it.
TEST_F(MenuFiles, AnOpenKeepsFramesCompactAndThePreviewShowsThem) {
    QImage photo(640, 480, QImage::Format_RGB32);
    photo.fill(QColor(200, 100, 50));
    ASSERT_TRUE(photo.save(QString::fromStdString(folder() + "photo.jpg"), "JPG", 95));
    model::TMenuDoc doc = threeButtonMenu();
    doc.ImageWidth = 270;
    doc.ImageHeight = 220;
    doc.Frames[1] = testsupport::solidPicture(270, 220, 0x00405060);
    doc.FrameSources[0] = folder() + "photo.jpg";
    ASSERT_TRUE(WriteMenuFile(doc, "Photo.mnf", folder(), {}).saved);

    const MenuFileRead read = ReadMenuFile(folder() + "Photo.mnf");
    ASSERT_EQ(read.status, Status::Read);
    for (int k = 0; k < 2; ++k) {
        // Held decoded, a 640 x 480 frame of 32-bit pixels would take 1,228,800 bytes. Each frame
        // here must be held compact in under 20000.
        EXPECT_TRUE(read.doc.Frames[std::size_t(k)].isCompact()) << k;
        EXPECT_LT(model::HeldBytes(read.doc.Frames[std::size_t(k)]), 20000u) << k;
    }
    // Frame 0 reports its source's own size, not the menu's 270 x 220 image size.
    EXPECT_EQ(read.doc.Frames[0].width, 640);
    EXPECT_EQ(read.doc.Frames[0].height, 480);

    PreviewFrames preview;
    // PreviewFrames decodes the frame and scales it to the size asked for. The colour is checked
    // within 3 because JPEG is lossy.
    const QImage first = preview.image(read.doc, 0, QSize(160, 120));
    ASSERT_EQ(first.size(), QSize(160, 120));
    const QColor seen = first.pixelColor(80, 60);
    EXPECT_NEAR(seen.red(), 200, 3);
    EXPECT_NEAR(seen.green(), 100, 3);
    EXPECT_NEAR(seen.blue(), 50, 3);
    // The stored frame comes back opaque: alpha FF over its 0x405060 colour.
    EXPECT_EQ(preview.image(read.doc, 1, QSize(100, 50)).pixel(7, 7), 0xFF405060u);

    // Saved again, the source is scaled to the image size; the stored frame of
    // that size is written as it was.
    ASSERT_TRUE(WriteMenuFile(read.doc, "Again.mnf", folder(), {}).saved);
    // No decoded whole frame is left in use once the save is done.
    EXPECT_EQ(model::WholeFrameBytesInUse(), 0u);
    model::TMenuDoc again;
    // The model's own reader gives the frames as the file stores them: frame 0 is 270 wide, scaled
    // from the 640 x 480 source.
    ASSERT_EQ(model::ReadMenuFile(folder() + "Again.mnf", again).outcome, model::MenuReadOutcome::Read);
    EXPECT_EQ(again.Frames[0].width, 270);
    // Bits 16 to 23 of the pixel hold the red channel.
    EXPECT_NEAR(static_cast<int>(again.Frames[0].at(100, 100) >> 16 & 0xFF), 200, 3);
    EXPECT_EQ(again.Frames[1], doc.Frames[1]);
}
