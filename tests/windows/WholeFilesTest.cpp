// The Windows file layer: files written whole, the writer's hold on its
// temporary file, and UTF-8 paths at the wide functions.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "platform/FilePaths.h"
#include "platform/WholeFiles.h"
#include "platform/win32/Wide.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testsupport::folderEntries;
using testsupport::readFile;
using testsupport::writeFile;

// Reads through openOrdinaryFile, not testsupport's readFile, so that the UTF-8 path goes through
// the platform layer; a failed open returns text that no test content equals.
std::string readAll(const std::string& path) {
    std::FILE* f = openOrdinaryFile(path);
    if (!f) return "<not opened>";
    std::string bytes;
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

TEST(WindowsFiles, ReplacementsLeaveOnlyTheFile) {
    // Returns a setup step that writes a 1000-byte file called `name`, and with `aged` backdates
    // it by two hours.
    const auto leftover = [](const char* name, bool aged) {
        return [=](testsupport::TempDir& dir) {
            writeFile(dir.file(name), std::string(1000, 'x'));
            if (aged)
                fs::last_write_time(dir.file(name), fs::file_time_type::clock::now() - std::chrono::hours(2));
        };
    };
    struct Case {
        const char* name;
        std::function<void(testsupport::TempDir&)> before;
        std::vector<std::string> entries;
    };
    const std::vector<std::string> alone{"a"};
    // A temporary file of a dead save goes at once. An a.part- leftover goes only once it is two
    // hours old. A temporary belonging to another file stays, and so does .a.lorikeet-Short, which
    // has the prefix but a suffix of another form.
    const std::vector<Case> cases = {
        {"a new file", [](auto&) {}, alone},
        {"an old file", [](auto& dir) { writeFile(dir.file("a"), "old"); }, alone},
        {"a dead save's temporary file goes", leftover(".a.lorikeet-Dead0123", false), alone},
        {"an old version's leftover goes once it is old", leftover("a.part-123456", true), alone},
        {"one written this hour may be an old version's live save",
         leftover("a.part-123456", false),
         {"a", "a.part-123456"}},
        {"other files' temporaries and look-alikes stay",
         [&](auto& dir) {
             leftover(".b.lorikeet-Dead0123", false)(dir);
             leftover(".a.lorikeet-Short", false)(dir);
         },
         {".a.lorikeet-Short", ".b.lorikeet-Dead0123", "a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        c.before(dir);
        // An empty string means success; a failure comes back as text.
        EXPECT_EQ(replaceFile(dir.file("a"), "new"), "");
        EXPECT_EQ(readFile(dir.file("a")), "new");
        EXPECT_EQ(folderEntries(dir.path()), c.entries);
    }
}

TEST(WindowsFiles, ALiveSaveKeepsItsTemporaryFile) {
    testsupport::TempDir dir;
    std::string error;
    auto first = FileReplacement::begin(dir.file("a"), {}, &error);
    ASSERT_TRUE(first) << error;
    EXPECT_TRUE(first->write("first", 5));
    // The temporary name starts with a dot, the target's name and ".lorikeet-".
    EXPECT_EQ(fs::path(first->temporaryPath()).filename().string().rfind(".a.lorikeet-", 0), 0u);
    // The second replaceFile must leave the first save's temporary file alone; the first save then
    // commits, and its bytes win.
    EXPECT_EQ(replaceFile(dir.file("a"), "second"), "");
    EXPECT_TRUE(fs::exists(first->temporaryPath()));
    EXPECT_EQ(first->commit(), "");
    EXPECT_EQ(readFile(dir.file("a")), "first");
    // Patching a field written earlier, and abandoning.
    auto patched = FileReplacement::begin(dir.file("b"));
    ASSERT_TRUE(patched);
    patched->write("0000tail", 8);
    // Seeking back inside the bytes already written lets a field be overwritten in place.
    EXPECT_TRUE(patched->seek(2));
    patched->write("12", 2);
    // Seeking to 9, past the 8 bytes written, fails.
    EXPECT_FALSE(patched->seek(9));
    EXPECT_EQ(patched->commit(), "");
    EXPECT_EQ(readFile(dir.file("b")), "0012tail");
    // Abandoned without a commit: the object is destroyed at the end of the statement, and neither
    // c nor a temporary file remains.
    FileReplacement::begin(dir.file("c"))->write("x", 1);
    EXPECT_EQ(folderEntries(dir.path()), (std::vector<std::string>{"a", "b"}));
}

// A file another program holds open without letting it be replaced: the save
// fails with the system's reason, and the old bytes and nothing else remain.
TEST(WindowsFiles, AFileInUseKeepsItsOldBytes) {
    testsupport::TempDir dir;
    writeFile(dir.file("old"), "old bytes");
    // Opened with read sharing only, so the file cannot be replaced while this handle is held.
    HANDLE held = CreateFileW(win32::widen(dir.file("old")).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_NE(replaceFile(dir.file("old"), std::string(100000, 'n')), "");
    CloseHandle(held);
    EXPECT_EQ(readFile(dir.file("old")), "old bytes");
    // The failed save leaves no temporary file behind.
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"old"});
    // A missing parent folder and a folder as the target both fail as well.
    EXPECT_NE(replaceFile(dir.file("missing/a"), "x"), "");
    EXPECT_NE(replaceFile(dir.path().string(), "x"), "");
}

TEST(WindowsFiles, CopiesAndFolders) {
    testsupport::TempDir dir;
    EXPECT_EQ(replaceFile(dir.file("a"), "new"), "");
    EXPECT_EQ(copyFileReplacing(dir.file("a"), dir.file("b")), "");
    EXPECT_EQ(readFile(dir.file("b")), "new");
    // Copying a file onto itself succeeds and leaves its bytes intact.
    EXPECT_EQ(copyFileReplacing(dir.file("a"), dir.file("a")), "");
    EXPECT_EQ(readFile(dir.file("a")), "new");
    EXPECT_NE(copyFileReplacing(dir.file("missing"), dir.file("c")), "");
    EXPECT_NE(copyFileReplacing(dir.path().string(), dir.file("c")), "");

    std::vector<std::string> made;
    // Both separators are accepted, and `made` lists each folder created, outermost first, spelled
    // as given.
    EXPECT_TRUE(makeFolders(dir.file("f/g\\h"), &made));
    EXPECT_EQ(made, (std::vector<std::string>{dir.file("f"), dir.file("f/g"), dir.file("f/g\\h")}));
    made.clear();
    // Folders that already exist are not listed.
    EXPECT_TRUE(makeFolders(dir.file("f/g"), &made));
    EXPECT_TRUE(made.empty());
    // This fails because a part of the path is a file.
    EXPECT_FALSE(makeFolders(dir.file("a/x"), &made));

    EXPECT_EQ(openOrdinaryFile(dir.path().string()), nullptr);
    EXPECT_EQ(openOrdinaryFile(dir.file("missing")), nullptr);
    // A file and a folder in the same directory report the same file system; a missing path
    // reports none.
    EXPECT_EQ(fileSystemOf(dir.file("a")), fileSystemOf(dir.file("f")));
    EXPECT_TRUE(fileSystemOf(dir.file("a")).has_value());
    EXPECT_FALSE(fileSystemOf(dir.file("missing")).has_value());
}

// Names inside are UTF-8; on disc they are the same characters.
TEST(WindowsFiles, Utf8NamesAreTheNamesOnDisc) {
    testsupport::TempDir dir;
    const std::string name = "Men\xC3\xBC \xE2\x82\xAC.mnf";  // "Menü €.mnf"
    const std::string path = dir.file("") + name;
    EXPECT_EQ(replaceFile(path, "bytes"), "");
    EXPECT_EQ(readAll(path), "bytes");
    std::vector<std::wstring> onDisc;
    for (const auto& e : fs::directory_iterator(dir.path())) onDisc.push_back(e.path().filename().native());
    EXPECT_EQ(onDisc, std::vector<std::wstring>{L"Men\u00FC \u20AC.mnf"});
    // The wide name converts back to the same UTF-8 bytes.
    EXPECT_EQ(utf8Path(fsPath(path).filename()), name);
    // Bytes that are not UTF-8 name no file, and nothing throws.
    EXPECT_EQ(utf8Path(fsPath("a\xFF"
                              "b")),
              "a\xEF\xBF\xBD"
              "b");
    // A spelling of the name that is not UTF-8 opens nothing.
    EXPECT_EQ(openOrdinaryFile(dir.file("") + "Men\xFC.mnf"), nullptr);
}

}  // namespace
}  // namespace platform
