// The committed menu files (also the fuzzers' seeds) and what reading gives.
#include <gtest/gtest.h>

#include "model/Limits.h"
#include "model/MenuFormat.h"
#include "platform/testing/RecordingServices.h"
#include "tests/model/MenuTestData.h"
#include "tests/support/TestSupport.h"

namespace {

// One committed fixture and what reading it into a fresh menu must give.
struct FixtureCase {
    const char* file;
    model::MenuReadOutcome outcome;
    int buttons;
    int frames;        // FrameCount after reading into a fresh menu
    int framesLoaded;  // frames holding pixels
    // Part of the fault expected. "" matches any fault, since find of an empty string returns 0.
    const char* fault;
};

TEST(MenuFixtures, ReadAsExpected) {
    using enum model::MenuReadOutcome;
    const FixtureCase cases[] = {
        {"small.mnf", Read, 2, 2, 2, ""},
        {"snapshot.und", Read, 2, 0, 0, ""},
        {"external.mnf", Read, 2, 1, 0, ""},
        {"version5.mnf", Refused, 1, 0, 0, "version 5"},
        {"too-many-buttons.mnf", Refused, 1, 0, 0, "21 buttons"},
        {"damaged-block.mnf", Damaged, 2, 2, 0, "frame 1: its picture data does not inflate"},
        {"hostile-sizes.mnf", Read, 20, 1, 1, ""},
    };
    for (const auto& c : cases) {
        platform::ScopedRecording rec;
        model::TMenuDoc doc;
        // Starts at 0, so a snapshot, which keeps the open menu's FrameCount, reads as 0 frames.
        doc.FrameCount = 0;
        const auto report = model::ReadMenuFile(testsupport::fixture(std::string("menus/") + c.file), doc);
        EXPECT_EQ(report.outcome, c.outcome) << c.file << ": " << report.fault;
        EXPECT_NE(report.fault.find(c.fault), std::string::npos) << c.file << ": " << report.fault;
        EXPECT_EQ(doc.ButtonCount, c.buttons) << c.file;
        EXPECT_EQ(doc.FrameCount, c.frames) << c.file;
        int loaded = 0;
        // A frame counts as loaded when it is not empty. external.mnf is read without a loader, so
        // its one frame stays empty.
        for (const auto& f : doc.Frames) loaded += f.empty() ? 0 : 1;
        EXPECT_EQ(loaded, c.framesLoaded) << c.file;
    }
}

TEST(MenuFixtures, SmallMenuHoldsWhatItsMakerWrote) {
    model::TMenuDoc doc;
    ASSERT_EQ(model::ReadMenuFile(testsupport::fixture("menus/small.mnf"), doc).outcome,
              model::MenuReadOutcome::Read);
    EXPECT_EQ(doc.Title, "Small");
    // Line breaks inside texts are kept as \r\n.
    EXPECT_EQ(doc.ExpiryMessage, "Expired.\r\nGoodbye.");
    EXPECT_EQ(doc.button(2).Caption, "&Close Menu");
    EXPECT_EQ(doc.button(2).ExitMenu, -1);
    EXPECT_EQ(doc.FrameSources[0], "C:\\pics\\one.bmp");
    EXPECT_EQ(doc.Frames[1].width, 4);
    // 3 x 40 + 2 x 70 + 18 is 278, whose low byte 22 (0x16) fills the lowest byte, giving
    // 0x02003316.
    EXPECT_EQ(doc.Frames[1].at(3, 2), 0x02003300u | ((3 * 40 + 2 * 70 + 18) & 0xFF));
}

// Values above the editor's maximums are set to those maximums and each one is listed in
// broughtWithin. ImageWidth, ImageHeight, ButtonGap and the heights of all 20 buttons make 23
// entries, in that order.
TEST(MenuFixtures, SizesBeyondTheEditorsRangesAreBroughtWithinThem) {
    namespace limits = model::limits;
    model::TMenuDoc doc;
    const auto report = model::ReadMenuFile(testsupport::fixture("menus/hostile-sizes.mnf"), doc);
    ASSERT_EQ(report.outcome, model::MenuReadOutcome::Read) << report.fault;
    EXPECT_EQ(doc.ImageWidth, limits::kMaxImageWidth);
    EXPECT_EQ(doc.ImageHeight, limits::kMaxImageHeight);
    EXPECT_EQ(doc.ButtonGap, limits::kMaxButtonGap);
    for (int n = 1; n <= 20; ++n) EXPECT_EQ(doc.button(n).Height, limits::kMaxButtonHeight) << n;
    ASSERT_EQ(report.broughtWithin.size(), 23u);
    EXPECT_EQ(report.broughtWithin[0], "ImageWidth 16384");
    EXPECT_EQ(report.broughtWithin[2], "ButtonGap 4096");
    EXPECT_EQ(report.broughtWithin[22], "button 20 Height 4096");
}

// A menu whose values sit exactly at the maximums must read with nothing brought within and save
// back to the same bytes, so each limit itself is allowed.
TEST(MenuFixtures, AMenuAtTheEndsOfTheRangesReadsAndSavesBackUnchanged) {
    namespace limits = model::limits;
    testsupport::TempDir dir;
    model::TMenuDoc doc = menutest::sampleMenu(1);
    doc.ImageWidth = limits::kMaxImageWidth;
    doc.ImageHeight = limits::kMaxImageHeight;
    doc.ButtonGap = limits::kMaxButtonGap;
    doc.button(1).Height = limits::kMaxButtonHeight;
    doc.button(2).Height = 1;  // below the bar's end costs nothing and is kept
    ASSERT_TRUE(menutest::writeMenuFile(doc, dir.path().string(), "a.mnf").saved);
    model::TMenuDoc read;
    const auto report = model::ReadMenuFile(dir.file("a.mnf"), read);
    ASSERT_EQ(report.outcome, model::MenuReadOutcome::Read) << report.fault;
    EXPECT_TRUE(report.broughtWithin.empty());
    ASSERT_TRUE(menutest::writeMenuFile(read, dir.path().string(), "b.mnf").saved);
    // Byte-for-byte equality shows that reading lost or changed nothing that writing stores.
    EXPECT_EQ(testsupport::readFile(dir.file("b.mnf")), testsupport::readFile(dir.file("a.mnf")));
}

}  // namespace
