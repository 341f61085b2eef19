// The ELF version note reader on real program files built for the tests.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/linux/LinuxServices.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::readVersionNote;

// VERSIONED_PDFVIEWER and VERSIONED_ACROBAT are build-time paths to test programs that carry a
// version note. The string fields and the four numeric parts are read from it.
TEST(VersionNote, ReadsTheRecordWrittenAtBuildTime) {
    auto record = readVersionNote(VERSIONED_PDFVIEWER);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->productName, "Acme PDF Viewer");
    EXPECT_EQ(record->fileDescription, "Acme document viewer");
    EXPECT_EQ(record->companyName, "Acme Corp");
    EXPECT_EQ(record->fileVersion, "6.0.0.0");
    auto acrobat = readVersionNote(VERSIONED_ACROBAT);
    ASSERT_TRUE(acrobat);
    EXPECT_EQ((std::array<int, 4>{acrobat->major, acrobat->minor, acrobat->release, acrobat->build}),
              (std::array<int, 4>{7, 0, 1, 2}));
}

TEST(VersionNote, DataAppendedAfterTheImageDoesNotHideTheRecord) {
    testsupport::TempDir dir;
    std::string player = dir.file("Autorun.exe");
    // 300000 bytes of varied filler go between two markers. The note must still be found through
    // the image's own headers rather than from the end of the file.
    std::string package(300000, '\0');
    for (std::size_t i = 0; i < package.size(); ++i) package[i] = static_cast<char>(i * 131);
    testsupport::writeFile(player, testsupport::readFile(VERSIONED_PDFVIEWER) + "ApEX" + package + "FPAK");
    auto record = readVersionNote(player);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->productName, "Acme PDF Viewer");
}

// Each kind of file gives an empty result rather than an error: no note, no bytes, plain text,
// headers pointing past the end, or no file at all.
TEST(VersionNote, NothingForFilesWithoutARecord) {
    testsupport::TempDir dir;
    std::string elf = testsupport::readFile("/proc/self/exe");  // this test program has none
    testsupport::writeFile(dir.file("plain"), elf);
    testsupport::writeFile(dir.file("empty"), "");
    testsupport::writeFile(dir.file("text"), "FileVersion=1.0.0.0\n");
    // A truncated image: headers claim sections past the end of the file.
    testsupport::writeFile(dir.file("cut"), testsupport::readFile(VERSIONED_PDFVIEWER).substr(0, 200));
    for (const char* name : {"plain", "empty", "text", "cut", "missing"})
        EXPECT_FALSE(readVersionNote(dir.file(name))) << name;
}

}  // namespace
