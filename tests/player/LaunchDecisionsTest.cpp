// The launcher's and the search's decisions as plain functions.
#include <gtest/gtest.h>

#include <filesystem>

#include "player/DiscPath.h"
#include "player/TargetSearch.h"
#include "player/launch.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace player;

TEST(ClassifyCommand, FormsInTheirOrder) {
    struct Case {
        const char* command;
        CommandKind kind;
    };
    const Case cases[] = {
        {"*", CommandKind::NoActionSound},
        {"**", CommandKind::FilePath},
        {"$Welcome\xb6Please insert disc 2", CommandKind::Message},
        {"$menu.mnf", CommandKind::Message},  // "$" comes before ".mnf"
        {"Help.MNF", CommandKind::SubMenu},
        {"menus\\help.mnf", CommandKind::FilePath},
        {"menus/help.mnf", CommandKind::FilePath},
        {"http.mnf", CommandKind::SubMenu},  // ".mnf" comes before web
        {"", CommandKind::NoAction},
        {"http://example.com/", CommandKind::WebAddress},
        {"WWW.example.com", CommandKind::WebAddress},
        {"ftp://files.example.com", CommandKind::WebAddress},
        {"MailTo:someone@example.com?Subject=Hi", CommandKind::Mail},
        {"\\Docs\\Guide.pdf", CommandKind::FilePath},
        {"%setup.exe", CommandKind::FilePath},
        {"docs/readme.txt", CommandKind::FilePath},
    };
    // Streaming the command after each check names the failing case in the output.
    for (const auto& c : cases) EXPECT_EQ(ClassifyCommand(c.command), c.kind) << c.command;
}

// The pilcrow becomes a carriage return whether it is stored as one byte or as its two-byte UTF-8
// form. The é's two bytes before it stay as they are.
TEST(ExpandLineBreaks, PilcrowOfEitherStorageBreaksTheLine) {
    EXPECT_EQ(ExpandLineBreaks("$Welcome\xb6Please insert disc 2"), "$Welcome\rPlease insert disc 2");
    EXPECT_EQ(ExpandLineBreaks("$Caf\xc3\xa9\xc2\xb6two"), "$Caf\xc3\xa9\rtwo");  // written here as UTF-8
    EXPECT_EQ(ExpandLineBreaks("no breaks"), "no breaks");
}

// "%" puts the rest after the program folder as written. A leading back or forward slash puts it
// after that folder's drive, so "D:\\Menus\\" gives "D:\\". Forward slashes become backslashes, a
// bare relative path stays relative, and addresses pass unchanged. "%/docs" keeps the folder's own
// trailing backslash and adds the converted slash, giving two.
TEST(RewritePath, PlayerFolderSeparatorsAndDriveRoot) {
    struct Case {
        const char* command;
        const char* programFolder;
        const char* path;
    };
    const Case cases[] = {
        {"%docs\\a.pdf", "D:\\", "D:\\docs\\a.pdf"},
        {"%Docs\\Guide.pdf", "D:\\Menus\\", "D:\\Menus\\Docs\\Guide.pdf"},
        {"\\Docs\\Guide.pdf", "D:\\Menus\\", "D:\\Docs\\Guide.pdf"},
        {"/Docs/Guide.pdf", "D:\\Menus\\", "D:\\Docs\\Guide.pdf"},
        {"docs/readme.txt", "D:\\", "docs\\readme.txt"},
        {"\\Docs\\", "D:\\", "D:\\Docs\\"},
        {"C:\\Work\\CD\\Docs\\Guide.pdf", "D:\\", "C:\\Work\\CD\\Docs\\Guide.pdf"},
        {"%/docs/a.pdf", "D:\\", "D:\\\\docs\\a.pdf"},
        {"http://example.com/a/b", "D:\\", "http://example.com/a/b"},
        {"mailto:a@b.c", "D:\\", "mailto:a@b.c"},
    };
    for (const auto& c : cases) EXPECT_EQ(RewritePath(c.command, c.programFolder), c.path) << c.command;
}

// ReplaceCD replaces every capital %CD% with the drive letter, so "%CD%%CD%" gives "DD". A
// lower-case %cd% is left alone. The arguments are quoted unless they are empty or begin with "/",
// "-" or a backslash.
TEST(Arguments, CDReplacementAndQuotingAsWritten) {
    struct Case {
        const char* args;
        const char* written;  // what the menu was written for, drive D
        bool quoted;
    };
    const Case cases[] = {
        {"%CD%:\\setup.ini", "D:\\setup.ini", true},
        {"run %CD%", "run D", true},
        {"/s %CD%:\\setup.ini", "/s D:\\setup.ini", false},
        {"-x", "-x", false},
        {"\\data", "\\data", false},
        {"%CD%%CD%", "DD", true},
        {"%cd%", "%cd%", true},  // capitals only
        {"", "", false},
    };
    for (const auto& c : cases) {
        std::string written = ReplaceCD(c.args, 'D');
        EXPECT_EQ(written, c.written) << c.args;
        EXPECT_EQ(QuoteArguments("D:\\setup.exe", written), c.quoted) << c.args;
    }
    // A program path already in double quotes never has its arguments quoted, even arguments
    // holding a space.
    EXPECT_FALSE(QuoteArguments("\"D:\\setup.exe\"", "a b"));
}

// "%CD%:" plus a backslash path becomes the mount point joined with forward slashes, its trailing
// slash dropped, so a mount of "/" gives "/x". Quoted arguments are wrapped whole in double
// quotes, with ", $ and ` escaped by a backslash. Unquoted ones stay as pieces, and a piece with a
// space is single-quoted, an inner quote written as '\''. The mount's own text is never searched
// for %CD% again.
TEST(Arguments, AreSplitIntoExactlyTheMeantPieces) {
    struct Case {
        const char* args;
        const char* mount;
        bool quoted;
        const char* parameters;
    };
    const Case cases[] = {
        {"%CD%:\\setup.ini", "/media/cd", true, "\"/media/cd/setup.ini\""},
        {"%CD%:\\My Files\\a.txt", "/media/cd", true, "\"/media/cd/My Files/a.txt\""},
        {"run %CD%", "/media/cd/", true, "\"run /media/cd\""},
        {"/s %CD%:\\setup.ini /q", "/media/cd", false, "/s /media/cd/setup.ini /q"},
        {"/s %CD%:\\setup.ini", "/run/media/me/My Disc", false, "/s '/run/media/me/My Disc/setup.ini'"},
        {"-d %CD%", "/media/it's", false, "-d '/media/it'\\''s'"},
        {"%CD%:\\x", "/", true, "\"/x\""},
        {"say \"hi\" $HOME `id`", "/m", true, "\"say \\\"hi\\\" \\$HOME \\`id\\`\""},
        {"%CD%", "/media/%CD%", true, "\"/media/%CD%\""},  // replaced once, never again
        // On a drive (the Windows player's mount point), a bare %CD% is the
        // drive's letter alone.
        {"run %CD%", "D:/", true, "\"run D\""},
        {"run %CD%", "E:", true, "\"run E\""},
        {"-d %CD% -f %CD%:\\data\\a.ini", "D:/", false, "-d D -f D:/data/a.ini"},
        {"%CD%:\\data", "D:/", true, "\"D:/data\""},
        {"%CD%%CD%", "D:/", true, "\"DD\""},
        // A folder on a drive (a volume mounted there) is a mount point like any other.
        {"run %CD%", "C:/mnt/cd/", true, "\"run C:/mnt/cd\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShellParameters(c.args, true, c.mount, c.quoted), c.parameters)
            << c.args << " on " << c.mount;
    // With false as the second argument, %CD% is not replaced, but the arguments are still wrapped
    // in quotes.
    EXPECT_EQ(ShellParameters("www.example.com/%CD%", false, "/m", true), "\"www.example.com/%CD%\"");
}

// Names are compared in any letter case. The version is compared only when the or-above flag is
// exactly 1; then the installed version must be at least the one named. With the flag at 1, a
// version with two dots or no digits fails, while "5,0" still passes against 7.0.
TEST(ViewerCheck, NamesVersionsAndTheOrAboveFlag) {
    auto button = [](const char* name, const char* version, int orAbove) {
        model::TMenuButton b;
        b.NeedsViewer = 1;
        b.ViewerName = name;
        b.ViewerVersion = version;
        b.ViewerOrAbove = orAbove;
        return b;
    };
    struct Case {
        model::TMenuButton button;
        const char* name;
        const char* version;
        bool suitable;
    };
    const Case cases[] = {
        {button("Adobe Acrobat", "5.0", 1), "Adobe Acrobat", "7.0", true},
        {button("Adobe Acrobat", "5.0", 1), "Adobe Acrobat", "4.0", false},
        {button("Adobe Acrobat", "5.0", 1), "Adobe Acrobat", "5.0", true},
        {button("adobe acrobat", "5", 1), "Adobe Acrobat", "5.1", true},
        {button("Adobe Acrobat", "5.0", 0), "Adobe Acrobat", "4.0", true},
        {button("Adobe Acrobat", "9.0", 2), "Adobe Acrobat", "4.0", true},  // exactly 1 means or above
        {button("Adobe Acrobat", "5.0", 1), "Acme PDF", "7.0", false},
        {button("N/A", "0", 1), "N/A", "0", true},
        {button("N/A", "", 0), "N/A", "0", true},
        {button("Adobe Acrobat", "five", 1), "Adobe Acrobat", "7.0", false},  // not a number
        {button("Adobe Acrobat", "5.0.1", 1), "Adobe Acrobat", "7.0", false},
        {button("Adobe Acrobat", "5,0", 1), "Adobe Acrobat", "7.0", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ViewerSuitable(c.button, c.name, c.version), c.suitable)
            << c.button.ViewerName << " " << c.button.ViewerVersion << " vs " << c.name << " " << c.version;
    // The extension is taken from after the last dot anywhere in the path, even a dot in a folder
    // name.
    EXPECT_EQ(ViewerMenuExtension("guide.pdf"), "pdf");
    EXPECT_EQ(ViewerMenuExtension("D:\\v1.2\\README"), "2\\README");
    EXPECT_EQ(ViewerMenuExtension("xREADME"), "README");
}

// Stage 1 is the file name in lower case, placed in the program folder. Stage 2 is the target
// without its drive, in lower case, put on the program folder's drive, losing one leading folder
// per step down to the bare name. Stage 3 stays on the target's own drive and drops folders from
// the end nearest the file, up to the root.
TEST(TargetCandidates, StagesOneToThree) {
    using V = std::vector<std::string>;
    const std::string t = "C:\\Work\\CD\\Docs\\Guide.pdf";
    EXPECT_EQ(TargetCandidates(1, t, "D:\\Menus\\"), (V{"D:\\Menus\\guide.pdf"}));
    EXPECT_EQ(TargetCandidates(2, t, "D:\\Menus\\"),
              (V{"D:\\work\\cd\\docs\\guide.pdf", "D:\\cd\\docs\\guide.pdf", "D:\\docs\\guide.pdf",
                 "D:\\guide.pdf"}));
    EXPECT_EQ(TargetCandidates(3, "c:\\a\\b\\F.pdf", "D:\\"),
              (V{"c:\\a\\b\\f.pdf", "c:\\a\\f.pdf", "c:\\f.pdf"}));
    // A hit at the first character ends the search (a start of 0 gives -1).
    EXPECT_EQ(TargetCandidates(3, "\\x\\f.pdf", "D:\\"), (V{"\\x\\f.pdf", "\\f.pdf"}));
    // A bare name gives only the drive-root candidate in stage 2 and nothing in stage 3.
    EXPECT_EQ(TargetCandidates(2, "guide.pdf", "D:\\"), (V{"D:\\guide.pdf"}));
    EXPECT_EQ(TargetCandidates(3, "guide.pdf", "D:\\"), V{});
}

// WorkingFolder turns a real folder under the mount point into a drive-D path with backslashes; a
// mount of "/" maps the whole tree. TranslatePath maps any drive letter, e: too, onto the mount
// point and keeps a trailing separator. A relative path only has its separators turned.
TEST(DiscPath, WorkingAndRealPaths) {
    EXPECT_EQ(WorkingFolder("/media/cd/Menus/", "/media/cd"), "D:\\Menus\\");
    EXPECT_EQ(WorkingFolder("/media/cd/", "/media/cd/"), "D:\\");
    EXPECT_EQ(WorkingFolder("/opt/x/", "/"), "D:\\opt\\x\\");
    EXPECT_EQ(TranslatePath("D:\\Docs\\Guide.pdf", "/media/cd"), "/media/cd/Docs/Guide.pdf");
    EXPECT_EQ(TranslatePath("e:\\Docs\\", "/media/cd/"), "/media/cd/Docs/");
    EXPECT_EQ(TranslatePath("D:\\x", "/"), "/x");
    EXPECT_EQ(TranslatePath("docs\\a.pdf", "/media/cd"), "docs/a.pdf");

    testsupport::TempDir disc;
    std::filesystem::create_directories(disc.path() / "Docs" / "Sub");
    testsupport::writeFile(disc.file("Docs/Sub/Guide.PDF"), "%PDF");
    // generic_string gives the forward-slash root that the expected paths are built on.
    const std::string root = disc.path().generic_string();
    // RealPath matches each part in any letter case and returns the case found on the disc. When
    // the file is missing, the whole path keeps the case it was written in, so "docs" stays lower
    // case though the folder is "Docs".
    EXPECT_EQ(RealPath("D:\\docs\\sub\\guide.pdf", root), root + "/Docs/Sub/Guide.PDF");
    EXPECT_EQ(RealPath("D:\\DOCS\\", root), root + "/Docs/");
    EXPECT_EQ(RealPath("D:\\docs\\missing.pdf", root), root + "/docs/missing.pdf");
}

TEST(ShellRequest, WhatTheLauncherHandsTheShell) {
    using platform::ShowMode;
    // Real paths are resolved on a disc where Docs/Guide.PDF exists.
    testsupport::TempDir disc;
    std::filesystem::create_directories(disc.path() / "Docs");
    testsupport::writeFile(disc.file("Docs/Guide.PDF"), "%PDF");
    const std::string m = disc.path().generic_string();

    // A local command names a disc target and its working folder, both in drive form, to be moved
    // onto the mount point.
    auto local = [](std::string target, std::string folder) {
        ShellCommand c;
        c.target = std::move(target);
        c.local = true;
        c.folder = std::move(folder);
        return c;
    };
    // The written form decides quoting, while the args are what get %CD% replaced when translate
    // is true.
    auto withArgs = [](ShellCommand c, std::string written, std::string args, bool translate = true) {
        c.argsWritten = std::move(written);
        c.args = std::move(args);
        c.translateArgs = translate;
        return c;
    };
    auto shown = [](ShellCommand c, int maximise) {
        c.maximiseWindow = maximise;
        return c;
    };
    // A chosen program gets the address as its quoted parameter and no working folder.
    ShellCommand browser = withArgs({}, "www.example.com", "www.example.com", false);
    browser.target = "/usr/bin/browser";
    browser.programChosen = true;
    ShellCommand viewer = withArgs({}, "D:\\Docs\\tour.pdx", m + "/Docs/tour.pdx", false);
    viewer.target = "/opt/tour/bin/tourviewer";
    viewer.programChosen = true;
    // Because folderIsReal is set, the viewer's folder is used as it is rather than translated
    // onto the disc.
    viewer.folder = "/opt/tour/bin/";
    viewer.folderIsReal = true;
    // Neither local nor a chosen program, the address is passed to the desktop as it stands.
    ShellCommand mail;
    mail.target = "mailto:someone@example.com";

    struct Case {
        const char* name;
        ShellCommand command;
        platform::ShellRequest expected;
    };
    // A target ending in a separator is explored, other targets are opened. maximiseWindow of 1 or
    // -1 maximises, 0 shows normally, and any other value hides.
    const Case cases[] = {
        {"a document, its letter case as on the disc",
         local("D:\\docs\\guide.pdf", "D:\\docs\\"),
         {"open", m + "/Docs/Guide.PDF", "", m + "/Docs/", ShowMode::Normal}},
        {"a bare name left by the viewer check lies in the working folder",
         local("guide.pdf", "D:\\Docs\\"),
         {"open", m + "/Docs/Guide.PDF", "", m + "/Docs/", ShowMode::Normal}},
        {"a folder is explored",
         local("D:\\Docs\\", "D:\\Docs\\"),
         {"explore", m + "/Docs/", "", m + "/Docs/", ShowMode::Normal}},
        {"a missing file keeps its path",
         local("D:\\Docs\\Missing.pdf", "D:\\Docs\\"),
         {"open", m + "/Docs/Missing.pdf", "", m + "/Docs/", ShowMode::Normal}},
        {"arguments quoted, %CD%: as the mount point",
         withArgs(local("D:\\setup.exe", "D:\\"), "D:\\setup.ini", "%CD%:\\setup.ini"),
         {"open", m + "/setup.exe", "\"" + m + "/setup.ini\"", m + "/", ShowMode::Normal}},
        {"arguments beginning with - are not quoted",
         withArgs(local("D:\\setup.exe", "D:\\"), "-s", "-s"),
         {"open", m + "/setup.exe", "-s", m + "/", ShowMode::Normal}},
        {"maximised",
         shown(local("D:\\setup.exe", "D:\\"), 1),
         {"open", m + "/setup.exe", "", m + "/", ShowMode::Maximised}},
        {"-1 is maximised too",
         shown(local("D:\\setup.exe", "D:\\"), -1),
         {"open", m + "/setup.exe", "", m + "/", ShowMode::Maximised}},
        {"any other value hides",
         shown(local("D:\\setup.exe", "D:\\"), 2),
         {"open", m + "/setup.exe", "", m + "/", ShowMode::Hidden}},
        {"a web address handed to the browser",
         browser,
         {"open", "/usr/bin/browser", "\"www.example.com\"", "", ShowMode::Normal}},
        {"a file handed to its program in the program's folder",
         viewer,
         {"open", "/opt/tour/bin/tourviewer", "\"" + m + "/Docs/tour.pdx\"", "/opt/tour/bin/",
          ShowMode::Normal}},
        {"an address for the desktop",
         mail,
         {"open", "mailto:someone@example.com", "", "", ShowMode::Normal}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // m is the mount point that drive paths are translated onto.
        const platform::ShellRequest r = MakeShellRequest(c.command, m);
        EXPECT_EQ(r.verb, c.expected.verb);
        EXPECT_EQ(r.file, c.expected.file);
        EXPECT_EQ(r.parameters, c.expected.parameters);
        EXPECT_EQ(r.directory, c.expected.directory);
        EXPECT_EQ(r.show, c.expected.show);
    }
}

}  // namespace
