// The shared utilities: the integer test, the backwards search, the trace
// line, application titles, and version texts and viewer names read from real
// program files through the ELF note reader.
#include <gtest/gtest.h>

#include "model/CorvexUtils.h"
#include "model/mdlfilebin.h"
#include "platform/linux/LinuxServices.h"
#include "platform/testing/RecordingServices.h"
#include "tests/support/ProgramValues.h"

namespace {

// The cases allow leading spaces, a sign, and hexadecimal with a "$", "0x" or "X" prefix, but
// refuse any trailing character, including a space. Hexadecimal up to 32 bits wraps to a signed
// value, so "$FFFFFFFF" gives -1, while decimal outside the int32 range is refused. IntegerValue
// gives 0 wherever IsInteger says no.
TEST(IsInteger, AcceptsWhole32BitIntegersOnly) {
    struct Case {
        const char* text;
        bool accepted;
        std::int32_t value;
    };
    const Case cases[] = {
        {"20", true, 20},
        {"  20", true, 20},
        {"-5", true, -5},
        {"+7", true, 7},
        {"$1F", true, 31},
        {"0x1f", true, 31},
        {"X10", true, 16},
        {"$FFFFFFFF", true, -1},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"20abc", false, 0},
        {"20 ", false, 0},
        {"2147483648", false, 0},
        {"4294967296", false, 0},
        {"$100000000", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        // The text is quoted so that leading or trailing spaces show in a failure message.
        EXPECT_EQ(model::IsInteger(c.text), c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(model::IntegerValue(c.text), c.value) << '"' << c.text << '"';
    }
}

// Results are 1-based positions, with 0 for no match, and a match counts only if it begins before
// start. A start of -1 acts like the text's length, so in "a\b\" the separator at 4 is skipped and
// 2 is found. "BC" in "ABCabc" is still found at 5, because only its beginning has to come before
// the limit.
TEST(RevPos, SearchesBackwardsBeforeStartIgnoringCase) {
    struct Case {
        int start;
        const char* text;
        const char* pattern;
        int position;
    };
    const Case cases[] = {
        {-1, "a\\b\\", "\\", 2},  // the last character is never looked at
        {4, "abcd", "d", 0},
        {0, "abcd", "a", -1},
        {-1, "c:\\a\\b\\f.pdf", "\\", 7},
        {6, "c:\\a\\b\\f.pdf", "\\", 5},
        {4, "c:\\a\\b\\f.pdf", "\\", 3},
        {2, "c:\\a\\b\\f.pdf", "\\", 0},
        {-1, "ABCabc", "BC", 5},
        {99, "abc", "c", 3},  // a start past the end searches the whole text
        {-1, "", "x", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(model::RevPos(c.start, c.text, c.pattern), c.position)
            << c.start << " " << c.text << " " << c.pattern;
}

TEST(DebugTrace, FramesTheTextOrTheNumber) {
    // The scoped recording collects the trace lines that the check below reads back.
    platform::ScopedRecording rec;
    model::DebugTrace("", 42);
    model::DebugTrace("Installing", 42);
    // An empty text is replaced by the number. A non-empty text is framed on its own, without the
    // number, and each line keeps a space after its closing stars.
    EXPECT_EQ(rec->traceLines(), (std::vector<std::string>{"**** 42 **** ", "**** Installing **** "}));
}

// The title keeps the first letter and lowers every later one up to the first dot. So
// "setup.tar.exe" stops at "setup", and a name with no dot is kept whole.
TEST(DeriveAppTitle, NameUpToFirstDotWithLaterLettersLowered) {
    EXPECT_EQ(model::DeriveAppTitle("Lorikeet Menu Editor.exe"), "Lorikeet menu editor");
    EXPECT_EQ(model::DeriveAppTitle("AUTORUN.EXE"), "Autorun");
    EXPECT_EQ(model::DeriveAppTitle("setup.tar.exe"), "setup");
    EXPECT_EQ(model::DeriveAppTitle("Tourbook"), "Tourbook");
}

TEST(InitProgramValues, FolderEndsInSeparator) {
    platform::ScopedRecording rec;
    rec->setProgramFile("/media/cdrom/Menus/Setup.exe");
    // The program values are set to defaults for the test, so InitProgramValues starts from empty
    // fields.
    testsupport::ScopedProgramValues before{model::ProgramValues{}};
    model::InitProgramValues();
    EXPECT_EQ(model::Program().ProgramFolder, "/media/cdrom/Menus/");
    EXPECT_EQ(model::Program().PlayerFileName, "Setup.exe");
    EXPECT_EQ(model::Program().AppTitle, "Setup");
    // A bare file name with no folder gets "/" as its folder.
    EXPECT_EQ(model::ProgramValuesOf("Autorun.exe").ProgramFolder, "/");
}

// The real reader behind the version seam, as the programs install it.
class NoteVersions final : public platform::VersionRecords {
public:
    // This passes each path to the ELF note reader, so the version checks read the records
    // embedded in the test programs.
    std::optional<platform::VersionRecord> read(const std::string& path) override {
        return platform::readVersionNote(path);
    }
};

class ProgramVersions : public ::testing::Test {
protected:
    // Members are built in declaration order. m_reader therefore exists before the scope that
    // points at it and is destroyed after it.
    ProgramVersions() : m_scope(servicesWithReader()) {}
    platform::Services servicesWithReader() {
        platform::Services set;
        set.versions = &m_reader;
        return set;
    }
    NoteVersions m_reader;
    platform::ScopedServices m_scope;
};

// The second argument picks the text form: 1 gives all four parts, 2 the major number only, and 3
// major and minor. The numeric fields are filled whatever form is asked for, as the build number
// under form 2 shows.
TEST_F(ProgramVersions, FileVersionFormsAndParts) {
    EXPECT_EQ(model::GetFileVersionText(VERSIONED_PDFVIEWER, 1).text, "6.0.0.0");
    EXPECT_EQ(model::GetFileVersionText(VERSIONED_PDFVIEWER, 2).text, "6");
    EXPECT_EQ(model::GetFileVersionText(VERSIONED_PDFVIEWER, 3).text, "6.0");
    const model::FileVersion acrobat = model::GetFileVersionText(VERSIONED_ACROBAT, 1);
    EXPECT_EQ(acrobat.text, "7.0.1.2");
    EXPECT_EQ(acrobat.VersionMajor, 7);
    EXPECT_EQ(acrobat.VersionMinor, 0);
    EXPECT_EQ(acrobat.VersionRelease, 1);
    EXPECT_EQ(acrobat.VersionBuild, 2);
    EXPECT_EQ(model::GetFileVersionText(VERSIONED_ACROBAT, 2).VersionBuild, 2);

    // No record: empty text and zeros.
    for (const char* file : {LORIKEET_TEST_DATA "/offscreen.json", "/nonexistent/program"}) {
        // A file without a version note and a path that does not exist give the same empty result.
        const model::FileVersion none = model::GetFileVersionText(file, 1);
        EXPECT_EQ(none.text, "") << file;
        EXPECT_EQ(none.VersionMajor, 0) << file;
        EXPECT_EQ(none.VersionBuild, 0) << file;
    }
}

TEST_F(ProgramVersions, ViewerNamesAreReducedProductNames) {
    struct Case {
        const char* path;
        const char* name;
    };
    const Case cases[] = {
        {VERSIONED_PDFVIEWER, "Acme PDF"},   {VERSIONED_ACROBAT, "Adobe Acrobat"},
        {VERSIONED_OSSUITE, "Acme Picture"},  // file description, then cut
        {VERSIONED_READER, "Acme"},          {LORIKEET_TEST_DATA "/offscreen.json", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(model::GetViewerName(c.path, false), c.name) << c.path;
    // Passing true gives another field of the record, "Acme Corp" here, instead of the reduced
    // product name.
    EXPECT_EQ(model::GetViewerName(VERSIONED_PDFVIEWER, true), "Acme Corp");
}

// Any product containing "Acrobat" in any case, or "Adobe Reader", becomes "Adobe Acrobat". Other
// names are cut before "Viewer", "Reader", "ver" or "Ver". A product containing "Operating System"
// in exactly that case is replaced by the description before cutting, so "Photo Viewer" gives
// "Photo".
TEST(ReduceViewerName, CutsEachWordAtItsFirstOccurrenceInOrder) {
    struct Case {
        const char* product;
        const char* description;
        const char* name;
    };
    const Case cases[] = {
        {"Foo Image Viewer 3", "", "Foo Image"},
        {"Bar Reader", "", "Bar"},
        {"Adobe Reader", "", "Adobe Acrobat"},
        {"aCrObAt Pro", "", "Adobe Acrobat"},
        {"Tool ver 2 Viewer", "", "Tool"},
        {"Tool Ver 2", "", "Tool"},
        {"Microsoft operating system", "Paint", "Microsoft operating system"},  // exact case only
        {"Windows Operating System", "Photo Viewer", "Photo"},
        {"Plain", "", "Plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(model::ReduceViewerName(c.product, c.description), c.name);
}

}  // namespace

namespace {

// Names and types match in any case. A missing resource and one with no bytes both throw
// ResourceError, so neither returns an empty result.
TEST(LoadResourceData, FindsAnyCaseAndRaisesForMissingOrEmpty) {
    platform::ScopedRecording rec;
    rec->addResource("CLICK", "WAVE", {1, 2, 3});
    rec->addResource("EMPTY", "WAVE", {});
    auto bytes = model::LoadResourceData("click", "wave");
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_THROW(model::LoadResourceData("missing", "WAVE"), model::ResourceError);
    EXPECT_THROW(model::LoadResourceData("EMPTY", "WAVE"), model::ResourceError);
}

}  // namespace
