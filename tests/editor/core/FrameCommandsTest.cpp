// The Menu Images palette's plain placement and sizing rules.
#include <gtest/gtest.h>

#include "editor/core/FrameCommands.h"

TEST(FrameCommands, ThumbnailPlacement) {
    struct Case {
        QSize frame, area;
        QRect want;
    };
    const QSize palette(201, 115), wizard(335, 115);
    const Case cases[] = {
        {{100, 50}, palette, {50, 32, 100, 50}},   // smaller both ways: own size, centred
        {{201, 50}, palette, {0, 32, 201, 50}},    // as wide as the area: scaled (to the same width)
        {{402, 50}, palette, {0, 45, 201, 25}},    // wider: the width fills
        {{270, 220}, palette, {30, 0, 141, 115}},  // the placeholder: the height fills
        {{0, 10}, palette, {}},
        {{334, 114}, wizard, {0, 0, 334, 114}},  // one short both ways: own size
        {{335, 115}, wizard, {0, 0, 335, 115}},  // the area's own size
        {{670, 115}, wizard, {0, 29, 335, 57}},
        {{115, 670}, wizard, {158, 0, 19, 115}},  // tall: the height fills
        {{335, 10}, wizard, {0, 52, 335, 10}},
        {{1000, 1000}, wizard, {110, 0, 115, 115}},
        {{0, 0}, wizard, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor::thumbnailPlacement(c.frame, c.area), c.want)
            << c.frame.width() << "x" << c.frame.height() << " in " << c.area.width();
}

TEST(FrameCommands, ClosestImageSize) {
    struct Case {
        QSize picture;
        bool keepAspect;
        QSize want;
    };
    const Case cases[] = {
        {{400, 300}, true, {400, 300}},    // allowed as it is
        {{4096, 4096}, true, {600, 600}},  // square stays square
        {{4096, 4096}, false, {800, 600}},
        {{2048, 2048}, true, {600, 600}},
        {{2048, 2048}, false, {800, 600}},
        {{3000, 2000}, true, {800, 533}},
        {{6000, 4000}, true, {800, 533}},
        {{50, 50}, true, {80, 80}},  // grown to the smallest allowed
        {{40, 30}, true, {80, 60}},
        {{1000, 50}, true, {800, 60}},  // no size keeps this aspect: the
                                        // nearest
        {{1000, 50}, false, {800, 60}},
        {{0, 0}, true, {80, 60}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor::closestImageSize(c.picture, {80, 60}, {800, 600}, c.keepAspect), c.want)
            << c.picture.width() << "x" << c.picture.height() << (c.keepAspect ? " locked" : "");
}

// What the status line says of a picture as it is read.
TEST(FrameCommands, PictureNotes) {
    EXPECT_EQ(editor::ReducedPictureNote(1, 800, 600, QSize(800, 600)), "");
    EXPECT_EQ(
        editor::ReducedPictureNote(2, 20000, 8, QSize(10000, 4)),
        "The picture is 20000 x 8, larger than an image frame can be: it was read at 1/2 size, 10000 x 4.");
    const struct {
        QSize picture, image;
        const char* note;
    } cases[] = {
        {{4000, 3000}, {400, 300}, ""},
        {{1201, 800}, {270, 180}, ""},  // within 1 %
        {{4000, 3000},
         {270, 180},
         "The picture is 4000 x 3000 and the menu's image 270 x 180: its proportions differ, so it is shown "
         "stretched."},
        {{100, 400},
         {270, 180},
         "The picture is 100 x 400 and the menu's image 270 x 180: its proportions differ, so it is shown "
         "stretched."},
        {{0, 0}, {270, 180}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editor::StretchedPictureNote(c.picture, c.image), c.note) << c.picture.width();
}
