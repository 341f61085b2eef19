// The shared Qt pieces: frames on the screen, picture files as frames, the
// picture and divider widgets, the menu font, numbered controls and the
// built-in resources.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QWidget>
#include <set>

#include "gui/Frames.h"
#include "gui/MenuWidgets.h"
#include "gui/Resources.h"
#include "gui/ToolIcons.h"
#include "model/mdlfilebin.h"
#include "platform/testing/RecordingServices.h"
#include "tests/support/Pictures.h"
#include "tests/support/ProgramValues.h"
#include "tests/support/TestSupport.h"

namespace {

// frameImage yields an opaque RGB32 image whatever the fourth byte of a pixel holds.
TEST(FrameImage, OpaqueWithTheColourKeptAndThePixelsTakenOver) {
    model::Picture picture = testsupport::solidPicture(3, 2, 0x00112233u);
    picture.pixels.edit()[1] = 0x7F445566u;
    const QImage copied = gui::frameImage(picture);
    ASSERT_EQ(copied.size(), QSize(3, 2));
    EXPECT_EQ(copied.format(), QImage::Format_RGB32);
    EXPECT_EQ(copied.pixel(0, 0), 0xFF112233u);
    EXPECT_EQ(copied.pixel(1, 0), 0xFF445566u);
    // The copying form leaves the frame as it was, fourth byte included.
    EXPECT_EQ(picture.pixels[1], 0x7F445566u);

    // The moving form takes the pixels over and leaves the picture empty.
    const QImage taken = gui::frameImage(std::move(picture));
    EXPECT_EQ(taken, copied);
    EXPECT_TRUE(picture.empty());

    model::Picture damaged = testsupport::solidPicture(3, 2, 0);
    // Pixels that do not match width x height, or an empty picture, give a null image.
    damaged.pixels.resize(5);
    EXPECT_TRUE(gui::frameImage(damaged).isNull());
    EXPECT_TRUE(gui::frameImage(model::Picture{}).isNull());
}

TEST(PictureFiles, BmpPngAndJpegBecomeFrames) {
    testsupport::TempDir dir;
    QImage source(4, 3, QImage::Format_RGB32);
    source.fill(QColor(0x20, 0x80, 0xE0));
    struct Case {
        const char* file;
        const char* format;
        int tolerance;  // JPEG is lossy
    };
    // The same 4 x 3 single-colour picture is saved in each format and loaded back as a frame.
    // Only JPEG is allowed a tolerance.
    for (const Case& c : {Case{"a.bmp", "BMP", 0}, Case{"a.png", "PNG", 0}, Case{"a.jpg", "JPEG", 8}}) {
        const std::string path = dir.file(c.file);
        ASSERT_TRUE(source.save(QString::fromStdString(path), c.format)) << c.file;
        const auto frame = gui::loadPictureFile(path);
        ASSERT_TRUE(frame) << c.file;
        EXPECT_EQ(frame->width, 4);
        EXPECT_EQ(frame->height, 3);
        ASSERT_EQ(frame->pixels.size(), 12u);
        const QColor got = QColor::fromRgb(frame->pixels[7]);
        EXPECT_NEAR(got.red(), 0x20, c.tolerance) << c.file;
        EXPECT_NEAR(got.green(), 0x80, c.tolerance) << c.file;
        EXPECT_NEAR(got.blue(), 0xE0, c.tolerance) << c.file;
    }
    testsupport::writeFile(dir.file("not.bmp"), "BM not a picture");
    EXPECT_FALSE(gui::loadPictureFile(dir.file("not.bmp")));
    EXPECT_FALSE(gui::loadPictureFile(dir.file("missing.png")));
}

TEST(ImageView, ShowsTheFrameAsStoredOrStretched) {
    QWidget parent;
    // The parent widget owns the view and deletes it.
    auto* view = new gui::ImageView(&parent);
    view->setGeometry(0, 0, 20, 10);
    QImage red(10, 5, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Unstretched, the 10 x 5 frame is drawn at its own size from the top left, and the rest of
    // the 20 x 10 view shows the button face. Stretched, it fills the whole view, out to the far
    // corner at (19, 9).
    view->setImage(red);
    const QRgb face = view->palette().color(QPalette::Button).rgb();

    QImage shown = view->grab().toImage();
    EXPECT_EQ(shown.pixel(2, 2), QColor(Qt::red).rgb());
    EXPECT_EQ(shown.pixel(15, 7), face);  // beyond the frame: button face

    view->setStretched(true);
    shown = view->grab().toImage();
    EXPECT_EQ(shown.pixel(2, 2), QColor(Qt::red).rgb());
    EXPECT_EQ(shown.pixel(15, 7), QColor(Qt::red).rgb());
    EXPECT_EQ(shown.pixel(19, 9), QColor(Qt::red).rgb());
}

TEST(DividerLine, ALoweredLineAlongTheTop) {
    QWidget parent;
    auto* line = new gui::DividerLine(&parent);
    line->setGeometry(0, 0, 30, 4);
    const QImage shown = line->grab().toImage();
    // The line is drawn with the palette's Dark colour along row 0 and its Light colour along row
    // 1.
    EXPECT_EQ(shown.pixel(0, 0), line->palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(shown.pixel(29, 0), line->palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(shown.pixel(0, 1), line->palette().color(QPalette::Light).rgb());
}

TEST(MenuPieces, FontAndNumberedControls) {
    EXPECT_EQ(gui::menuFont().family(), "Tahoma");
    EXPECT_EQ(gui::menuFont().pixelSize(), 11);

    QWidget button;
    button.setObjectName("WinBtn007");
    // The number is read from the end of the object name: "WinBtn007" gives 7. "Panel1" gives -1
    // despite its trailing digit, and so does a null widget.
    EXPECT_EQ(gui::controlNumber(&button), 7);
    button.setObjectName("mnuMenuName012");
    EXPECT_EQ(gui::controlNumber(&button), 12);
    button.setObjectName("Panel1");
    EXPECT_EQ(gui::controlNumber(&button), -1);
    EXPECT_EQ(gui::controlNumber(nullptr), -1);
}

TEST(BuiltInResources, SoundsAndIconAreCarried) {
    // Each built-in sound must open from the Qt resources and begin with a RIFF header.
    for (const char* name : {"start_wav", "select_wav", "click_wav", "change_wav", "exit_wav"}) {
        QFile wave(QStringLiteral(":/lorikeet/wave/") + name);
        ASSERT_TRUE(wave.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(wave.read(4), "RIFF") << name;
    }
    EXPECT_FALSE(QImage(gui::kPlayerIcon).isNull());
}

TEST(BuiltInResources, EachEventItsSoundAndAMissingOneReported) {
    platform::ScopedRecording rec;
    testsupport::ScopedProgramValues title{testsupport::withTitle("Autorun")};
    const char* names[] = {"start_wav", "select_wav", "click_wav", "change_wav"};  // no exit_wav
    // Four sound resources are supplied, each a single byte equal to its index, and exit_wav is
    // left out.
    for (std::uint8_t k = 0; k < 4; ++k) rec->addResource(names[k], "wave", {k});
    gui::BuiltInSounds sounds;
    sounds.load();
    using model::SoundEvent;
    for (auto [event, byte] : {std::pair{SoundEvent::Start, 0}, std::pair{SoundEvent::Select, 1},
                               std::pair{SoundEvent::Click, 2}, std::pair{SoundEvent::Change, 3}}) {
        ASSERT_EQ(sounds.wave(event).size(), 1u);
        EXPECT_EQ(sounds.wave(event)[0], byte);
    }
    // The missing exit sound and the NoAction event both give empty waves.
    EXPECT_TRUE(sounds.wave(SoundEvent::Exit).empty());
    EXPECT_TRUE(sounds.wave(SoundEvent::NoAction).empty());
    // The one error shown names the missing resource and carries the program title "Autorun" as
    // its caption.
    ASSERT_EQ(rec->shownMessages().size(), 1u);
    EXPECT_EQ(rec->shownMessages()[0].text,
              "The specified resource name cannot be found in the image file: exit_wav");
    EXPECT_EQ(rec->shownMessages()[0].kind, platform::MsgError);
    EXPECT_EQ(rec->shownMessages()[0].caption, "Autorun");
}

}  // namespace

// Each tool button's picture is named for what it does, and Cut no longer
// shows Delete's waste bin where a theme has neither.
TEST(ToolIcons, EachCommandHasItsOwnPicture) {
    std::set<std::string> names;
    // Every icon value up to Stop must map to a name no other value has.
    for (int i = 0; i <= static_cast<int>(gui::ToolIcon::Stop); ++i)
        EXPECT_TRUE(names.insert(gui::toolIconName(static_cast<gui::ToolIcon>(i))).second) << i;
    EXPECT_EQ(std::string(gui::toolIconName(gui::ToolIcon::Cut)), "edit-cut");
    EXPECT_EQ(std::string(gui::toolIconName(gui::ToolIcon::Delete)), "edit-delete");
    QWidget widget;
    // Rendered at 16 x 16, Cut must give a picture, and one that differs from Delete's.
    const QImage cut = gui::toolIcon(gui::ToolIcon::Cut, widget.style()).pixmap(16, 16).toImage();
    const QImage del = gui::toolIcon(gui::ToolIcon::Delete, widget.style()).pixmap(16, 16).toImage();
    EXPECT_FALSE(cut.isNull());
    EXPECT_NE(cut, del);
}
