// Damaged menu files: each is made from a good one and must give its outcome
// without a crash, a hang or an allocation the file cannot back.
#include <gtest/gtest.h>

#include <functional>

#include "model/MenuFormat.h"
#include "platform/testing/RecordingServices.h"
#include "tests/model/MenuTestData.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::le32At;
using testsupport::putLe32At;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

// A good menu of three 6 x 4 frames and where its parts are.
struct GoodMenu {
    // The whole good file; each case damages its own copy of it.
    std::string bytes;
    std::size_t frame1 = 0;  // first frame element
    // Second frame element, found by stepping over frame 1's block and the FrameSources text
    // written after it.
    std::size_t frame2 = 0;
    std::size_t source1 = 0;  // first FrameSources text
};

// Built once on first use and shared by every case and thread count, so all offsets refer to the
// same bytes. The same menu is saved a second time with FrameCount 0. That file ends with its end
// byte just where the first frame element starts in the good file, so its size less one is frame1.
const GoodMenu& good() {
    static const GoodMenu menu = [] {
        TempDir dir;
        auto doc = menutest::sampleMenu(3, 6, 4);
        GoodMenu m;
        EXPECT_TRUE(menutest::writeMenuFile(doc, dir.path().string(), "g.mnf").saved);
        m.bytes = readFile(dir.file("g.mnf"));
        doc.FrameCount = 0;
        EXPECT_TRUE(menutest::writeMenuFile(doc, dir.path().string(), "e.mnf").saved);
        m.frame1 = readFile(dir.file("e.mnf")).size() - 1;
        // The block size at frame1 + 16 counts from frame1 + 20, where the raw size starts, so
        // adding it skips the whole block and lands on the tagged text that follows.
        m.source1 = m.frame1 + 20 + le32At(m.bytes, m.frame1 + 16);
        // A tagged text is a tag byte, a four-byte length and the text, hence 5 plus the length
        // read at source1 + 1.
        m.frame2 = m.source1 + 5 + le32At(m.bytes, m.source1 + 1);
        return m;
    }();
    return menu;
}

struct DamageCase {
    const char* name;
    // Changes the copy in place, taking its offsets from the good menu.
    std::function<void(std::string&, const GoodMenu&)> damage;
    // False when the outcome must be Refused.
    bool headerAccepted;
    const char* fault;  // part of the fault reported; "" for none
    int framesKept;     // frames read before the damage
};

TEST(DamagedMenus, EachGivesItsOutcome) {
    // Offsets used below: byte 8 holds the button count and byte 9 the low byte of the frame
    // count. The Title's tagged text starts at byte 11, with its length at 12. From a frame
    // element's start, +4 holds the storage marker, +8 the width, +12 the height, +16 the block
    // size and +20 the raw size. The raw size is width x height x 4, so 6 x 4 x 4 = 96 here.
    // frame1 - 9 is the tag of the last nine-byte tagged int before the frames, which belongs to
    // button 3.
    const DamageCase cases[] = {
        {"good", [](std::string&, const GoodMenu&) {}, true, "", 3},
        {"cut inside the header", [](std::string& b, const GoodMenu&) { b.resize(6); }, false,
         "the file ends inside the header", 0},
        {"cut inside the title", [](std::string& b, const GoodMenu&) { b.resize(14); }, true,
         "Title at byte 11", 0},
        {"title longer than the file", [](std::string& b, const GoodMenu&) { putLe32At(b, 12, 0x7FFFFFF0); },
         true, "Title at byte 11: its length", 0},
        {"title of negative length", [](std::string& b, const GoodMenu&) { putLe32At(b, 12, 0xFFFFFFF0); },
         true, "Title at byte 11", 0},
        {"int with a text tag", [](std::string& b, const GoodMenu&) { b[11 + 5 + std::uint8_t(b[12])] = 4; },
         true, "AnimateTitle at byte", 0},
        {"button text tag", [](std::string& b, const GoodMenu& g) { b[g.frame1 - 9] = 1; }, true,
         "button 3 DividerAfter", 0},
        {"21 buttons", [](std::string& b, const GoodMenu&) { b[8] = 21; }, false, "21 buttons", 0},
        {"101 frames", [](std::string& b, const GoodMenu&) { b[9] = 101; }, false, "101 frames", 0},
        {"frame count above what follows", [](std::string& b, const GoodMenu&) { b[9] = 4; }, true,
         "frame element was expected", 3},
        {"frame tag", [](std::string& b, const GoodMenu& g) { b[g.frame1] = 6; }, true, "the tag is 6", 0},
        {"frame marker", [](std::string& b, const GoodMenu& g) { putLe32At(b, g.frame1 + 4, 7); }, true,
         "unknown storage marker 7", 0},
        {"negative width", [](std::string& b, const GoodMenu& g) { putLe32At(b, g.frame1 + 8, 0xFFFFFFFA); },
         true, "is impossible", 0},
        {"absurd width", [](std::string& b, const GoodMenu& g) { putLe32At(b, g.frame1 + 8, 100000); }, true,
         "is impossible", 0},
        {"size that overflows",
         [](std::string& b, const GoodMenu& g) {
             // 65536 x 65536 is 4294967296, one more than 32 bits can hold, so a size computed in
             // 32 bits would wrap to 0.
             putLe32At(b, g.frame1 + 8, 65536);
             putLe32At(b, g.frame1 + 12, 65536);
         },
         true, "is impossible", 0},
        {"block size below 4", [](std::string& b, const GoodMenu& g) { putLe32At(b, g.frame1 + 16, 3); },
         true, "block size 3", 0},
        {"negative block size",
         [](std::string& b, const GoodMenu& g) { putLe32At(b, g.frame1 + 16, 0xFFFFFF00); }, true,
         "block size -256", 0},
        {"block longer than the file",
         [](std::string& b, const GoodMenu& g) { putLe32At(b, g.frame2 + 16, 0x7FFFFFFF); }, true,
         "longer than the", 1},
        {"cut inside a block", [](std::string& b, const GoodMenu& g) { b.resize(g.frame2 + 30); }, true,
         "longer than the", 1},
        {"raw size not the frame's",
         [](std::string& b, const GoodMenu& g) { putLe32At(b, g.frame1 + 20, 95); }, true, "raw size 95", 0},
        {"size not the raw size's", [](std::string& b, const GoodMenu& g) { putLe32At(b, g.frame2 + 8, 3); },
         true, "raw size 96", 1},
        {"block that does not inflate",
         [](std::string& b, const GoodMenu& g) {
             // Frame 2's zlib stream starts after the 20-byte head and the 4-byte raw size.
             const std::size_t zlib = g.frame2 + 24;
             // The two-byte zlib header is left as it is and only ten bytes of the data after it
             // are scrambled, so the fault is reported as data that does not inflate.
             for (std::size_t i = zlib + 2; i < zlib + 12; ++i) b[i] = static_cast<char>(b[i] ^ 0x5A);
         },
         true, "frame 2: its picture data does not inflate", 1},
        {"checksum wrong",
         [](std::string& b, const GoodMenu& g) {
             // The byte before source1 is the last of frame 1's block. A zlib stream ends with its
             // Adler-32 checksum, so one flipped bit there leaves the deflated data whole but
             // fails the check.
             b[g.source1 - 1] = static_cast<char>(b[g.source1 - 1] ^ 1);
         },
         true, "frame 1: its picture data", 0},
        {"source longer than the file",
         [](std::string& b, const GoodMenu& g) { putLe32At(b, g.source1 + 1, 0x10000000); }, true,
         "frame source text", 1},
    };
    TempDir dir;
    for (const auto& c : cases) {
        // Each case is read with one and with three threads and must give the same outcome and the
        // same frames kept.
        for (int threads : {1, 3}) {
            // Records every message shown during this read.
            platform::ScopedRecording rec;
            // A fresh copy on every pass, since damage changes the string in place.
            std::string bytes = good().bytes;
            c.damage(bytes, good());
            writeFile(dir.file("d.mnf"), bytes);
            model::TMenuDoc doc;
            model::MenuReadOptions options;
            options.threads = threads;
            const auto report = model::ReadMenuFile(dir.file("d.mnf"), doc, options);
            // ReadMenuFile shows nothing, even when it refuses; its text goes into report.message
            // and report.fault instead.
            EXPECT_TRUE(rec->shownMessages().empty()) << c.name;
            if (!c.headerAccepted) {
                EXPECT_EQ(report.outcome, model::MenuReadOutcome::Refused) << c.name;
                EXPECT_FALSE(report.message.empty()) << c.name;
                EXPECT_NE(report.fault.find(c.fault), std::string::npos) << c.name << ": " << report.fault;
            } else if (std::string(c.fault).empty()) {
                EXPECT_EQ(report.outcome, model::MenuReadOutcome::Read) << c.name << ": " << report.fault;
                EXPECT_TRUE(report.fault.empty()) << c.name;
            } else {
                // A fault after an accepted header makes the read Damaged, and what came before
                // the fault is kept.
                EXPECT_EQ(report.outcome, model::MenuReadOutcome::Damaged) << c.name;
                EXPECT_NE(report.fault.find(c.fault), std::string::npos) << c.name << ": " << report.fault;
            }
            int kept = 0;
            // Frames decoded before the damage keep their pixels; later frames stay empty.
            for (const auto& f : doc.Frames) kept += f.pixels.empty() ? 0 : 1;
            EXPECT_EQ(kept, c.framesKept) << c.name << " threads " << threads;
            // One source text is reported for each frame kept.
            EXPECT_EQ(static_cast<int>(report.sources.size()), c.framesKept) << c.name;
        }
    }
}

// Turns ButtonGap's tag into a text tag. The Title takes 5 bytes plus its length from byte 11, and
// AnimateTitle the next 9, so byte 11 + 5 + length + 9 is ButtonGap's tag. The title length is
// taken from byte 12 alone.
TEST(DamagedMenus, ValuesAfterTheDamageReadAsZeroAndEmpty) {
    TempDir dir;
    std::string bytes = good().bytes;
    bytes[11 + 5 + std::uint8_t(bytes[12]) + 9] = 4;  // ButtonGap's tag
    writeFile(dir.file("d.mnf"), bytes);
    model::TMenuDoc doc;
    EXPECT_EQ(model::ReadMenuFile(dir.file("d.mnf"), doc).outcome, model::MenuReadOutcome::Damaged);
    // Values before the damaged one keep what the file held.
    EXPECT_EQ(doc.Title, menutest::sampleMenu().Title);
    EXPECT_EQ(doc.AnimateTitle, 1);
    // The damaged value, and every value after it, reads as 0 or empty.
    EXPECT_EQ(doc.ButtonGap, 0);
    EXPECT_EQ(doc.FrameDelay, 0);
    EXPECT_EQ(doc.ExpiryMessage, "");
    // ButtonCount comes from the header, which the damage does not reach.
    EXPECT_EQ(doc.ButtonCount, 3);
    EXPECT_EQ(doc.button(1).Caption, "");
    EXPECT_EQ(doc.button(1).Height, 0);
}

}  // namespace
