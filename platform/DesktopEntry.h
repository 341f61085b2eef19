// The texts of the files that tie programs into a Linux desktop: desktop
// entries (shortcuts), directory entries and menu merge files (a program
// group), and shared-mime-info packages (a file type). Plain text in, plain
// text out; the writing is platform/linux/LinuxDesktopIntegration's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A value of the string type in a desktop entry: backslash, line breaks and
// tabs escaped, so no value can start a new key.
std::string desktopValue(std::string_view text);

// One argument of an Exec line: "%" doubled, and the argument quoted with
// '"', '`', '$' and '\' escaped when it holds a reserved character, so a
// path can never become more than one argument or a shell command. The
// result still goes through desktopValue as part of the line.
std::string execArgument(std::string_view argument);

// The Exec value (before desktopValue): the quoted arguments, then the field
// code (such as "%f") unquoted when given.
std::string execLine(const std::vector<std::string>& argv, std::string_view fieldCode = {});

struct DesktopEntry {
    std::string name;
    std::string comment;
    std::string icon;
    std::vector<std::string> exec;  // the program, then its arguments
    std::string fieldCode;          // "%f" for an entry that opens files; else empty
    std::vector<std::string> mimeTypes;
    std::vector<std::string> categories;
    bool noDisplay = false;  // opens files but has no place in the menus
};

// A "[Desktop Entry]" of Type=Application, lines ended by "\n".
std::string desktopEntryText(const DesktopEntry& entry);

// A Type=Directory entry naming a menu folder.
std::string directoryEntryText(std::string_view name);

// A menu merge file that shows, below Applications, a submenu `menuName`
// described by `directoryFile` and holding the entries of `category`.
std::string menuMergeText(std::string_view menuName, std::string_view directoryFile,
                          std::string_view category);

// A shared-mime-info package declaring `type` for the file name pattern
// `glob` (matched without regard to letter case), shown with the icon
// mimeTypeIcon(type).
std::string mimePackageText(std::string_view type, std::string_view comment, std::string_view glob);

// The icon theme's name for the icon of a MIME type: "/" as "-", as the
// desktop looks it up: "application/x-lorikeet-mnf" ->
// "application-x-lorikeet-mnf".
std::string mimeTypeIcon(std::string_view type);

// The icon theme's name for the icon our programs share.
inline constexpr std::string_view kProgramIcon = "lorikeet";

// Where icon themes go below a data home: "<data home>/icons".
std::string iconsFolder(std::string_view dataHome);

// The stem our files for program group `group` carry: "lorikeet-" and the
// name with every byte but letters and digits written as "_" and two hex
// digits, so any group name gives one safe file name of its own.
std::string groupFileStem(std::string_view group);

// Where a group's directory entry and menu merge file go, below the data
// home and the configuration folder.
std::string desktopDirectoriesFolder(std::string_view dataHome);
std::string menuMergeFolder(std::string_view config);

// The category that puts a group's entries in its submenu.
std::string groupCategory(std::string_view group);

// The MIME type and the names of our files for a file name extension given
// with its dot: ".mnf" -> "application/x-lorikeet-mnf", "lorikeet-mnf.xml",
// "lorikeet-open-mnf.desktop".
std::string mimeTypeForExtension(std::string_view extension);
std::string mimePackageName(std::string_view extension);
std::string openerEntryName(std::string_view extension);

// The suffix of a shortcut file, where Windows writes ".lnk".
inline constexpr std::string_view kLinkSuffix = ".desktop";

// The file name of a program's starter (ShellLinks.h): the program's name in
// lower case without ".exe", blanks as "-" and any other byte but letters,
// digits, "." and "_" as "_", with "lorikeet-" in front unless it begins so.
// "Lorikeet Menu Editor.exe" -> "lorikeet-menu-editor", "Tourbook.exe" ->
// "lorikeet-tourbook".
std::string starterName(std::string_view program);

// A path every opener runs as one word from an Exec line: only letters,
// digits, bytes of other scripts and "/._-+,@", so no quoting, no field code
// and nothing a shell would expand.
bool isPlainCommandPath(std::string_view path);

// The icon, from the icon theme, for a shortcut to `target`: a program of
// ours (a ".exe" name) shows kProgramIcon.
std::string shortcutIcon(std::string_view target);

}  // namespace platform
