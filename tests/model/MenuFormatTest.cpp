/*
 * Checks the menu file format end to end through the model's reading and writing calls. Small
 * helpers build expected bytes and capture what a single write produced, so the layout of tagged
 * values, the header and frame elements is checked byte by byte. Further tests cover which headers
 * are accepted and the message each refusal shows, and how streams ask before overwriting and put
 * a file in place only on a clean close. They also cover reads of several files at once, round
 * trips across thread counts and frame sinks, snapshots, frames kept in external files, and saves
 * that must not lose the old menu. Messages are caught by ScopedRecording, which also supplies the
 * answers to questions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "model/MenuFields.h"
#include "model/MenuFormat.h"
#include "model/MenuStream.h"
#include "model/UBmpArray.h"
#include "model/mdlfilebin.h"
#include "platform/WholeFiles.h"
#include "platform/testing/RecordingServices.h"
#include "tests/model/MenuTestData.h"
#include "tests/support/ProgramValues.h"
#include "tests/support/TestSupport.h"

namespace {

using menutest::sampleMenu;
using menutest::writeMenuFile;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

// Each value keeps only its low byte, so 0xFF and -1 both give byte 255 and character literals
// give themselves.
std::string bytesOf(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// Runs `write` on a fresh file and returns the bytes it wrote.
template <class F>
std::string written(F write) {
    // A fresh folder for each call, so nothing from an earlier write can be read back.
    TempDir dir;
    auto file = model::MenuFile::openWrite(dir.file("out.bin"));
    write(*file);
    // The file is read only after commit, which must succeed.
    EXPECT_TRUE(file->commit());
    return readFile(dir.file("out.bin"));
}

// A tagged int is nine bytes: tag 2, the word 2, then the value little-endian, so 0x01020304 is
// stored as 4, 3, 2, 1 and -1 as four 255s, and its text is ignored. A tagged text is tag 4, its
// length as a word, then its bytes, and the number is ignored.
TEST(MenuFileLayout, TaggedValuesAndHeader) {
    EXPECT_EQ(written([](model::MenuFile& f) { model::WriteTagged(f, 2, 0x01020304, "ignored"); }),
              bytesOf({2, 2, 0, 0, 0, 4, 3, 2, 1}));
    EXPECT_EQ(written([](model::MenuFile& f) { model::WriteTagged(f, 2, -1, ""); }),
              bytesOf({2, 2, 0, 0, 0, 255, 255, 255, 255}));
    EXPECT_EQ(written([](model::MenuFile& f) { model::WriteTagged(f, 4, 99, ""); }),
              bytesOf({4, 0, 0, 0, 0}));
    EXPECT_EQ(written([](model::MenuFile& f) { model::WriteTagged(f, 4, 0, "Hi"); }),
              bytesOf({4, 2, 0, 0, 0, 'H', 'i'}));
    // The header is 11 bytes: four magic bytes, the kind 5, major version 6, two bytes written as
    // 0, the button count in one byte and the frame count as a little-endian 16-bit value, so -1
    // becomes 0xFF 0xFF.
    EXPECT_EQ(written([](model::MenuFile& f) { model::WriteMenuHeader(f, 3, 2); }),
              bytesOf({'M', 'E', 'N', 'U', 5, 6, 0, 0, 3, 2, 0}));
    EXPECT_EQ(written([](model::MenuFile& f) { model::WriteMenuHeader(f, 20, -1); }),
              bytesOf({'M', 'E', 'N', 'U', 5, 6, 0, 0, 20, 0xFF, 0xFF}));
}

// A frame element starts with tag 5 and a 20-byte head, followed by the raw size and the zlib
// stream.
TEST(MenuFileLayout, FrameElementHeadThenFrameStream) {
    const auto picture = menutest::photoLike(256, 192);
    const std::string bytes = written([&](model::MenuFile& f) {
        EXPECT_TRUE(model::WriteFrameElement(f, 1, 7, 0, "menu.mnf", picture, 0));
    });
    ASSERT_GT(bytes.size(), 24u);
    // Bytes 4 to 7 are the storage marker, 0 here for a picture held in the file itself.
    EXPECT_EQ(bytes.substr(0, 8), bytesOf({5, 1, 7, 0, 0, 0, 0, 0}));
    // Width 256 at byte 8 and height 192 at byte 12, each as a little-endian word. Bytes 16 to 19,
    // the block size, depend on the compressed length and are not checked.
    EXPECT_EQ(bytes.substr(8, 8), bytesOf({0, 1, 0, 0, 192, 0, 0, 0}));
    // 256 x 192 pixels x 4 bytes is 196608, which is 0x030000.
    EXPECT_EQ(bytes.substr(20, 4), bytesOf({0x00, 0x00, 0x03, 0x00}));  // R = 196608
    // The stream begins with the two-byte zlib header 0x78 0xDA.
    EXPECT_EQ(bytes.substr(24, 2), bytesOf({0x78, 0xDA}));
}

// A menu with one button and no frames, so that its size can be summed by hand.
TEST(MenuFileLayout, WholeMenuIsHeaderBodyButtonsFramesEndByte) {
    TempDir dir;
    auto doc = sampleMenu(0);
    doc.ButtonCount = 1;
    doc.Title = "T";
    // The chain assigns right to left, so all four become empty; an empty text still costs its 5
    // bytes of tag and length.
    doc.ExpiryYear = doc.ExpiryMonth = doc.ExpiryDay = doc.ExpiryMessage = "";
    // Button fields in stored order: five texts and seven ints.
    doc.button(1) = {"B", "", "", 0, 1, 0, 0, "", "", 0, 24, 0};
    ASSERT_TRUE(writeMenuFile(doc, dir.path().string(), "m.mnf").saved);
    // 11 + Title 6 + 8 ints + 4 empty texts + button (3 texts, 9 ints... ) + end byte
    const std::size_t body = 6 + 8 * 9 + 4 * 5;
    // "B" takes 6, the four empty texts 5 each and the seven ints 9 each, 89 bytes in all, so the
    // file is 11 + 98 + 89 + 1 = 199.
    const std::size_t button = 6 + 5 + 5 + 4 * 9 + 5 + 5 + 3 * 9;
    const std::string bytes = readFile(dir.file("m.mnf"));
    EXPECT_EQ(bytes.size(), 11 + body + button + 1);
    EXPECT_EQ(bytes.substr(11, 6), bytesOf({4, 1, 0, 0, 0, 'T'}));
}

// Every field gets a distinct value, so the order they come back in is the order in which they are
// stored.
TEST(MenuFileLayout, BodyAndButtonFieldsInTheirStoredOrder) {
    TempDir dir;
    model::TMenuDoc doc = sampleMenu(0);
    doc.Title = "T";
    doc.AnimateTitle = 1;
    doc.ButtonGap = 2;
    doc.ImageWidth = 3;
    doc.ImageHeight = 4;
    doc.LockAspect = 5;
    doc.AnimationMode = 6;
    doc.FrameDelay = 7;
    doc.Position = 8;
    doc.ExpiryYear = "Y";
    doc.ExpiryMonth = "M";
    doc.ExpiryDay = "D";
    doc.ExpiryMessage = "E";
    doc.ButtonCount = 1;
    doc.button(1) = {"C", "O", "A", 11, 12, 13, 14, "N", "V", 15, 16, 17};
    ASSERT_TRUE(writeMenuFile(doc, dir.path().string(), "m.mnf").saved);
    const std::string bytes = readFile(dir.file("m.mnf"));

    // Walks the tagged values after the header: numbers and texts as written.
    std::string values;
    // Starts just after the 11-byte header.
    std::size_t at = 11;
    // Stops at the first byte that is neither an int tag nor a text tag, or when fewer than five
    // bytes remain.
    while (at + 5 <= bytes.size() && (bytes[at] == 2 || bytes[at] == 4)) {
        // For a text this word is its length; an int's value follows it at at + 5.
        const std::uint32_t length = testsupport::le32At(bytes, at + 1);
        if (bytes[at] == 2) {
            values += std::to_string(testsupport::le32At(bytes, at + 5)) + " ";
            at += 9;
        } else {
            values += bytes.substr(at + 5, length) + " ";
            at += 5 + length;
        }
    }
    EXPECT_EQ(values, "T 1 2 3 4 5 6 7 8 Y M D E C O A 11 12 13 14 N V 15 16 17 ");
    // With no frames, only the end byte follows the last button's values.
    EXPECT_EQ(at, bytes.size() - 1);  // then the end byte
}

// An 11-byte header, whether it must be accepted, and the message it must show.
struct HeaderCase {
    const char* name;
    std::string header;
    bool accepted;
    const char* message;  // nullptr: none shown
};

// Accepted headers show nothing; each refused one shows exactly one OK information box captioned
// with the program title. In these cases kind 5 with major 6 is accepted whatever the first four
// bytes hold. A MENU file of another kind or major gets the version text, and the other files here
// get the not-a-menu text.
TEST(MenuHeader, AcceptsOrRefusesWithItsMessage) {
    const char* const version =
        "This is not a Lorikeet Version 6 file. If you have created the menu in a previous version of "
        "Lorikeet, you will need to manually recreate the menu in this new version.";
    const char* const notAMenu =
        "This is not a Lorikeet menu file. Menu files are made by the Lorikeet Menu Editor and end in "
        "\".mnf\".";
    const char* const tooMany =
        "This menu file is damaged: its header announces more buttons or frames than a menu can hold "
        "(at most 20 buttons and 100 frames).";
    // The frame count is a signed 16-bit value: 0xFF 0xFF is -1, a snapshot, and is accepted,
    // while 0xFE 0xFF is -2 and is refused like 101 frames. 20 buttons and 100 frames are the
    // largest counts accepted.
    const HeaderCase cases[] = {
        {"menu", bytesOf({'M', 'E', 'N', 'U', 5, 6, 1, 2, 3, 4, 0}), true, nullptr},
        {"magic not compared", bytesOf({'X', 'Y', 'Z', 0, 5, 6, 0, 0, 1, 0, 0}), true, nullptr},
        {"snapshot", bytesOf({'M', 'E', 'N', 'U', 5, 6, 0, 0, 1, 0xFF, 0xFF}), true, nullptr},
        {"limits", bytesOf({'M', 'E', 'N', 'U', 5, 6, 0, 0, 20, 100, 0}), true, nullptr},
        {"major 5", bytesOf({'M', 'E', 'N', 'U', 5, 5, 0, 0, 1, 0, 0}), false, version},
        {"major 7", bytesOf({'M', 'E', 'N', 'U', 5, 7, 0, 0, 1, 0, 0}), false, version},
        {"another kind", bytesOf({'M', 'E', 'N', 'U', 2, 6, 0, 0, 1, 0, 0}), false, version},
        {"a package", bytesOf({'F', 'P', 'A', 'K', 2, 6, 0, 0, 1, 0, 0}), false, notAMenu},
        {"empty file", "", false, notAMenu},
        {"text", "Catalogue 2027\n", false, notAMenu},
        {"picture", bytesOf({'B', 'M', 0x36, 0, 0, 0, 0, 0, 0, 0, 0x36}), false, notAMenu},
        {"21 buttons", bytesOf({'M', 'E', 'N', 'U', 5, 6, 0, 0, 21, 1, 0}), false, tooMany},
        {"101 frames", bytesOf({'M', 'E', 'N', 'U', 5, 6, 0, 0, 1, 101, 0}), false, tooMany},
        {"-2 frames", bytesOf({'M', 'E', 'N', 'U', 5, 6, 0, 0, 1, 0xFE, 0xFF}), false, tooMany},
    };
    TempDir dir;
    // Sets the program title that refusals use as their caption.
    testsupport::ScopedProgramValues title{testsupport::withTitle("Autorun")};
    for (const auto& c : cases) {
        platform::ScopedRecording rec;
        writeFile(dir.file("h.mnf"), c.header);
        const model::OpenedMenuStream stream = model::OpenMenuStream(dir.file("h.mnf"), "", false, false);
        // A file that exists opens even when it is empty, so every refusal here comes from
        // ReadMenu and not from opening.
        ASSERT_TRUE(stream);
        model::TMenuDoc doc;
        const model::MenuReadReport report = model::ReadMenu(*stream, doc, {});
        EXPECT_EQ(report.outcome == model::MenuReadOutcome::Refused, !c.accepted) << c.name;
        // MenuAccepted must agree with the outcome not being Refused.
        EXPECT_EQ(model::MenuAccepted(report), c.accepted) << c.name;
        if (c.message) {
            ASSERT_EQ(rec->shownMessages().size(), 1u) << c.name;
            EXPECT_EQ(rec->shownMessages()[0].text, c.message) << c.name;
            EXPECT_EQ(rec->shownMessages()[0].kind, platform::MsgInformation);
            EXPECT_EQ(rec->shownMessages()[0].buttons, platform::BtnOK);
            EXPECT_EQ(rec->shownMessages()[0].caption, "Autorun");
        } else {
            EXPECT_TRUE(rec->shownMessages().empty()) << c.name;
        }
    }
}

// The message texts are compared word for word; \r marks their line breaks.
TEST(MenuTexts, AreTheProgramsOwn) {
    EXPECT_EQ(std::string(model::kNoExitButtonMessage),
              "An exit button was not found on this menu.\r\rRemember to add a button with no command and "
              "\"Exit menu when this button clicked\" ticked,\rto allow your users to close the menu without "
              "executing a command.\r");
    // Each missing path gets its own line between the fixed lines.
    EXPECT_EQ(model::MissingSourcesMessage({"/a/one.jpg", "/b/two.bmp"}),
              "The following original source images could not be located: \r\r/a/one.jpg\r/b/two.bmp\r\r"
              "Internal scaled images loaded instead.");
}

// The header's values are kept as read even when the magic is not MENU; 0xFF 0xFF gives FrameCount
// -1.
TEST(MenuHeader, KeepsTheValuesRead) {
    TempDir dir;
    writeFile(dir.file("h.mnf"), bytesOf({'A', 'B', 'C', 'D', 5, 6, 9, 8, 4, 0xFF, 0xFF}));
    const model::OpenedMenuStream stream = model::OpenMenuStream(dir.file("h.mnf"), "", false, false);
    ASSERT_TRUE(stream);
    model::TMenuDoc doc;
    const model::MenuHeaderValues header = model::ReadMenu(*stream, doc, {}).header;
    EXPECT_EQ(header.FileKind, 5);
    EXPECT_EQ(header.Minor, 9);
    EXPECT_EQ(header.Release, 8);
    EXPECT_EQ(header.ButtonCount, 4);
    EXPECT_EQ(header.FrameCount, -1);
}

TEST(MenuValues, TagMismatchFailsTheFileAndReadsNoMore) {
    // A text of length 0 (five bytes), followed by the int 9.
    const std::string values = bytesOf({4, 0, 0, 0, 0, 2, 2, 0, 0, 0, 9, 0, 0, 0});
    auto file = model::MenuFile::openMemory(testsupport::byteSpan(values));
    // Reading an int where a text is gives 0, marks the file failed and consumes only the tag
    // byte, leaving position 1.
    EXPECT_EQ(model::ReadTaggedInt(*file), 0);  // a text is there
    EXPECT_TRUE(file->failed());
    EXPECT_EQ(file->position(), 1u);

    file = model::MenuFile::openMemory(testsupport::byteSpan(values));
    // The same bytes read as texts: the first read succeeds with an empty text, and the int that
    // follows fails the file.
    EXPECT_EQ(model::ReadTaggedText(*file), "");
    EXPECT_FALSE(file->failed());
    EXPECT_EQ(model::ReadTaggedText(*file), "");  // an int is there
    EXPECT_TRUE(file->failed());
}

TEST(MenuStream, WritingAsksFirstAndClosingPutsTheFileInPlaceWhole) {
    TempDir dir;
    const std::string folder = dir.path().string() + "/";
    writeFile(dir.file("m.bin"), "old");
    {
        platform::ScopedRecording rec;
        // Cancel to the overwrite question declines the open: the result is false and
        // MenuStreamDeclined is set.
        rec->answerNextMessage(platform::ResCancel);
        const model::OpenedMenuStream declined = model::OpenMenuStream("m.bin", folder, true, true);
        EXPECT_FALSE(declined);
        EXPECT_TRUE(declined.MenuStreamDeclined);
        ASSERT_EQ(rec->shownMessages().size(), 1u);
        EXPECT_EQ(rec->shownMessages()[0].text, "File exists, do you wish to overwrite it?");
    }
    // Once with the stream marked failed and once clean.
    for (const bool failed : {true, false}) {
        platform::ScopedRecording rec;
        rec->answerNextMessage(platform::ResYes);
        const model::OpenedMenuStream stream = model::OpenMenuStream("m.bin", folder, true, true);
        ASSERT_TRUE(stream);
        EXPECT_FALSE(stream.MenuStreamDeclined);
        stream->write("new", 3);
        if (failed) stream->fail();
        // Written bytes do not reach m.bin before the stream is closed.
        EXPECT_EQ(readFile(dir.file("m.bin")), "old");
        // Closing puts the new file in place only when the stream has not failed and returns
        // whether it did; a failed stream leaves the old file.
        EXPECT_EQ(model::CloseMenuStream(*stream), !failed);
        EXPECT_EQ(readFile(dir.file("m.bin")), failed ? "old" : "new");
    }
    // Nothing to complete when reading.
    const model::OpenedMenuStream reading = model::OpenMenuStream("m.bin", folder, false, false);
    // Closing a stream opened for reading returns true.
    ASSERT_TRUE(reading);
    EXPECT_TRUE(model::CloseMenuStream(*reading));
    // A file that does not exist gives a false stream.
    EXPECT_FALSE(model::OpenMenuStream("none.bin", folder, false, false));
}

// Two good menus and a copy of the second cut 40 bytes short are read one inside another. Each
// must give its own outcome and its own frames, and the damaged one must fail without affecting
// the other two.
TEST(MenuFiles, SeveralAreReadAtOnceAndADamagedOneFailsAlone) {
    TempDir dir;
    const auto first = sampleMenu(3, 12, 10);
    auto second = sampleMenu(2, 8, 6);
    second.Title = "Second";
    ASSERT_TRUE(writeMenuFile(first, dir.path().string(), "first.mnf").saved);
    ASSERT_TRUE(writeMenuFile(second, dir.path().string(), "second.mnf").saved);
    std::string damaged = readFile(dir.file("second.mnf"));
    damaged.resize(damaged.size() - 40);  // cut inside the last frame
    writeFile(dir.file("damaged.mnf"), damaged);

    // Each file is read a frame at a time, the reads taking turns, so that
    // all three are open and half read at once.
    struct Open {
        std::string name;
        model::TMenuDoc doc;
        model::MenuReadReport report;
        // Frame numbers the sink received for this file.
        std::vector<int> frames;
    };
    std::array<Open, 3> opens;
    opens[0].name = "first.mnf";
    opens[1].name = "second.mnf";
    opens[2].name = "damaged.mnf";
    std::vector<std::string> order;
    // Reads file i; its sink starts file i + 1 while handling frame 1, so the three reads nest in
    // one call stack, each paused after its first frame.
    std::function<void(std::size_t)> readFrom = [&](std::size_t i) {
        if (i == opens.size()) return;
        Open& o = opens[i];
        model::MenuReadOptions options;
        options.threads = 1;
        // Records the frame in this file's own list and in the shared order before possibly
        // starting the next file.
        options.frameSink = [&, i](int number, model::Picture&&, bool) {
            o.frames.push_back(number);
            order.push_back(o.name + " " + std::to_string(number));
            if (number == 1) readFrom(i + 1);  // the next file opens while this one is half read
        };
        // Each nested read fills only its own Open.
        o.report = model::ReadMenuFile(dir.file(o.name), o.doc, options);
    };
    readFrom(0);

    EXPECT_EQ(opens[0].report.outcome, model::MenuReadOutcome::Read) << opens[0].report.fault;
    EXPECT_EQ(opens[1].report.outcome, model::MenuReadOutcome::Read) << opens[1].report.fault;
    EXPECT_EQ(opens[2].report.outcome, model::MenuReadOutcome::Damaged);
    EXPECT_NE(opens[2].report.fault.find("frame element at byte"), std::string::npos)
        << opens[2].report.fault;
    EXPECT_EQ(opens[0].frames, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(opens[1].frames, (std::vector<int>{1, 2}));
    EXPECT_EQ(opens[2].frames, (std::vector<int>{1}));
    // First's frame 1 starts second, whose frame 1 starts damaged. Damaged then fails in its cut
    // last frame, second finishes frame 2, and first finishes frames 2 and 3.
    EXPECT_EQ(order, (std::vector<std::string>{"first.mnf 1", "second.mnf 1", "damaged.mnf 1", "second.mnf 2",
                                               "first.mnf 2", "first.mnf 3"}));
    EXPECT_EQ(opens[0].doc.Title, first.Title);
    EXPECT_EQ(opens[1].doc.Title, "Second");
    // The damaged file's title comes before the cut, so it still reads as "Second".
    EXPECT_EQ(opens[2].doc.Title, "Second");
    EXPECT_EQ(opens[0].doc.FrameSources, first.FrameSources);
    EXPECT_TRUE(opens[0].report.endByteRead);
    EXPECT_TRUE(opens[1].report.endByteRead);
}

TEST(MenuRoundTrip, EveryFieldButtonAndFrameReadsBack) {
    TempDir dir;
    const auto doc = sampleMenu(5, 40, 30);
    const auto result = writeMenuFile(doc, dir.path().string(), "m.mnf");
    ASSERT_TRUE(result.saved);
    EXPECT_TRUE(result.exitButtonFound);

    model::TMenuDoc back;
    // sampleMenu(5, ...) has five frames, so a picture left in the eighth slot must be cleared by
    // the read for the Frames comparison below to pass.
    back.Frames[7] = testsupport::solidPicture(2, 2, 1);  // stale frames are dropped
    const auto report = model::ReadMenuFile(dir.file("m.mnf"), back);
    ASSERT_EQ(report.outcome, model::MenuReadOutcome::Read);
    EXPECT_TRUE(report.fault.empty());
    EXPECT_TRUE(report.endByteRead);
    // Every body field is compared through the same pointers to members that the field table
    // holds.
    for (const auto& field : model::MenuDocFields) {
        if (field.kind == model::FieldKind::Int)
            EXPECT_EQ(back.*field.number, doc.*field.number) << field.name;
        else
            EXPECT_EQ(back.*field.text, doc.*field.text) << field.name;
    }
    // sampleMenu gives three buttons here.
    EXPECT_EQ(back.ButtonCount, 3);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(back.button(n), doc.button(n)) << n;
    EXPECT_EQ(back.FrameCount, 5);
    EXPECT_EQ(back.Frames, doc.Frames);
    EXPECT_EQ(back.FrameSources, doc.FrameSources);
    ASSERT_EQ(report.frames.size(), 5u);
    EXPECT_EQ(report.frames[2].bytes, (std::array<std::uint8_t, 3>{1, 3, 0}));
}

// Writing with 1 or 4 threads must give identical bytes, and reading with 1, 2 or 5 threads must
// give the same frames.
TEST(MenuRoundTrip, BytesDoNotDependOnTheNumberOfThreads) {
    TempDir dir;
    auto doc = sampleMenu(7, 64, 48);
    // Frames of changing sizes, so that buffers that go round are reused
    // for blocks both larger and smaller than the ones they held.
    for (int k : {1, 4})
        doc.Frames[static_cast<std::size_t>(k)] =
            menutest::photoLike(96 + 8 * k, 72, static_cast<std::uint32_t>(k));
    doc.Frames[5] = menutest::photoLike(8, 6, 5);
    model::MenuWriteOptions one, many;
    one.threads = 1;
    many.threads = 4;
    ASSERT_TRUE(writeMenuFile(doc, dir.path().string(), "one.mnf", one).saved);
    ASSERT_TRUE(writeMenuFile(doc, dir.path().string(), "many.mnf", many).saved);
    EXPECT_EQ(readFile(dir.file("one.mnf")), readFile(dir.file("many.mnf")));

    for (int threads : {1, 2, 5}) {
        model::MenuReadOptions options;
        options.threads = threads;
        model::TMenuDoc back;
        ASSERT_EQ(model::ReadMenuFile(dir.file("many.mnf"), back, options).outcome,
                  model::MenuReadOutcome::Read);
        EXPECT_EQ(back.Frames, doc.Frames) << threads;
    }
}

// Button 3 is the sample's only exit button: giving it a command leaves none, which is reported
// while the file is still saved.
TEST(MenuRoundTrip, NoExitButtonIsReported) {
    TempDir dir;
    auto doc = sampleMenu(1);
    doc.button(3).Command = "quit.exe";
    const auto result = writeMenuFile(doc, dir.path().string(), "m.mnf");
    EXPECT_TRUE(result.saved);
    EXPECT_FALSE(result.exitButtonFound);
}

// With a sink, each decoded frame goes to it in frame order even when three threads decode, and
// none is kept in the menu. FrameSources are still read into it.
TEST(MenuRoundTrip, FrameSinkReceivesFramesInOrderAndDocKeepsNone) {
    TempDir dir;
    const auto doc = sampleMenu(6, 20, 10);
    ASSERT_TRUE(writeMenuFile(doc, dir.path().string(), "m.mnf").saved);
    std::vector<int> numbers;
    model::MenuReadOptions options;
    options.threads = 3;
    options.frameSink = [&](int number, model::Picture&& picture, bool missing) {
        numbers.push_back(number);
        EXPECT_FALSE(missing);
        EXPECT_EQ(picture, doc.Frames[static_cast<std::size_t>(number - 1)]);
    };
    model::TMenuDoc back;
    ASSERT_EQ(model::ReadMenuFile(dir.file("m.mnf"), back, options).outcome, model::MenuReadOutcome::Read);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    for (const auto& f : back.Frames) EXPECT_TRUE(f.pixels.empty());
    EXPECT_EQ(back.FrameSources, doc.FrameSources);
}

TEST(MenuRoundTrip, PicturesLeftBySinkAreReusedWithoutMixingFrames) {
    TempDir dir;
    auto doc = sampleMenu(0);
    // Sizes shrink and grow, including a 1 x 1 and an empty 0 x 0 frame. The sink does not move
    // from the pictures it gets, so a picture left for reuse may be smaller or larger than the
    // next frame.
    const int sizes[][2] = {{20, 10}, {5, 5}, {30, 30}, {1, 1}, {30, 30}, {0, 0}, {12, 40}, {7, 3}};
    doc.FrameCount = 8;
    for (std::size_t k = 0; k < 8; ++k)
        doc.Frames[k] = menutest::photoLike(sizes[k][0], sizes[k][1], static_cast<std::uint32_t>(k + 3));
    ASSERT_TRUE(writeMenuFile(doc, dir.path().string(), "m.mnf").saved);
    for (int threads : {1, 3}) {
        model::MenuReadOptions options;
        options.threads = threads;
        int seen = 0;
        options.frameSink = [&](int number, model::Picture&& picture, bool) {
            ++seen;
            // Each picture must equal its own frame, not a mix with the frame its buffer held
            // before.
            EXPECT_EQ(picture, doc.Frames[static_cast<std::size_t>(number - 1)]) << number;
        };
        model::TMenuDoc back;
        ASSERT_EQ(model::ReadMenuFile(dir.file("m.mnf"), back, options).outcome,
                  model::MenuReadOutcome::Read);
        EXPECT_EQ(seen, 8);
    }
}

// The exception the sink throws at frame 2 must reach the caller of ReadMenuFile while two threads
// are reading.
TEST(MenuRoundTrip, ASinkThatThrowsLeavesNoWorkerBehind) {
    TempDir dir;
    ASSERT_TRUE(writeMenuFile(sampleMenu(8, 16, 16), dir.path().string(), "m.mnf").saved);
    model::MenuReadOptions options;
    options.threads = 2;
    options.frameSink = [](int number, model::Picture&&, bool) {
        if (number == 2) throw std::runtime_error("full");
    };
    model::TMenuDoc back;
    EXPECT_THROW(model::ReadMenuFile(dir.file("m.mnf"), back, options), std::runtime_error);
}

TEST(MenuRoundTrip, FramesCanBeSkipped) {
    TempDir dir;
    ASSERT_TRUE(writeMenuFile(sampleMenu(3), dir.path().string(), "m.mnf").saved);
    model::MenuReadOptions options;
    // With keepFrames false no pixels are kept, but FrameCount and the per-frame report are still
    // filled; sampleMenu(3) frames are 32 wide.
    options.keepFrames = false;
    model::TMenuDoc back;
    const auto report = model::ReadMenuFile(dir.file("m.mnf"), back, options);
    ASSERT_EQ(report.outcome, model::MenuReadOutcome::Read);
    EXPECT_EQ(back.FrameCount, 3);
    EXPECT_TRUE(back.Frames[0].pixels.empty());
    ASSERT_EQ(report.frames.size(), 3u);
    EXPECT_EQ(report.frames[1].width, 32);
}

TEST(MenuSnapshot, HasNoFramesAndLeavesTheOpenFramesAlone) {
    TempDir dir;
    auto doc = sampleMenu(2);
    model::MenuWriteOptions options;
    options.snapshot = true;
    ASSERT_TRUE(writeMenuFile(doc, dir.path().string(), "s.und", options).saved);
    const std::string bytes = readFile(dir.file("s.und"));
    // Bytes 9 and 10, the frame count, hold -1 to mark a snapshot.
    EXPECT_EQ(bytes.substr(9, 2), bytesOf({0xFF, 0xFF}));
    auto noFrames = doc;
    noFrames.FrameCount = 0;
    ASSERT_TRUE(writeMenuFile(noFrames, dir.path().string(), "n.mnf").saved);
    // Same size as the menu with no frames, so a snapshot holds no frame elements at all.
    EXPECT_EQ(bytes.size(), readFile(dir.file("n.mnf")).size());  // no frame blocks

    // Frames omitted are announced the same way, so the file stays readable.
    model::MenuWriteOptions omit;
    omit.omitFrames = true;
    ASSERT_TRUE(writeMenuFile(doc, dir.path().string(), "o.mnf", omit).saved);
    // omitFrames writes the very same bytes as a snapshot.
    EXPECT_EQ(readFile(dir.file("o.mnf")), bytes);

    // An open menu with four frames and different values, into which the snapshot is read.
    auto open = sampleMenu(4, 8, 8);
    open.Title = "Old";
    open.ButtonCount = 1;
    const auto framesBefore = open.Frames;
    const auto sourcesBefore = open.FrameSources;
    const auto report = model::ReadMenuFile(dir.file("s.und"), open);
    ASSERT_EQ(report.outcome, model::MenuReadOutcome::Read);
    EXPECT_TRUE(report.snapshot);
    EXPECT_EQ(open.Title, doc.Title);
    EXPECT_EQ(open.ButtonCount, 3);
    EXPECT_EQ(open.button(2), doc.button(2));
    // Reading a snapshot replaces the body and buttons but keeps the open menu's frame count,
    // frames and sources.
    EXPECT_EQ(open.FrameCount, 4);
    EXPECT_EQ(open.Frames, framesBefore);
    EXPECT_EQ(open.FrameSources, sourcesBefore);
}

TEST(MenuExternalFrames, WriterRefersToTheFirstLineOfTheMenusTextFile) {
    TempDir dir;
    const std::string folder = dir.path().string() + "/";
    // The writer names the frames after the first line of demo.txt, the menu's name with .txt,
    // dropping that line's line end.
    writeFile(folder + "demo.txt", "logo.bmp\r\nsecond line\r\n");
    model::MenuWriteOptions options;
    options.externalFolder = folder;
    auto doc = sampleMenu(2);
    ASSERT_TRUE(writeMenuFile(doc, dir.path().string(), "demo.mnf", options).saved);
    const std::string bytes = readFile(folder + "demo.mnf");

    auto empty = doc;
    empty.FrameCount = 0;
    ASSERT_TRUE(writeMenuFile(empty, dir.path().string(), "plain.mnf").saved);
    // The same menu with no frames ends where the first frame element begins.
    const std::size_t at = readFile(folder + "plain.mnf").size() - 1;
    // Marker -1, four 0xFF bytes, marks a frame held outside the menu file.
    EXPECT_EQ(bytes.substr(at, 8), bytesOf({5, 1, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    // Width and height are 0, and the block size 13 is the tagged text that follows: 5 bytes of
    // tag and length plus the 8 of "logo.bmp".
    EXPECT_EQ(bytes.substr(at + 8, 12), bytesOf({0, 0, 0, 0, 0, 0, 0, 0, 13, 0, 0, 0}));
    EXPECT_EQ(bytes.substr(at + 20, 13), bytesOf({4, 8, 0, 0, 0}) + "logo.bmp");

    struct Case {
        const char* name;
        bool fileThere;
        bool withLoader;
        bool missing;
    };
    // Each frame is missing unless the file exists and a loader is given; in every case the menu
    // still reads as Read.
    const Case cases[] = {
        {"loaded", true, true, false},
        {"file missing", false, true, true},
        {"no loader", true, false, true},
    };
    for (const auto& c : cases) {
        std::error_code ec;
        // Removes logo.bmp left by the previous case; the error code keeps an absent file from
        // throwing.
        std::filesystem::remove(folder + "logo.bmp", ec);
        if (c.fileThere) writeFile(folder + "logo.bmp", "BM");
        std::vector<std::string> asked;
        model::MenuReadOptions read;
        read.external.folder = folder;
        if (c.withLoader)
            read.external.load = [&](const std::string& path) -> std::optional<model::Picture> {
                asked.push_back(path);
                return testsupport::solidPicture(3, 3, 0xFF00FF00);
            };
        std::vector<bool> missing;
        read.frameSink = [&](int, model::Picture&& picture, bool isMissing) {
            missing.push_back(isMissing);
            // A missing frame comes to the sink as an empty picture, and a loaded one is never
            // empty.
            EXPECT_EQ(picture.empty(), isMissing);
        };
        model::TMenuDoc back;
        const auto report = model::ReadMenuFile(folder + "demo.mnf", back, read);
        ASSERT_EQ(report.outcome, model::MenuReadOutcome::Read) << c.name;
        EXPECT_EQ(missing, std::vector<bool>(2, c.missing)) << c.name;
        ASSERT_EQ(report.frames.size(), 2u);
        EXPECT_EQ(report.frames[0].externalName, "logo.bmp");
        EXPECT_EQ(back.FrameSources, doc.FrameSources);
        if (c.fileThere && c.withLoader) {
            // Both frames name logo.bmp, so the loader is asked for the same joined path twice.
            EXPECT_EQ(asked, std::vector<std::string>(2, folder + "logo.bmp"));
        }
    }
}

// A name from demo.txt with a folder part is never handed to the loader, even though sub/x.bmp,
// the file it names, exists. The frame is reported missing and stays empty.
TEST(MenuExternalFrames, NamesWithAFolderPartAreNeverOpened) {
    TempDir dir;
    const std::string folder = dir.path().string() + "/";
    std::filesystem::create_directory(folder + "sub");
    writeFile(folder + "sub/x.bmp", "BM");
    writeFile(folder + "sub/demo.txt", "../sub/x.bmp\n");
    model::MenuWriteOptions options;
    options.externalFolder = folder + "sub/";
    ASSERT_TRUE(writeMenuFile(sampleMenu(1), dir.path().string(), "demo.mnf", options).saved);
    bool asked = false;
    model::MenuReadOptions read;
    read.external.folder = folder + "sub/";
    read.external.load = [&](const std::string&) -> std::optional<model::Picture> {
        asked = true;
        return testsupport::solidPicture(1, 1, 0);
    };
    model::TMenuDoc back;
    const auto report = model::ReadMenuFile(folder + "demo.mnf", back, read);
    ASSERT_EQ(report.outcome, model::MenuReadOutcome::Read);
    EXPECT_FALSE(asked);
    ASSERT_EQ(report.frames.size(), 1u);
    EXPECT_TRUE(report.frames[0].missing);
    EXPECT_TRUE(back.Frames[0].empty());
}

TEST(MenuExternalFrames, OnlyPlainFileNamesArePlain) {
    const std::pair<std::string, bool> cases[] = {
        {"logo.bmp", true},
        {"..logo", true},
        {"a b.mnf", true},
        {"caf\xC3\xA9.bmp", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x.bmp", false},
        {"sub/x.bmp", false},
        {"back\\x.bmp", false},
        {"/abs.bmp", false},
        {"bell\x07.bmp", false},
        {"tab\t.bmp", false},
        {"del\x7F.bmp", false},
        {std::string("nul\0.bmp", 8), false},
    };
    for (const auto& [name, plain] : cases) EXPECT_EQ(model::isPlainFileName(name), plain) << name;
}

// A save of another file, whether it succeeds or fails, must leave an open read stream where it
// was: same position, still reading and not failed.
TEST(MenuFiles, SavingLeavesAnOpenStreamAlone) {
    TempDir dir;
    ASSERT_TRUE(writeMenuFile(sampleMenu(1, 4, 4), dir.path().string(), "open.mnf").saved);
    const model::OpenedMenuStream stream =
        model::OpenMenuStream("open.mnf", dir.path().string() + "/", false, false);
    ASSERT_TRUE(stream);
    model::MenuHeaderValues header;
    // A good header gives nullptr.
    ASSERT_EQ(model::ReadMenuHeader(*stream, header), nullptr);
    // Just after the header, where the Title comes next.
    const std::uint64_t at = stream->position();

    auto other = sampleMenu(2, 6, 6);
    other.Title = "Other";
    EXPECT_TRUE(writeMenuFile(other, dir.path().string(), "other.mnf").saved);
    // A save that fails, too, leaves the flag to its caller.
    EXPECT_FALSE(writeMenuFile(other, dir.path().string() + "/missing-folder", "x.mnf").saved);

    EXPECT_FALSE(stream->writing());
    EXPECT_EQ(stream->position(), at);
    // The next value read is the title, so nothing moved the stream.
    EXPECT_EQ(model::ReadTaggedText(*stream), sampleMenu().Title);
    EXPECT_FALSE(stream->failed());
    model::TMenuDoc back;
    ASSERT_EQ(model::ReadMenuFile(dir.file("other.mnf"), back).outcome, model::MenuReadOutcome::Read);
    EXPECT_EQ(back.Title, "Other");
}

// Saving never loses the old menu ---------------------------------------------

TEST(MenuSave, ReadOnlyFileIsReplacedOnlyOnYes) {
    // A read-only menu is replaced only when the answer is Yes; No leaves the old bytes and
    // reports the save as declined.
    TempDir dir;
    ASSERT_TRUE(writeMenuFile(sampleMenu(0), dir.path().string(), "m.mnf").saved);
    const std::string old = readFile(dir.file("m.mnf"));
    // Removing the owner's write permission makes the file read-only.
    std::filesystem::permissions(dir.file("m.mnf"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    auto changed = sampleMenu(0);
    changed.Title = "Changed";
    {
        platform::ScopedRecording rec;
        rec->answerNextMessage(platform::ResNo);
        const auto result = writeMenuFile(changed, dir.path().string(), "m.mnf");
        EXPECT_FALSE(result.saved);
        EXPECT_TRUE(result.declined);
        ASSERT_EQ(rec->shownMessages().size(), 1u);
        EXPECT_EQ(rec->shownMessages()[0].text,
                  "The menu file is marked as Read Only, would you like to save to it anyway?");
        EXPECT_EQ(readFile(dir.file("m.mnf")), old);
    }
    {
        platform::ScopedRecording rec;
        rec->answerNextMessage(platform::ResYes);
        EXPECT_TRUE(writeMenuFile(changed, dir.path().string(), "m.mnf").saved);
        model::TMenuDoc back;
        ASSERT_EQ(model::ReadMenuFile(dir.file("m.mnf"), back).outcome, model::MenuReadOutcome::Read);
        EXPECT_EQ(back.Title, "Changed");
    }
}

TEST(MenuSave, RefusesWhatItsReadersWouldRefuse) {
    TempDir dir;
    // ButtonCount 21, one above the 20 a header may announce.
    auto tooMany = sampleMenu(0);
    tooMany.ButtonCount = 21;
    auto badFrame = sampleMenu(1);
    // One pixel fewer than width x height.
    badFrame.Frames[0].pixels.edit().pop_back();
    // Both saves fail as refusals rather than as declined saves, and neither leaves a file behind.
    for (const auto* doc : {&tooMany, &badFrame}) {
        const auto result = writeMenuFile(*doc, dir.path().string(), "m.mnf");
        EXPECT_FALSE(result.saved);
        EXPECT_FALSE(result.declined);
        EXPECT_FALSE(std::filesystem::exists(dir.file("m.mnf")));
    }
}

}  // namespace
