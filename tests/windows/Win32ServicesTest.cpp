// The Win32 services of the seam: arguments handed to programs, the program
// file and its drive, resources, and version records read through
// GetFileVersionInfoW (this program carries the Windows player's resources).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/Services.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32Services.h"

namespace platform::win32 {
namespace {

// Each case pairs the launcher's POSIX-split parameters with the Windows command line expected
// from them. Slashes in a path argument become backslashes, but an option such as "/y" and a URL
// keep theirs. An argument with a space is quoted, and an inner quote is escaped. The trailing
// backslash in "C:\my dir\" is doubled so that it does not escape the closing quote. An explicit
// empty argument stays as "", while no parameters give an empty line.
TEST(Win32Services, ArgumentsSplitAsTheLauncherWritesThemAndQuotedForWindows) {
    struct Case {
        const char* parameters;  // as the launcher writes them (a POSIX split)
        const wchar_t* commandLine;
    };
    const Case cases[] = {
        {"", L""},
        {"\"E:/setup.ini\"", L"E:\\setup.ini"},
        {"-x /y", L"-x /y"},
        {"'a b' c", L"\"a b\" c"},
        {"\"say \\\"hi\\\"\"", L"\"say \\\"hi\\\"\""},
        {"'C:/My Docs/a.txt'", L"\"C:\\My Docs\\a.txt\""},
        {"'C:/my dir/'", L"\"C:\\my dir\\\\\""},
        {"http://example.com/a/b", L"http://example.com/a/b"},
        {"\"\"", L"\"\""},
    };
    // Streaming c.parameters names the failing case in the test output.
    for (const Case& c : cases) EXPECT_EQ(windowsCommandLine(c.parameters), c.commandLine) << c.parameters;
}

TEST(Win32Services, PathsAreHeldWithSlashesAndHandedOverWithBackslashes) {
    EXPECT_EQ(nativePath("C:/Menus/Autorun.exe"), L"C:\\Menus\\Autorun.exe");
    EXPECT_EQ(innerPath(L"C:\\Menus\\Autorun.exe"), "C:/Menus/Autorun.exe");
    // Non-ASCII UTF-8 bytes must survive the round trip through the wide form unchanged.
    EXPECT_EQ(innerPath(nativePath("Z:/tmp/\xc3\xa9t\xc3\xa9/a.mnf")), "Z:/tmp/\xc3\xa9t\xc3\xa9/a.mnf");
}

TEST(Win32Services, ProgramFileAndItsDrive) {
    // The checks below read systemInfo() and shell() through the set that win32Services() returns,
    // for as long as scope lives.
    ScopedServices scope(win32Services());
    const std::string program = systemInfo().programFile();
    EXPECT_TRUE(program.ends_with("/test_platform_win32.exe")) << program;
    // The program file is held with forward slashes only.
    EXPECT_EQ(program.find('\\'), std::string::npos);
    const std::string drive = shell().mountPointOf(program);
    ASSERT_GE(drive.size(), 3u) << drive;
    // The mount point takes the form letter, colon, slash, and its letter is the program's own
    // drive letter.
    EXPECT_EQ(drive.substr(1), ":/");
    EXPECT_EQ(drive[0], program[0]);
    const ScreenSize screen = systemInfo().primaryScreen();
    EXPECT_GT(screen.width, 0);
    EXPECT_GT(screen.height, 0);
}

TEST(Win32Services, ResourcesFoundWithoutRegardToLetterCase) {
    ScopedServices scope(win32Services());
    // Both the resource name and its type are looked up without regard to case. The wave data
    // begins with the "RIFF" tag.
    auto lower = services().resources->load("start_wav", "wave");
    auto upper = services().resources->load("START_WAV", "WAVE");
    ASSERT_TRUE(lower && upper);
    EXPECT_EQ(*lower, *upper);
    EXPECT_EQ(std::string(lower->begin(), lower->begin() + 4), "RIFF");
    // An unknown resource gives an empty result, not an exception.
    EXPECT_FALSE(services().resources->load("missing_wav", "wave"));
}

TEST(Win32Services, VersionRecordOfTheWindowsPlayer) {
    ScopedServices scope(win32Services());
    // The test executable carries the player's version resource, so it reads its own record.
    auto record = services().versions->read(systemInfo().programFile());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->productName, "Lorikeet");
    EXPECT_EQ(record->fileDescription, "Lorikeet menu player");
    EXPECT_EQ(record->companyName, "Lorikeet Software");
    EXPECT_EQ(record->fileVersion, "6.0.0.1");
    EXPECT_EQ(record->major, 6);
    EXPECT_EQ(record->minor, 0);
    EXPECT_EQ(record->release, 0);
    EXPECT_EQ(record->build, 1);
    // A file without a record gives none.
    wchar_t system[MAX_PATH] = {};
    // The system folder surely exists, so a file in it that does not exist isolates the case of
    // having no version record.
    GetSystemDirectoryW(system, MAX_PATH);
    EXPECT_FALSE(services().versions->read(innerPath(system) + "/no-such-file.exe"));
}

}  // namespace
}  // namespace platform::win32
