// The frames of a menu as the player's window collects them while reading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/FrameCollector.h"
#include "tests/support/Pictures.h"

namespace {

using player::FrameCollector;
using player::FrameImages;

// Frames as the test writes them: a digit is a decoded frame of that colour,
// "-" a missing picture file; shown as the frame numbers their pixels hold,
// "." for an empty image.
std::string pixelsOf(FrameImages& frames, int count) {
    std::string out;
    for (int j = 0; j < count; ++j) {
        const QImage& image = frames.image(j);
        out += image.isNull() ? '.' : static_cast<char>('0' + (image.pixel(0, 0) & 0xFF));
    }
    return out;
}

TEST(FrameCollector, MissingFramesRepeatTheOneBefore) {
    struct Case {
        std::string fed;  // frames 1, 2, ... in order
        std::string loading, shown;
        int shows;
    };
    const std::vector<Case> cases = {
        {"1", "1", "", 0},  // one frame: shown with the whole menu, not early
        {"123", "1", ".23", 1}, {"1-3", "1", ".13", 1}, {"-23", ".", ".23", 1},  // frame 1 missing: empty
        {"1--", "1", ".11", 1},
    };
    for (const Case& c : cases) {
        FrameImages loading, shown;
        int shows = 0;
        model::Picture first;
        FrameCollector frames(loading, shown, [&](const model::Picture& picture) {
            ++shows;
            first = picture;
        });
        const int count = static_cast<int>(c.fed.size());
        for (int j = 1; j <= count; ++j) {
            const char f = c.fed[static_cast<std::size_t>(j - 1)];
            const bool missing = f == '-';
            frames.take(j,
                        missing ? model::Picture{}
                                : testsupport::solidPicture(2, 2, static_cast<std::uint32_t>(f - '0')),
                        missing, count);
        }
        EXPECT_EQ(pixelsOf(loading, static_cast<int>(c.loading.size())), c.loading) << c.fed;
        EXPECT_EQ(pixelsOf(shown, static_cast<int>(c.shown.size())), c.shown) << c.fed;
        EXPECT_EQ(shows, c.shows) << c.fed;
        EXPECT_EQ(frames.shownFirst(), c.shows == 1) << c.fed;
        if (shows == 1) {
            EXPECT_EQ(first, loading.pictures[0]) << c.fed;
        }
    }
}

TEST(FrameCollector, NumbersOutOfRangeOnlyFeedTheScratchPicture) {
    FrameImages loading, shown;
    FrameCollector frames(loading, shown, nullptr);
    frames.take(0, testsupport::solidPicture(1, 1, 7), false, 1);
    frames.take(101, testsupport::solidPicture(1, 1, 8), false, 1);
    for (const model::Picture& picture : loading.pictures) EXPECT_TRUE(picture.empty());
    // The next missing frame repeats the last picture decoded.
    frames.take(1, {}, true, 1);
    ASSERT_FALSE(loading.image(0).isNull());
    EXPECT_EQ(loading.image(0).pixel(0, 0) & 0xFF, 8u);
}

// The window shows a frame at its own size, or within the largest image size
// a menu has when a damaged menu or an external picture is larger; only what
// is shown is decoded.
TEST(FrameCollector, FramesAreShownWithinTheLargestImageSize) {
    struct Case {
        QSize frame, shown;
    };
    const std::vector<Case> cases = {
        {{270, 220}, {270, 220}},   {{800, 600}, {800, 600}},   {{1000, 700}, {800, 560}},
        {{4096, 4096}, {600, 600}}, {{16384, 1024}, {800, 50}}, {{0, 5}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(player::ShownSize(c.frame.width(), c.frame.height()), c.shown) << c.frame.width();
    const QImage big = player::ShownImage(testsupport::solidPicture(1600, 1200, 0x00010203));
    EXPECT_EQ(big.size(), QSize(800, 600));
    EXPECT_EQ(big.pixel(799, 599), 0xFF010203u);
}

}  // namespace
