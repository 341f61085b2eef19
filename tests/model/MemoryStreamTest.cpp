// The readers over a menu file held in memory, as the fuzz targets feed them:
// the same values as from the disk, and the same bounds.
#include <gtest/gtest.h>

#include <cstring>
#include <span>

#include "model/MenuFormat.h"
#include "model/MenuStream.h"
#include "model/Package.h"
#include "model/mdlfilebin.h"
#include "platform/testing/RecordingServices.h"
#include "tests/model/MenuTestData.h"
#include "tests/support/ProgramValues.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::readFile;
using testsupport::TempDir;

// Over the eight bytes, read returns only what is left (2 of the 6 asked for after seek(6)). A
// seek beyond the end (9) fails but leaves a later seek working. A readExact that cannot be met
// still uses up the rest of the stream.
TEST(MemoryStream, ReadsSeeksAndStopsAtTheEndLikeAFile) {
    const std::string bytes = "ABCDEFGH";
    auto file = model::MenuFile::openMemory(testsupport::byteSpan(bytes));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), 8u);
    // Six bytes, so that read can ask for more than remains.
    char out[6] = {};
    EXPECT_TRUE(file->readExact(out, 3));
    EXPECT_EQ(std::string(out, 3), "ABC");
    EXPECT_TRUE(file->seek(6));
    EXPECT_EQ(file->read(out, 6), 2u);
    EXPECT_EQ(std::string(out, 2), "GH");
    EXPECT_FALSE(file->seek(9));
    EXPECT_TRUE(file->seek(5));
    std::memset(out, 'x', sizeof out);
    EXPECT_FALSE(file->readExact(out, 4));  // 3 left: nothing read, zeros given
    EXPECT_EQ(std::string(out, 4), std::string(4, '\0'));
    EXPECT_EQ(file->remaining(), 0u);
    // A stream over memory takes no writes: a write sets failed().
    file->write("z", 1);
    EXPECT_TRUE(file->failed());
}

// The menu is written to disk by the usual writer and its bytes are then parsed from memory, so
// any difference in the reader over memory shows up as a field that no longer matches.
TEST(MemoryStream, MenuReadsAsFromTheDisk) {
    TempDir dir;
    const auto doc = menutest::sampleMenu(2, 6, 4);
    ASSERT_TRUE(menutest::writeMenuFile(doc, dir.path().string(), "m.mnf").saved);
    const std::string bytes = readFile(dir.file("m.mnf"));

    const auto stream = model::MenuFile::openMemory(testsupport::byteSpan(bytes));
    model::TMenuDoc fromMemory;
    EXPECT_EQ(model::ReadMenu(*stream, fromMemory, {}).outcome, model::MenuReadOutcome::Read);
    // A Read outcome alone is not enough: the stream must also not be marked failed.
    EXPECT_FALSE(stream->failed());
    EXPECT_EQ(fromMemory.Title, doc.Title);
    EXPECT_EQ(fromMemory.ButtonCount, doc.ButtonCount);
    EXPECT_EQ(fromMemory.button(2).CommandArgs, doc.button(2).CommandArgs);
    ASSERT_EQ(fromMemory.FrameCount, 2);
    EXPECT_EQ(fromMemory.Frames[1].pixels, doc.Frames[1].pixels);
}

// ScopedProgramValues points the program folder at the temporary folder, and ScopedRecording
// captures any message shown, so the last check proves that the index was read without one.
TEST(MemoryStream, PackageIndexReadsFromTheOpenStream) {
    TempDir dir;
    platform::ScopedRecording rec;
    testsupport::ScopedProgramValues program{testsupport::withFolder(dir.path().string() + "/")};
    ASSERT_TRUE(
        menutest::writeMenuFile(menutest::sampleMenu(1), model::Program().ProgramFolder, "Main.mnf").saved);
    const std::string image = "player";
    ASSERT_TRUE(model::BuildAutorunFile({model::Program().ProgramFolder + "Main.mnf"},
                                        std::span<const char>(image), model::Program().ProgramFolder,
                                        "Autorun.exe")
                    .ok);
    const std::string bytes = readFile(dir.file("Autorun.exe"));

    const auto stream = model::MenuFile::openMemory(testsupport::byteSpan(bytes));
    const auto index = model::ReadPackageIndexFromStream(*stream);
    ASSERT_TRUE(index);
    // The player image is the six bytes of "player", so the pack starts right after it; names are
    // kept in lower case and an unused entry is empty.
    EXPECT_EQ(index->PackStart, 6);
    EXPECT_EQ(index->PackNames[0], "main.mnf");
    EXPECT_EQ(index->PackNames[1], "");
    EXPECT_EQ(index->PackOffsets[0], 6 + 19 + 260);
    EXPECT_TRUE(rec->shownMessages().empty());
}

}  // namespace
