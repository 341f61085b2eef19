// The desktop's special folders for a user and for root, from the
// environment and the user's user-dirs.dirs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/SpecialFolders.h"
#include "platform/linux/LinuxServices.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace platform;
using SF = SpecialFolder;

// specialFolderPath reads only the Environment it is given, never the process's. From the cases:
// XDG values that are relative or empty count as unset, and trailing slashes are dropped ("/data/"
// becomes "/data"). With root set, Applications, DataHome, ProgramFiles, Commands and MenuConfig
// move to system folders, while Config and Desktop stay the user's. A HOME that is missing or "/"
// gives "".
TEST(SpecialFolders, UserAndRootTable) {
    testsupport::TempDir dir;
    const std::string home = dir.file("home");
    const std::string config = dir.file("conf");
    std::filesystem::create_directories(config);
    // The file has a $HOME-relative desktop and an absolute documents folder with a trailing
    // slash. The leading comment line must be skipped.
    testsupport::writeFile(config + "/user-dirs.dirs",
                           "# written by xdg-user-dirs-update\n"
                           "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                           "XDG_DOCUMENTS_DIR=\"/srv/docs/\"\n");

    // Each Environment is built from name and value pairs. bare holds only HOME, so every folder
    // takes its default.
    const Environment bare{{{"HOME", home}}};
    const Environment full{{{"HOME", home},
                            {"XDG_CONFIG_HOME", config},
                            {"XDG_DATA_HOME", "/data/"},
                            {"XDG_CACHE_HOME", "/cache"},
                            {"XDG_RUNTIME_DIR", "/run/user/7"}}};
    // A relative XDG_DATA_HOME falls back to HOME/.local/share. An empty XDG_RUNTIME_DIR sends
    // Scratch to HOME/.cache.
    const Environment relative{{{"HOME", home}, {"XDG_DATA_HOME", "data"}, {"XDG_RUNTIME_DIR", ""}}};
    // With HOME set to "/", Documents and Desktop give "" rather than a folder in the root.
    const Environment homeless{{{"HOME", "/"}}};

    const struct {
        const char* name;
        // A reference is enough, because the Environments above outlive the table.
        const Environment& env;
        SF folder;
        bool root;
        std::string expected;
    } cases[] = {
        {"desktop from user-dirs", full, SF::Desktop, false, home + "/Schreibtisch"},
        {"desktop without user-dirs", bare, SF::Desktop, false, home + "/Desktop"},
        {"documents from user-dirs", full, SF::Documents, false, "/srv/docs"},
        {"documents without user-dirs", bare, SF::Documents, false, home},
        {"applications", full, SF::Applications, false, "/data/applications"},
        {"applications default", bare, SF::Applications, false, home + "/.local/share/applications"},
        {"applications root", full, SF::Applications, true, "/usr/local/share/applications"},
        {"data home", full, SF::DataHome, false, "/data"},
        {"data home relative is unset", relative, SF::DataHome, false, home + "/.local/share"},
        {"data home root", bare, SF::DataHome, true, "/usr/local/share"},
        {"program files", full, SF::ProgramFiles, false, home + "/.local/opt"},
        {"program files root", full, SF::ProgramFiles, true, "/opt"},
        {"commands", full, SF::Commands, false, home + "/.local/bin"},
        {"commands root", full, SF::Commands, true, "/usr/local/bin"},
        {"config", full, SF::Config, false, config},
        {"config default", bare, SF::Config, false, home + "/.config"},
        {"config root is the user's", bare, SF::Config, true, home + "/.config"},
        {"menu config", full, SF::MenuConfig, false, config},
        {"menu config root", full, SF::MenuConfig, true, "/etc/xdg"},
        {"scratch runtime", full, SF::Scratch, false, "/run/user/7"},
        {"scratch empty runtime", relative, SF::Scratch, false, home + "/.cache"},
        {"desktop root is the user's", full, SF::Desktop, true, home + "/Schreibtisch"},
        {"home / has no documents", homeless, SF::Documents, false, ""},
        {"home / has no desktop", homeless, SF::Desktop, false, ""},
        {"no home at all", Environment{}, SF::ProgramFiles, false, ""},
        {"no home, no config", Environment{}, SF::Config, false, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(specialFolderPath(c.folder, c.env, c.root), c.expected) << c.name;
}

// userDirEntry takes one key's value from user-dirs.dirs text. Spaces around the name and "=" are
// allowed, \" unescapes, and $HOME is replaced only as a whole word, so $HOMEWORK leaves a
// relative path and gives "". An unclosed quote, a commented line or a longer key also give "".
// The last duplicate wins, and raw bytes pass through while the \r before \n is dropped.
TEST(SpecialFolders, UserDirsEntries) {
    const struct {
        const char* text;
        std::string expected;
    } cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "/h/Desktop"},
        {"  XDG_DESKTOP_DIR = \"/abs/My \\\"Desk\\\"\"\n", "/abs/My \"Desk\""},
        {"XDG_DESKTOP_DIR=\"$HOME\"\n", "/h"},
        {"XDG_DESKTOP_DIR=\"relative/Desk\"\n", ""},
        {"XDG_DESKTOP_DIR=\"$HOMEWORK/x\"\n", ""},
        {"XDG_DESKTOP_DIR=\"/unclosed\n", ""},
        {"#XDG_DESKTOP_DIR=\"/commented\"\n", ""},
        {"XDG_DESKTOP_DIRECTORY=\"/other\"\n", ""},
        {"XDG_DESKTOP_DIR=\"/first\"\nXDG_DESKTOP_DIR=\"/second\"\n", "/second"},
        {"XDG_DESKTOP_DIR=\"/\xff\x01\"\r\n", "/\xff\x01"},
        {"", ""},
    };
    // "/h" stands in for $HOME, so the expected paths are short.
    for (const auto& c : cases) EXPECT_EQ(userDirEntry(c.text, "DESKTOP", "/h"), c.expected) << c.text;
}

// The Linux service reads the process's environment afresh on every call.
TEST(SpecialFolders, LinuxServiceFollowsTheEnvironment) {
    testsupport::TempDir dir;
    // The value is copied before setenv runs, because setenv may invalidate the pointer getenv
    // returned. The variable is restored at the end so that later tests see it as it was.
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string previous = saved ? saved : "";
    LinuxServices linux;
    // folders is fetched once, before the variable changes. The later answers show that each call
    // reads the environment again.
    Folders& folders = *linux.all().folders;
    setenv("XDG_CONFIG_HOME", dir.file("one").c_str(), 1);
    // The folder "one" was never made, and Config is returned anyway.
    EXPECT_EQ(folders.specialFolder(SF::Config), dir.file("one"));
    std::filesystem::create_directories(dir.file("two"));
    testsupport::writeFile(dir.file("two") + "/user-dirs.dirs", "XDG_DESKTOP_DIR=\"/pinned/desk\"\n");
    setenv("XDG_CONFIG_HOME", dir.file("two").c_str(), 1);
    EXPECT_EQ(folders.specialFolder(SF::Config), dir.file("two"));
    // user-dirs.dirs is read from the current config folder, so the pinned desktop appears only
    // after the switch to "two".
    EXPECT_EQ(folders.specialFolder(SF::Desktop), "/pinned/desk");
    if (saved)
        setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

// The desktop folder is the one xdg-user-dir names, whatever user-dirs.dirs
// says or whether there is one.
TEST(SpecialFolders, DesktopAsXdgUserDirAnswers) {
    testsupport::TempDir dir;
    const std::string home = dir.file("home");
    const std::string config = dir.file("conf");
    std::filesystem::create_directories(config);
    // nullptr stands for having no user-dirs.dirs at all.
    const char* texts[] = {
        nullptr,
        "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n",
        "XDG_DESKTOP_DIR=\"$HOME\"\n",
        "XDG_DESKTOP_DIR=\"/srv/shared desk\"\n",
        "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n",
        "XDG_DESKTOP_DIR=\"$HOME/one\"\nXDG_DESKTOP_DIR=\"$HOME/two\"\n",
    };
    // The ASSERT stops the test when the tool is missing, instead of comparing against an empty
    // answer.
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/xdg-user-dir")) << "xdg-user-dirs is needed";
    for (const char* text : texts) {
        // The file is removed first, so the nullptr case does not see the previous iteration's
        // file.
        std::filesystem::remove(config + "/user-dirs.dirs");
        if (text) testsupport::writeFile(config + "/user-dirs.dirs", text);
        // env -i clears the environment, so only HOME and XDG_CONFIG_HOME can affect the tool's
        // answer.
        const std::string command =
            "env -i HOME='" + home + "' XDG_CONFIG_HOME='" + config + "' /usr/bin/xdg-user-dir DESKTOP";
        std::string answer;
        if (FILE* p = ::popen(command.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, p)) answer += buffer;
            ::pclose(p);
        }
        while (!answer.empty() && answer.back() == '\n') answer.pop_back();
        const Environment env{{{"HOME", home}, {"XDG_CONFIG_HOME", config}}};
        EXPECT_EQ(specialFolderPath(SF::Desktop, env, false), answer) << (text ? text : "no user-dirs.dirs");
    }
}

}  // namespace
