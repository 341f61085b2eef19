/*
 * Checks the pure text builders behind desktop integration: quoting of Exec arguments, escaping of
 * values, and the exact text of application entries, directory entries, menu-merge files and MIME
 * packages. It also checks the names derived from a group, an extension or a target path. Each
 * test compares against a whole expected string, so any change in key order, spacing or escaping
 * fails it.
 */
#include <gtest/gtest.h>

#include "platform/DesktopEntry.h"

namespace platform {
namespace {

TEST(DesktopEntryTest, ExecArgumentsAreQuotedWhereTheyMustBe) {
    struct Case {
        const char* argument;
        const char* quoted;
    } cases[] = {
        {"/usr/bin/prog", "/usr/bin/prog"},
        {"/U", "/U"},
        {"", "\"\""},
        {"/t/a $b`c\\d", "\"/t/a \\$b\\`c\\\\d\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"it's", "\"it's\""},
        {"a;rm -rf ~", "\"a;rm -rf ~\""},
        {"100%", "100%%"},
        {"%f here", "\"%%f here\""},
    };
    for (const auto& c : cases) EXPECT_EQ(execArgument(c.argument), c.quoted) << c.argument;
}

TEST(DesktopEntryTest, ValuesCannotStartANewKey) {
    // Backslash, newline, tab and carriage return become two-character escapes, and a leading
    // space becomes \s. A value such as x followed by a newline and Exec=evil therefore stays on
    // one line instead of adding a key.
    EXPECT_EQ(desktopValue("a\\b"), "a\\\\b");
    EXPECT_EQ(desktopValue("x\nExec=evil"), "x\\nExec=evil");
    EXPECT_EQ(desktopValue("tab\there\r"), "tab\\there\\r");
    EXPECT_EQ(desktopValue(" lead"), "\\slead");
}

TEST(DesktopEntryTest, EntryTextForAProgramUnderAnAwkwardFolder) {
    DesktopEntry entry;
    entry.name = "Lorikeet Software Uninstall";
    entry.comment = "Lorikeet Software Uninstall";
    entry.icon = "lorikeet";
    entry.exec = {"/t/a $b`c\\d/Lorikeet Software Setup.exe", "/U"};
    entry.categories = {groupCategory("My Group")};
    // The Exec line is escaped twice. The backslashes that execArgument adds are doubled again by
    // value escaping, so each $ in the path ends up after two backslashes in the file. The group
    // category encodes the space as _20.
    EXPECT_EQ(desktopEntryText(entry),
              "[Desktop Entry]\nType=Application\nVersion=1.4\n"
              "Name=Lorikeet Software Uninstall\n"
              "Exec=\"/t/a \\\\$b\\\\`c\\\\\\\\d/Lorikeet Software Setup.exe\" /U\n"
              "Icon=lorikeet\nTerminal=false\n"
              "Categories=X-lorikeet-My_20Group;\n");
}

TEST(DesktopEntryTest, OpenerEntryTakesFilesOfItsType) {
    DesktopEntry entry;
    entry.name = "Lorikeet Menu Editor";
    entry.exec = {"/opt/Lorikeet 6/Lorikeet Menu Editor.exe"};
    entry.fieldCode = "%f";
    entry.mimeTypes = {mimeTypeForExtension(".mnf")};
    entry.noDisplay = true;
    // fieldCode follows the quoted program unquoted, the MIME type is derived from the extension,
    // and noDisplay adds NoDisplay=true. Fields left unset here, such as Icon and Categories,
    // produce no line.
    EXPECT_EQ(desktopEntryText(entry),
              "[Desktop Entry]\nType=Application\nVersion=1.4\nName=Lorikeet Menu Editor\n"
              "Exec=\"/opt/Lorikeet 6/Lorikeet Menu Editor.exe\" %f\nTerminal=false\n"
              "MimeType=application/x-lorikeet-mnf;\nNoDisplay=true\n");
}

TEST(DesktopEntryTest, GroupFilesAndMenuMerge) {
    EXPECT_EQ(groupFileStem("Lorikeet"), "lorikeet-Lorikeet");
    // A space, '/', '<' and bytes above 127 each become _ plus two uppercase hex digits. For
    // example, space 0x20 becomes _20 and '/' becomes _2F, and each byte of a multi-byte sequence
    // is encoded on its own.
    EXPECT_EQ(groupFileStem("A b/<\xC3\xA9"), "lorikeet-A_20b_2F_3C_C3_A9");
    EXPECT_EQ(directoryEntryText("Lorikeet"),
              "[Desktop Entry]\nType=Directory\nVersion=1.4\nName=Lorikeet\nIcon=folder\n");
    EXPECT_EQ(desktopDirectoriesFolder("/d"), "/d/desktop-directories");
    EXPECT_EQ(menuMergeFolder("/c"), "/c/menus/applications-merged");
    // Only the menu name is XML-escaped (& and angle brackets); the directory file name and
    // category are written as given.
    EXPECT_EQ(menuMergeText("R&D <1>", "lorikeet-R_26D.directory", "X-lorikeet-R_26D"),
              "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
              " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
              "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n"
              "    <Name>R&amp;D &lt;1&gt;</Name>\n"
              "    <Directory>lorikeet-R_26D.directory</Directory>\n"
              "    <Include>\n      <Category>X-lorikeet-R_26D</Category>\n    </Include>\n"
              "  </Menu>\n</Menu>\n");
}

TEST(DesktopEntryTest, MimePackageForTheExtension) {
    // Extension case is ignored: .MNF yields a lowercase type name.
    EXPECT_EQ(mimeTypeForExtension(".MNF"), "application/x-lorikeet-mnf");
    EXPECT_EQ(mimePackageName(".mnf"), "lorikeet-mnf.xml");
    EXPECT_EQ(openerEntryName(".mnf"), "lorikeet-open-mnf.desktop");
    EXPECT_EQ(mimePackageText("application/x-lorikeet-mnf", "Lorikeet Menu", "*.mnf"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "  <mime-type type=\"application/x-lorikeet-mnf\">\n"
              "    <comment>Lorikeet Menu</comment>\n"
              "    <glob pattern=\"*.mnf\" case-sensitive=\"false\"/>\n"
              "    <icon name=\"application-x-lorikeet-mnf\"/>\n"
              "  </mime-type>\n</mime-info>\n");
    EXPECT_EQ(iconsFolder("/home/u/.local/share"), "/home/u/.local/share/icons");
}

TEST(DesktopEntryTest, IconsByKindOfTarget) {
    // The icon is chosen from the extension whatever its case: HTML gets a help icon, .url a web
    // icon, and executables the program's own icon.
    EXPECT_EQ(shortcutIcon("/o/Lorikeet Help.HTML"), "help-browser");
    EXPECT_EQ(shortcutIcon("/o/Lorikeet Online.url"), "web-browser");
    EXPECT_EQ(shortcutIcon("/o/Tourbook.EXE"), "lorikeet");
    EXPECT_EQ(shortcutIcon("/o/Lorikeet Software Setup.exe"), "lorikeet");
}

TEST(DesktopEntryTest, StarterNamesAndPlainPaths) {
    // Starter names lowercase the stem, turn spaces into hyphens, drop .exe of any case and begin
    // with the fixed prefix, which a stem already starting with it does not get twice. Other
    // extensions stay, and $, % and each byte above 127 become an underscore.
    EXPECT_EQ(starterName("/opt/Lorikeet 6/Lorikeet Menu Editor.exe"), "lorikeet-menu-editor");
    EXPECT_EQ(starterName("/opt/Lorikeet 6/Tourbook.EXE"), "lorikeet-tourbook");
    EXPECT_EQ(starterName("Lorikeet Software Setup.exe"), "lorikeet-software-setup");
    EXPECT_EQ(starterName("/o/a$b%c\xc3\xa9.bin"), "lorikeet-a_b_c__.bin");
    // Bytes above 127 need no quoting. An empty path, or one holding a space, %, quote, brackets,
    // $, backslash or tab, is not plain.
    for (const char* plain : {"/home/u/.local/bin/lorikeet-menu-editor", "/home/jos\xc3\xa9/.local/bin/x"})
        EXPECT_TRUE(isPlainCommandPath(plain)) << plain;
    for (const char* quoted : {"", "/home/John Smith/.local/bin/x", "/home/u%/x", "/home/a'b/x", "/h/[x]/y",
                               "/h/a$b/x", "/h/a\\b/x", "/h/a\tb/x"})
        EXPECT_FALSE(isPlainCommandPath(quoted)) << quoted;
}

}  // namespace
}  // namespace platform
