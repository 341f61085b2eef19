// The GIO shell in a sandboxed desktop: HOME and the XDG folders point into a
// temporary folder that holds only the MIME database and one test viewer, so
// nothing of this machine's associations takes part.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/linux/LinuxShell.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using platform::GioShell;
using platform::ShellRequest;

// The shebang makes the script runnable by its path alone. owner_all replaces every permission
// bit, so the script ends up rwx for its owner and closed to group and others.
void writeScript(const fs::path& path, const std::string& body) {
    testsupport::writeFile(path.string(), "#!/bin/sh\n" + body);
    fs::permissions(path, fs::perms::owner_all);
}

// Made once a process: GIO reads the XDG folders when first used.
const fs::path& sandbox() {
    // The folder is static and lives until the process exits. Every test in the process therefore
    // shares one sandbox and the files it holds.
    static testsupport::TempDir dir;
    // A static local is initialized only once, so this lambda runs on the first call alone. The
    // environment is set last, after every file it points to exists.
    static bool made = [] {
        const fs::path root = dir.path();
        fs::create_directories(root / "data/applications");
        fs::create_directories(root / "config");
        fs::create_directories(root / "dirs");
        fs::create_directories(root / "work");
        // GIO still needs the MIME database to tell a type such as text/plain. It reaches it
        // through this link in the only data folder it is given, so it sees no application from
        // the system's own folders.
        fs::create_directory_symlink("/usr/share/mime", root / "dirs/mime");
        // The viewer records the file it was given.
        writeScript(root / "viewer.sh",
                    "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/viewer.tmp\"\n"
                    "mv \"$(dirname \"$0\")/viewer.tmp\" \"$(dirname \"$0\")/viewer.out\"\n");
        // The viewer claims text/plain and takes %f, so it is handed a local path. It prints each
        // argument on its own line.
        testsupport::writeFile((root / "data/applications/lorikeet-test-viewer.desktop").string(),
                               "[Desktop Entry]\nType=Application\nName=Lorikeet Test Viewer\n"
                               "Comment=Shows test files\nExec=" +
                                   (root / "viewer.sh").string() + " %f\nMimeType=text/plain;\n");
        // The script writes to a .tmp file and then renames it. browser.out therefore appears only
        // once it is complete, which is all that waitForFile's existence check waits for.
        writeScript(root / "browser.sh",
                    "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/browser.tmp\"\n"
                    "mv \"$(dirname \"$0\")/browser.tmp\" \"$(dirname \"$0\")/browser.out\"\n");
        // The entry claims x-scheme-handler/http and takes %u. That makes it the handler that
        // findBrowser reports and that web addresses are given to.
        testsupport::writeFile((root / "data/applications/lorikeet-test-browser.desktop").string(),
                               "[Desktop Entry]\nType=Application\nName=Test Browser\nExec=" +
                                   (root / "browser.sh").string() + " %u\nMimeType=x-scheme-handler/http;\n");
        // This entry has no MimeType, so it handles nothing. It exists so that readDesktopVersion
        // can find an entry whose Exec names /usr/bin/dpkg-query and read its Name.
        testsupport::writeFile((root / "data/applications/lorikeet-test-query.desktop").string(),
                               "[Desktop Entry]\nType=Application\nName=Package Query\n"
                               "Exec=/usr/bin/dpkg-query %f\nNoDisplay=true\n");
        // Only text/plain and http get defaults. A .lkt file, a mailto address and a folder have
        // no program here.
        testsupport::writeFile((root / "config/mimeapps.list").string(),
                               "[Default Applications]\ntext/plain=lorikeet-test-viewer.desktop\n"
                               "x-scheme-handler/http=lorikeet-test-browser.desktop\n");
        // The final 1 overwrites values that are already set. XDG_DATA_DIRS holds only the mime
        // link, and XDG_CONFIG_DIRS repeats the sandbox's own config folder, so no association on
        // this machine takes part.
        setenv("HOME", root.c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_DATA_DIRS", (root / "dirs").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (root / "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
        return true;
    }();
    (void)made;
    return dir.path();
}

// The text a started program leaves behind, once it is there.
std::string waitForFile(const fs::path& path) {
    // The output scripts rename their file into place, so once the file exists its text is
    // complete.
    testsupport::waitUntil([&] { return fs::exists(path); });
    return testsupport::readFile(path.string());
}

// parameters and directory default to empty strings.
ShellRequest open(const std::string& file, const std::string& parameters = {}, const std::string& dir = {}) {
    ShellRequest r;
    r.verb = "open";
    r.file = file;
    r.parameters = parameters;
    r.directory = dir;
    return r;
}

// There are four outcomes here: a path that does not exist, an existing file of no associated
// type, an address scheme with no handler, and a folder to explore with no file manager.
// findExecutable answers "" both when nothing is associated and when the file is missing.
TEST(GioShell, MissingFilesAndNothingAssociated) {
    const fs::path& root = sandbox();
    GioShell shell;
    // The bytes include a NUL and 0xff, so the file cannot pass as text/plain, the one file type
    // here with a default program.
    testsupport::writeFile((root / "data.lkt").string(), std::string("\x01\x02\x03\x00\xff", 5));
    EXPECT_EQ(shell.execute(open((root / "missing.pdf").string())), platform::ShellFileNotFound);
    EXPECT_EQ(shell.execute(open((root / "data.lkt").string())), platform::ShellNoAssociation);
    EXPECT_EQ(shell.execute(open("mailto:someone@example.com")), platform::ShellNoAssociation);
    // The trailing slash and the verb explore ask for a folder view. The sandbox has no program
    // for folders.
    ShellRequest explore = open((root / "work").string() + "/");
    explore.verb = "explore";
    EXPECT_EQ(shell.execute(explore), platform::ShellNoAssociation);
    EXPECT_EQ(shell.findExecutable("data.lkt", root.string()), "");
    EXPECT_EQ(shell.findExecutable("missing.txt", root.string()), "");
}

TEST(GioShell, WebAddressesGoToTheHandlerOfHttp) {
    const fs::path& root = sandbox();
    GioShell shell;
    // findBrowser answers with the program from the handler's Exec line, not the path of the
    // desktop entry.
    EXPECT_EQ(shell.findBrowser(), (root / "browser.sh").string());
    EXPECT_EQ(shell.execute(open("www.example.com/Page.html")), platform::ShellOK);
    EXPECT_EQ(waitForFile(root / "browser.out"), "http://www.example.com/Page.html\n");
}

TEST(GioShell, ProgramsStartDirectlyWithTheirArgumentsSplit) {
    const fs::path& root = sandbox();
    GioShell shell;
    fs::create_directories(root / "prog");
    // The script prints each argument and then its working directory, so the test can check both
    // the argument split and the folder the program was started in.
    writeScript(
        root / "prog/args.sh",
        "out=\"$(dirname \"$0\")\"\nprintf '%s\\n' \"$@\" > \"$out/args.tmp\"\npwd >> \"$out/args.tmp\"\n"
        "mv \"$out/args.tmp\" \"$out/args.out\"\n");
    const std::string script = (root / "prog/args.sh").string();
    // For a program, findExecutable answers with the program itself, found in the given folder.
    EXPECT_EQ(shell.findExecutable("args.sh", (root / "prog").string()), script);
    EXPECT_EQ(shell.execute(open(script, R"("a b" c '$HOME; touch pwned' "%CD%")", (root / "work").string())),
              platform::ShellOK);
    EXPECT_EQ(waitForFile(root / "prog/args.out"),
              "a b\nc\n$HOME; touch pwned\n%CD%\n" + (root / "work").string() + "\n");
    EXPECT_FALSE(fs::exists(root / "work/pwned"));
    // An unclosed quote fails before anything starts, with a fixed message in lastFailure.
    EXPECT_EQ(shell.execute(open(script, "\"unclosed")), platform::ShellFailed);
    EXPECT_EQ(shell.lastFailure(), "Its arguments leave a quotation mark open.");
    // A failure the system explains keeps the system's reason for the player to show.
    EXPECT_EQ(shell.execute(open(script, "", (root / "no such folder").string())), platform::ShellFailed);
    EXPECT_NE(shell.lastFailure().find("no such folder"), std::string::npos) << shell.lastFailure();
    // A success clears lastFailure, so it never holds an earlier call's reason.
    EXPECT_EQ(shell.execute(open(script)), platform::ShellOK);
    EXPECT_EQ(shell.lastFailure(), "");
}

TEST(GioShell, DocumentsOpenWithTheirDefaultApplication) {
    const fs::path& root = sandbox();
    GioShell shell;
    const std::string doc = (root / "Read Me.txt").string();
    testsupport::writeFile(doc, "Hello\n");
    // For a document, findExecutable answers with the default application's program, here the
    // viewer script.
    EXPECT_EQ(shell.findExecutable("Read Me.txt", root.string()), (root / "viewer.sh").string());
    EXPECT_EQ(shell.execute(open(doc)), platform::ShellOK);
    // The viewer gets the full path as one argument, with its space kept.
    EXPECT_EQ(waitForFile(root / "viewer.out"), doc + "\n");
}

TEST(GioShell, VersionRecordsOfOtherProgramsFromDesktopEntryAndPackage) {
    // This first call makes sure the sandbox environment is set before any desktop entry is looked
    // up.
    sandbox();
    // The entry whose Exec names the program supplies productName from Name and fileDescription
    // from Comment.
    auto viewer = platform::readDesktopVersion((sandbox() / "viewer.sh").string());
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->productName, "Lorikeet Test Viewer");
    EXPECT_EQ(viewer->fileDescription, "Shows test files");
    EXPECT_EQ(viewer->fileVersion, "");  // no package installed it

    // This relies on the test machine having dpkg-query installed by a package. The version then
    // comes from that package, so it is not empty.
    auto query = platform::readDesktopVersion("/usr/bin/dpkg-query");
    ASSERT_TRUE(query);
    EXPECT_EQ(query->productName, "Package Query");
    EXPECT_FALSE(query->fileVersion.empty());
    EXPECT_GE(query->major + query->minor, 1);

    // No entry in the sandbox names /bin/true, so there is no record.
    EXPECT_FALSE(platform::readDesktopVersion("/bin/true"));
}

TEST(GioShell, MountPointHoldsThePath) {
    GioShell shell;
    const std::string here = sandbox().string();
    // The mount point must be a prefix of the path at a folder boundary and must be on the same
    // device as the path.
    const std::string mount = shell.mountPointOf(here);
    ASSERT_FALSE(mount.empty());
    // Appending "/" keeps a mount such as /home from matching /homework. "/" itself is already
    // such a boundary.
    EXPECT_EQ(here.rfind(mount == "/" ? "/" : mount + "/", 0), 0u) << mount;
    struct stat a, b;
    ASSERT_EQ(::stat(here.c_str(), &a), 0);
    ASSERT_EQ(::stat(mount.c_str(), &b), 0);
    EXPECT_EQ(a.st_dev, b.st_dev);
    // A path that does not exist yet still gets the mount of the folder that would hold it.
    EXPECT_EQ(shell.mountPointOf(here + "/not/yet/there.pdf"), mount);
    EXPECT_EQ(shell.mountPointOf("/"), "/");
}

// isRemovableMedia decides from the facts alone. Loop devices and optical file systems count as
// removable, and so do cases with either flag set. ext4 counts on /dev/loop7 but not on an NVMe
// disk, so the device decides there, not the file system.
TEST(GioShell, RemovableMediaFromWhatTheSystemTells) {
    struct Case {
        platform::MediaFacts facts;
        bool removable;
    } cases[] = {
        {{"iso9660", "/dev/sr0", false, false}, true},
        {{"udf", "/dev/sr1", false, false}, true},
        {{"iso9660", "/dev/loop3", false, false}, true},  // a disc image
        {{"ext4", "/dev/loop7", false, false}, true},
        {{"vfat", "/dev/sdb1", true, false}, true},   // a card reader's card
        {{"exfat", "/dev/sdc1", false, true}, true},  // a USB stick that says it is fixed
        {{"ext4", "/dev/nvme0n1p2", false, false}, false},
        {{"overlay", "overlay", false, false}, false},
        {{"nfs4", "server:/export", false, false}, false},
        {{"proc", "proc", false, false}, false},
    };
    // The failing case is labelled by its type and device.
    for (const auto& c : cases)
        EXPECT_EQ(platform::isRemovableMedia(c.facts), c.removable)
            << c.facts.fileSystemType << " " << c.facts.device;
    // The system's own folders are on no removable medium.
    EXPECT_FALSE(GioShell().onRemovableMedia("/proc/self"));
}

// A program that opens only files is no browser, though it opens web pages
// through text/plain: handed an address as a file it would show nothing.
// Without a browser an address has no associated program. In a process of
// its own, with a desktop of one such program: GIO reads the desktop's
// folders once a process.
TEST(GioShellDeathTest, AProgramForFilesIsNoBrowser) {
    // With the threadsafe style, the test binary runs again for the death statement. The child
    // never called sandbox(), so GIO first reads this test's own folders.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The root is named by process id so that parallel runs do not collide. _Exit(0) skips static
    // destructors, and only the stderr line is matched: an empty browser and the result execute
    // returned.
    EXPECT_EXIT(
        {
            const fs::path root =
                fs::temp_directory_path() / ("lorikeet-shell-" + std::to_string(::getpid()));
            fs::create_directories(root / "data/applications");
            fs::create_directories(root / "config");
            fs::create_directories(root / "dirs");
            fs::create_directory_symlink("/usr/share/mime", root / "dirs/mime");
            testsupport::writeFile((root / "data/applications/lorikeet-test-editor.desktop").string(),
                                   "[Desktop Entry]\nType=Application\nName=Text Editor\n"
                                   "Exec=/bin/true %F\nMimeType=text/plain;\n");
            testsupport::writeFile((root / "config/mimeapps.list").string(),
                                   "[Default Applications]\ntext/plain=lorikeet-test-editor.desktop\n");
            setenv("HOME", root.c_str(), 1);
            setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
            setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
            setenv("XDG_DATA_DIRS", (root / "dirs").c_str(), 1);
            setenv("XDG_CONFIG_DIRS", (root / "config").c_str(), 1);
            GioShell shell;
            const std::string browser = shell.findBrowser();
            const int opened = shell.execute(open("http://www.example.com/"));
            fs::remove_all(root);
            std::fprintf(stderr, "browser \"%s\", result %d\n", browser.c_str(), opened);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "browser \"\", result 31");
}

}  // namespace
