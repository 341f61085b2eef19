#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

#include "editor/core/MenuFileIO.h"
#include "tests/editor/ImageEditingFixture.h"

namespace {

using MenuImagesPaletteTest = ImageEditingFixture;

QColor pixel(const model::Picture& p, int x, int y) {
    const std::uint32_t v = testsupport::pixelAt(p, x, y);
    return QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

}  // namespace

TEST_F(MenuImagesPaletteTest, ANewMenuShowsThePlaceholderAsDrawn) {
    window->NewMenu();
    ASSERT_EQ(doc().FrameCount, 1);
    const model::Picture& blank = doc().Frames[0];
    ASSERT_EQ(blank.width, 270);
    ASSERT_EQ(blank.height, 220);
    EXPECT_TRUE(doc().FrameSources[0].empty());
    EXPECT_EQ(control<QScrollBar>("ScrollBar4")->value(), 270);
    EXPECT_EQ(control<QScrollBar>("ScrollBar5")->value(), 220);
    // The gradient (rows 10 and 60 of 220: no line drawn across it), the
    // frame, and a fourth byte of 0 everywhere.
    EXPECT_EQ(pixel(blank, 250, 10), QColor(146, 199, 252));
    EXPECT_EQ(pixel(blank, 250, 0), QColor(0, 51, 153));
    EXPECT_EQ(pixel(blank, 0, 100), QColor(0, 51, 153));
    for (int x : {20, 250}) EXPECT_EQ(pixel(blank, x, 60), QColor(111, 176, 241)) << x;
    EXPECT_EQ(pixel(blank, 250, 200), QColor(13, 111, 208));
    for (const std::uint32_t v : blank.pixels) ASSERT_EQ(v >> 24, 0u);

    // The thumbnail: 141 x 115 centred, the work-space colour beside it.
    const QImage thumb = control<QLabel>("Image1")->pixmap().toImage();
    ASSERT_EQ(thumb.size(), QSize(201, 115));
    EXPECT_EQ(thumb.pixelColor(10, 50), QColor(171, 171, 171));
    EXPECT_NE(thumb.pixelColor(100, 10), QColor(171, 171, 171));
    EXPECT_TRUE(control<QLabel>("Image1")->isVisibleTo(window->palettes()));
    EXPECT_FALSE(control<QLabel>("Label3")->isVisibleTo(window->palettes()));
}

TEST_F(MenuImagesPaletteTest, TheAspectLockFollowsFrameOne) {
    showFrames({{400, 300}, {100, 400}}, 1);
    control<QCheckBox>("CheckBox1")->setChecked(true);
    auto* width = control<QScrollBar>("ScrollBar4");
    auto* height = control<QScrollBar>("ScrollBar5");
    width->setValue(200);
    EXPECT_EQ(height->value(), 150);
    EXPECT_EQ(doc().ImageHeight, 150);
    EXPECT_TRUE(document().Modified);
    click("ToolButton42");  // frame 2 shown: still frame 1's aspect
    width->setValue(400);
    EXPECT_EQ(height->value(), 300);
    height->setValue(180);
    EXPECT_EQ(width->value(), 240);
    EXPECT_EQ(control<QSpinBox>("spnImageWidth")->value(), 240);
}

TEST_F(MenuImagesPaletteTest, NavigationAndQueueMovesKeepSourcesWithPictures) {
    showFrames({{10, 10}, {20, 20}, {30, 30}}, 1);
    click("ToolButton40");
    EXPECT_EQ(rec->beeps(), 1);
    click("ToolButton45");
    EXPECT_EQ(lastMessage(), "Image at beginning of list.");
    click("ToolButton46");
    EXPECT_EQ(frames(), "2:f2.bmp 1:f1.bmp 3:f3.bmp");
    EXPECT_EQ(document().CurrentFrame, 2);
    EXPECT_EQ(control<QLineEdit>("txtTB001")->text(), "2");
    click("ToolButton43");
    click("ToolButton46");
    EXPECT_EQ(lastMessage(), "Image at end of list.");
    click("ToolButton42");
    EXPECT_EQ(rec->beeps(), 2);
    click("ToolButton45");
    EXPECT_EQ(frames(), "2:f2.bmp 3:f3.bmp 1:f1.bmp");
    // Moving frames is not undoable, but the new order is unsaved work, so
    // closing asks before it is lost.
    EXPECT_EQ(document().UndoCount, 0);
    EXPECT_TRUE(document().Modified);
}

TEST_F(MenuImagesPaletteTest, DeleteKeepsSourcesWithPicturesThroughSaveAndReopen) {
    showFrames({{10, 10}, {20, 20}, {30, 30}}, 2);
    doc().FrameSources = {};
    doc().FrameSources[1] = "f2.bmp";
    doc().FrameSources[2] = bmp("three.bmp", 30, 30, QColor(0, 0, 3));
    click("ToolButton21");
    EXPECT_EQ(frames(), "1: 3:" + doc().FrameSources[1]);
    ASSERT_TRUE(window->BinMenuSave(true, false, "m.mnf", dir.file(""), false, false));
    ASSERT_TRUE(window->BinMenuOpen("m.mnf", dir.file(""), false));
    ASSERT_EQ(doc().FrameCount, 2);
    EXPECT_EQ(doc().FrameSources[1], dir.file("three.bmp"));
    EXPECT_EQ(testsupport::pixelAt(doc().Frames[1], 0, 0), 3u);
    click("ToolButton43");
    click("ToolButton21");
    click("ToolButton21");
    EXPECT_EQ(lastMessage(), "You must have at least one image for your menu");
    click("ToolButton16");
    EXPECT_EQ(doc().FrameCount, 1);
}

TEST_F(MenuImagesPaletteTest, AddImageInTheMiddleKeepsTheFramesAfterIt) {
    showFrames({{10, 10}, {20, 20}, {30, 30}}, 2);
    const std::string path = bmp("new.bmp", 40, 20, QColor(0, 0, 9));
    rec->chooseNextFile(path);
    click("ToolButton44");
    EXPECT_EQ(frames(), "1:f1.bmp 2:f2.bmp 9:" + path + " 3:f3.bmp");
    EXPECT_EQ(document().CurrentFrame, 3);
    EXPECT_EQ(document().UndoCount, 1);
    EXPECT_EQ(window->settings().ImageFolder, dir.file(""));
    ASSERT_FALSE(rec->fileRequests().empty());
    EXPECT_EQ(rec->fileRequests().back().request.title, "Open Image...");
    EXPECT_EQ(rec->fileRequests().back().request.filter,
              "Image (*.jpg;*.jpeg;*.png;*.bmp;*.gif)|*.JPG;*.JPEG;*.PNG;*.BMP;*.GIF");

    // At 100 frames: a beep before any dialog.
    doc().FrameCount = 100;
    const std::size_t asked = rec->fileRequests().size();
    click("ToolButton44");
    EXPECT_EQ(rec->beeps(), 1);
    EXPECT_EQ(rec->fileRequests().size(), asked);
    EXPECT_EQ(doc().FrameCount, 100);
}

TEST_F(MenuImagesPaletteTest, OpenImageReplacesTheFrameFromAJpeg) {
    showFrames({{10, 10}, {20, 20}}, 2);
    const std::string path = testsupport::fixture("pictures/small.jpg");
    rec->chooseNextFile(path);
    click("ToolButton5");
    EXPECT_EQ(doc().Frames[1].width, 16);
    EXPECT_EQ(doc().FrameSources[1], path);
    // One snapshot for the picture, one for its lock step.
    EXPECT_EQ(document().UndoCount, 2);
}

TEST_F(MenuImagesPaletteTest, ADamagedOrOversizedPictureIsRefusedAndChangesNothing) {
    for (const char* name : {"pictures/damaged.jpg", "pictures/huge.jpg"}) {
        showFrames({{10, 10}, {20, 20}}, 2);
        document().UndoCount = 0;
        rec->chooseNextFile(testsupport::fixture(name));
        control<QCheckBox>("CheckBox1")->setChecked(false);
        click("ToolButton5");
        EXPECT_EQ(frames(), "1:f1.bmp 2:f2.bmp") << name;
        EXPECT_NE(lastMessage().find(name[9] == 'd' ? "could not be read" : "too large (65000 x 65000)"),
                  std::string::npos)
            << lastMessage();
        // Only the lock step's snapshot.
        EXPECT_EQ(document().UndoCount, 1) << name;
    }
}

TEST_F(MenuImagesPaletteTest, CopyAndPasteGoThroughTheClipboard) {
    showFrames({{10, 10}, {20, 20}}, 1);
    click("ToolButton17");
    click("ToolButton42");
    click("ToolButton20");
    EXPECT_EQ(frames(), "1:f1.bmp 1:");
    EXPECT_EQ(doc().Frames[1].width, 10);
    EXPECT_EQ(document().UndoCount, 1);
}

TEST_F(MenuImagesPaletteTest, OriginalImageSizeKeepsWithinTheBarsAndTheLockedAspect) {
    struct Case {
        QSize frame;
        bool lock;
        QSize want;
    };
    const Case cases[] = {
        {{1000, 50}, true, {800, 60}},
        {{2048, 2048}, false, {800, 600}},
    };
    for (const Case& c : cases) {
        showFrames({{c.frame.width(), c.frame.height()}}, 1);
        control<QCheckBox>("CheckBox1")->setChecked(c.lock);
        rec->clear();
        document().UndoCount = 0;
        click("ToolButton6");
        EXPECT_EQ(QSize(doc().ImageWidth, doc().ImageHeight), c.want) << c.frame.width() << c.lock;
        EXPECT_EQ(
            QSize(control<QScrollBar>("ScrollBar4")->value(), control<QScrollBar>("ScrollBar5")->value()),
            c.want);
        EXPECT_EQ(lastMessage(), "Unable to set to original image size, set to closest possible.");
        EXPECT_EQ(document().UndoCount, 0);
    }
}

TEST_F(MenuImagesPaletteTest, TheFrameDelayBoxTakesOnlyWholeNumbers) {
    auto* delay = control<QLineEdit>("Edit10");
    delay->setText("35");
    EXPECT_EQ(doc().FrameDelay, 35);
    delay->setText("abc");
    EXPECT_EQ(delay->text(), "20");
    EXPECT_EQ(rec->beeps(), 1);
    EXPECT_EQ(doc().FrameDelay, 20);
}

TEST_F(MenuImagesPaletteTest, AnimationModesOnThreeFrames) {
    struct Case {
        int mode;
        const char* want;  // the frame shown after each tick, "|" where the timer stopped
    };
    const Case cases[] = {
        {0, "11|"}, {1, "RRRRRRRR"}, {2, "1233|"}, {3, "12312312"}, {4, "123211|"}, {5, "12321232"},
    };
    editor::MenuImagesPalette* p = palette();
    ASSERT_NE(p, nullptr);
    for (const Case& c : cases) {
        showFrames({{10, 10}, {20, 20}, {30, 30}}, 1);
        control<QComboBox>("ComboBox3")->setCurrentIndex(c.mode);
        click("ToolButton15");
        EXPECT_TRUE(p->animating());
        std::string run;
        for (int tick = 0; tick < 8 && p->animating(); ++tick) {
            p->ButtonAni();
            const int shown = p->animationFrame();
            run += c.mode == 1 ? (shown >= 1 && shown <= 3 ? 'R' : '?') : static_cast<char>('0' + shown);
            // The preview shows that frame, coloured by its number, at the image size.
            const QImage seen = previewImage();
            EXPECT_EQ(seen.size(), QSize(doc().ImageWidth, doc().ImageHeight)) << c.mode;
            if (c.mode != 1 && !seen.isNull()) {
                EXPECT_EQ(seen.pixel(0, 0), 0xFF000000u + shown) << c.mode;
            }
        }
        if (!p->animating()) run += "|";
        EXPECT_EQ(run, c.want) << c.mode;
        click("ToolButton15");  // stops, or resets the button after a stop by itself
        EXPECT_EQ(control<QAbstractButton>("ToolButton15")->toolTip(), "Animate Image now");
    }
}

TEST_F(MenuImagesPaletteTest, OneFrameOrNoDelayStopsTheAnimation) {
    showFrames({{10, 10}}, 1);
    click("ToolButton15");
    EXPECT_EQ(control<QAbstractButton>("ToolButton15")->toolTip(), "Stop image animation");
    palette()->ButtonAni();
    EXPECT_FALSE(palette()->animating());
    // The button keeps its stop picture: the next click only resets it.
    click("ToolButton15");
    EXPECT_EQ(control<QAbstractButton>("ToolButton15")->toolTip(), "Animate Image now");
    showFrames({{10, 10}, {20, 20}}, 1);
    control<QLineEdit>("Edit10")->setText("0");
    click("ToolButton15");
    EXPECT_FALSE(palette()->animating());
}

// While the only frame is the new menu's placeholder, a chosen picture takes
// its place, by Add Image as by Open Image; the next one joins it.
TEST_F(MenuImagesPaletteTest, APictureReplacesTheNewMenusPlaceholder) {
    const std::string first = bmp("first.bmp", 400, 300, QColor(0, 0, 7));
    for (const char* tool : {"ToolButton44", "ToolButton5"}) {
        window->NewMenu();
        control<QCheckBox>("CheckBox1")->setChecked(true);
        rec->chooseNextFile(first);
        click(tool);
        EXPECT_EQ(frames(), "7:" + first) << tool;
        EXPECT_EQ(document().CurrentFrame, 1) << tool;
        // The size takes the picture's aspect: the height stays, the width follows.
        EXPECT_EQ(QSize(doc().ImageWidth, doc().ImageHeight), QSize(293, 220)) << tool;
    }
    const std::string second = bmp("second.bmp", 40, 30, QColor(0, 0, 8));
    rec->chooseNextFile(second);
    click("ToolButton44");
    EXPECT_EQ(frames(), "7:" + first + " 8:" + second);
}

// A photograph beyond the frame limit is read smaller, and the status text
// says so once; the next picture read whole clears it.
TEST_F(MenuImagesPaletteTest, APictureTooLargeForAFrameIsReadSmallerAndSaysSo) {
    showFrames({{10, 10}}, 1);
    rec->chooseNextFile(testsupport::fixture("pictures/wide.jpg"));
    click("ToolButton44");
    ASSERT_EQ(doc().FrameCount, 2) << lastMessage();
    EXPECT_EQ(doc().Frames[1].width, 10000);
    EXPECT_EQ(doc().Frames[1].height, 4);
    EXPECT_TRUE(rec->shownMessages().empty());
    auto* status = window->findChild<QLabel*>(QStringLiteral("lblStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(
        status->text(),
        "The picture is 20000 x 8, larger than an image frame can be: it was read at 1/2 size, 10000 x 4.");
    EXPECT_TRUE(status->isVisibleTo(window.get()));
    // The next picture's own note replaces it: this one is read whole, but its
    // proportions are not the menu's.
    rec->chooseNextFile(testsupport::fixture("pictures/small.jpg"));
    click("ToolButton5");
    EXPECT_TRUE(status->text().startsWith("The picture is 16 x 8 and the menu's image "))
        << status->text().toStdString();
    // Nor does it outlive its menu.
    rec->chooseNextFile(testsupport::fixture("pictures/wide.jpg"));
    click("ToolButton44");
    EXPECT_TRUE(status->isVisibleTo(window.get()));
    window->NewMenu();
    EXPECT_FALSE(status->isVisibleTo(window.get()));

    // A JPEG cut short is refused, saying so, and changes nothing.
    rec->chooseNextFile(testsupport::fixture("pictures/truncated.jpg"));
    click("ToolButton44");
    EXPECT_EQ(doc().FrameCount, 1);
    EXPECT_NE(lastMessage().find("the file ends before the whole picture"), std::string::npos)
        << lastMessage();
}

namespace {

int valueOf(const QWidget* control) {
    if (const auto* slider = qobject_cast<const QAbstractSlider*>(control)) return slider->value();
    if (const auto* spin = qobject_cast<const QSpinBox*>(control)) return spin->value();
    if (const auto* list = qobject_cast<const QComboBox*>(control)) return list->currentIndex();
    return -1;
}

void wheel(QWidget* over, int delta) {
    const QPointF at(over->width() / 2, over->height() / 2);
    QWheelEvent event(at, over->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &event);
}

}  // namespace

// Over the palettes the wheel scrolls the column 15 pixels a step, whatever
// is under the pointer; a bar, list or number box takes the wheel only while
// it has the keyboard, and the wheel never gives it the keyboard.
TEST_F(MenuImagesPaletteTest, TheWheelScrollsThePalettesUnlessAControlHasTheKeyboard) {
    editor::PaletteColumn* column = window->palettes();
    for (int n = 1; n <= editor::kPaletteCount; ++n) column->openPalette(n);
    // Every value away from its ends, so a wheel step would change it.
    doc().ButtonGap = 8;
    doc().AnimationMode = 2;
    doc().button(1).Height = 40;
    document().CurrentButton = 1;
    showFrames({{400, 300}}, 1);
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    QScrollBar* scroll = column->verticalScrollBar();
    const auto values = [this] {
        return std::vector<int>{doc().ButtonGap, doc().ImageWidth, doc().ImageHeight, doc().AnimationMode,
                                doc().button(1).Height};
    };
    const std::vector<int> before = values();
    for (const char* name : {"ScrollBar3", "spnButtonGap", "ScrollBar4", "ScrollBar5", "spnImageWidth",
                             "ComboBox3", "ScrollBar1", "spnButtonHeight"}) {
        auto* control = window->palettes()->findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        if (!control) continue;
        EXPECT_NE(control->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus) << name;
        const int value = valueOf(control);
        scroll->setValue(100);
        wheel(control, -120);
        EXPECT_EQ(scroll->value(), 115) << name;
        EXPECT_EQ(valueOf(control), value) << name;
        wheel(control, 120);
        EXPECT_EQ(scroll->value(), 100) << name;
    }
    EXPECT_EQ(values(), before);
    EXPECT_FALSE(document().Modified);

    // With the keyboard, the list takes the wheel and the column stays.
    auto* mode = control<QComboBox>("ComboBox3");
    mode->setFocus();
    ASSERT_TRUE(mode->hasFocus());
    scroll->setValue(100);
    wheel(mode, -120);
    EXPECT_EQ(mode->currentIndex(), 3);
    EXPECT_EQ(scroll->value(), 100);
}

// Each number bar has a number box beside its label, in step with the bar
// both ways, so a size is typed instead of clicked towards.
TEST_F(MenuImagesPaletteTest, EveryNumberBarHasANumberBoxBesideItsLabel) {
    editor::PaletteColumn* column = window->palettes();
    for (int n = 1; n <= editor::kPaletteCount; ++n) column->openPalette(n);
    showFrames({{400, 300}}, 1);
    control<QCheckBox>("CheckBox1")->setChecked(true);
    struct Case {
        const char *bar, *box, *label, *typed;
        int value;
    };
    const Case cases[] = {
        {"ScrollBar3", "spnButtonGap", "Button Gap", "12", 12},
        {"ScrollBar1", "spnButtonHeight", "Button Height", "40", 40},
        {"ScrollBar5", "spnImageHeight", "Image Height", "450", 450},
        {"ScrollBar4", "spnImageWidth", "Image Width", "400", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        auto* bar = control<QScrollBar>(c.bar);
        auto* box = control<QSpinBox>(c.box);
        ASSERT_TRUE(bar && box);
        EXPECT_EQ(box->minimum(), bar->minimum());
        EXPECT_EQ(box->maximum(), bar->maximum());
        EXPECT_EQ(box->value(), bar->value());

        // Beside its label on the label's row, inside the palette, clear of
        // every other control there.
        QWidget* body = box->parentWidget();
        const QLabel* label = nullptr;
        for (const QLabel* l : body->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->text() == QLatin1String(c.label)) label = l;
        ASSERT_NE(label, nullptr);
        EXPECT_GT(box->x(), label->geometry().right());
        EXPECT_LE(box->y(), label->y());
        EXPECT_GE(box->geometry().bottom(), label->geometry().bottom());
        EXPECT_TRUE(body->rect().contains(box->geometry()));
        EXPECT_GE(label->width(), label->sizeHint().width());
        for (const QWidget* other : body->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other == box || other->isHidden()) continue;
            EXPECT_FALSE(box->geometry().intersects(other->geometry())) << other->objectName().toStdString();
        }

        // Typed, then taken on Enter.
        box->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(bar->value(), c.value);
        bar->setValue(bar->value() - 1);
        EXPECT_EQ(box->value(), c.value - 1);
        bar->setValue(c.value);
    }
    // 400 x 300 in one go: the typed width took the locked height along.
    EXPECT_EQ(QSize(doc().ImageWidth, doc().ImageHeight), QSize(400, 300));
    EXPECT_EQ(doc().ButtonGap, 12);
    EXPECT_EQ(doc().button(1).Height, 40);
    EXPECT_TRUE(document().Modified);
}
