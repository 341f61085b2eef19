/*
 * Builds, as plain strings, the text of desktop entries, directory entries, menu merge files and
 * MIME packages, along with the names and folders those files take. Each value is escaped for
 * where it lands: xmlText for XML, desktopValue for key values, and execArgument inside
 * desktopValue for Exec lines, so an Exec argument is escaped twice. The name helpers put a fixed
 * prefix before a folded or encoded form of the extension, group or program name.
 */
#include "platform/DesktopEntry.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "platform/AsciiText.h"

namespace platform {
namespace {

bool isAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// These are the characters that make execArgument quote an argument: blanks, quotes, backslash,
// and the shell's operators and wildcards.
bool isReserved(char c) {
    return std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos;
}

struct Escape {
    char c;
    std::string_view with;
};

// Each character is looked up in the table and the first match wins; characters not in the table
// pass unchanged. Because the lookup works on input characters, a replacement is never escaped
// again.
std::string escaped(std::string_view text, std::initializer_list<Escape> table) {
    std::string out;
    for (char c : text) {
        auto hit = std::find_if(table.begin(), table.end(), [c](const Escape& e) { return e.c == c; });
        if (hit == table.end()) {
            out += c;
        } else {
            out += hit->with;
        }
    }
    return out;
}

std::string xmlText(std::string_view text) {
    return escaped(text, {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"}});
}

// Drops every dot, not only the leading one: ".tar.gz" gives "targz".
std::string lowerExtension(std::string_view extension) {
    std::string out;
    for (char c : extension)
        if (c != '.') out += asciiLower(c);
    return out;
}

// An empty list writes no line; otherwise each item is escaped and ended by ";", the last one
// included.
void listLine(std::string& out, const char* key, const std::vector<std::string>& items) {
    if (items.empty()) return;
    out += key;
    out += '=';
    for (const auto& item : items) out += desktopValue(item) + ';';
    out += '\n';
}

}  // namespace

std::string desktopValue(std::string_view text) {
    std::string out = escaped(text, {{'\\', "\\\\"}, {'\n', "\\n"}, {'\r', "\\r"}, {'\t', "\\t"}});
    // A leading blank would be taken as layout and dropped by readers.
    if (!out.empty() && out.front() == ' ') out.replace(0, 1, "\\s");
    return out;
}

std::string execArgument(std::string_view argument) {
    // An empty argument is quoted so it stays an argument of its own, written as "".
    bool quote = argument.empty();
    std::string body;
    for (char c : argument) {
        if (isReserved(c)) quote = true;
        // Percent is doubled whether or not the argument is quoted: "50%" gives "50%%".
        if (c == '%') body += '%';
        body += c;
    }
    if (!quote) return body;
    // For example, My File%1 holds a blank, so it becomes "My File%%1" in double quotes; a"b
    // becomes "a\"b", which desktopValue later writes as "a\\"b".
    std::string out = "\"";
    for (char c : body) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

std::string execLine(const std::vector<std::string>& argv, std::string_view fieldCode) {
    std::string out;
    for (const auto& argument : argv) {
        if (!out.empty()) out += ' ';
        out += execArgument(argument);
    }
    // The field code goes last and unquoted; with no arguments the line is the code alone.
    if (!fieldCode.empty()) {
        if (!out.empty()) out += ' ';
        out += fieldCode;
    }
    return out;
}

std::string desktopEntryText(const DesktopEntry& entry) {
    // Type, Version, Name, Exec and Terminal are always written, Name even when empty; the other
    // keys appear only when they have a value.
    std::string out = "[Desktop Entry]\nType=Application\nVersion=1.4\n";
    out += "Name=" + desktopValue(entry.name) + '\n';
    // A comment that repeats the name says nothing; validators warn of it.
    if (!entry.comment.empty() && entry.comment != entry.name)
        out += "Comment=" + desktopValue(entry.comment) + '\n';
    // The Exec line is built first and escaped as a whole, so backslashes added by execArgument
    // are doubled once more.
    out += "Exec=" + desktopValue(execLine(entry.exec, entry.fieldCode)) + '\n';
    if (!entry.icon.empty()) out += "Icon=" + desktopValue(entry.icon) + '\n';
    out += "Terminal=false\n";
    listLine(out, "MimeType", entry.mimeTypes);
    listLine(out, "Categories", entry.categories);
    if (entry.noDisplay) out += "NoDisplay=true\n";
    return out;
}

std::string directoryEntryText(std::string_view name) {
    // The menu folder always shows the theme's generic "folder" icon.
    return "[Desktop Entry]\nType=Directory\nVersion=1.4\nName=" + desktopValue(name) + "\nIcon=folder\n";
}

std::string menuMergeText(std::string_view menuName, std::string_view directoryFile,
                          std::string_view category) {
    std::string out =
        "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
        "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n";
    // Every caller text goes through xmlText, so a name holding "<" or "&" cannot break the XML.
    out += "    <Name>" + xmlText(menuName) + "</Name>\n";
    out += "    <Directory>" + xmlText(directoryFile) + "</Directory>\n";
    out += "    <Include>\n      <Category>" + xmlText(category) + "</Category>\n    </Include>\n";
    out += "  </Menu>\n</Menu>\n";
    return out;
}

std::string mimePackageText(std::string_view type, std::string_view comment, std::string_view glob) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    out += "  <mime-type type=\"" + xmlText(type) + "\">\n";
    out += "    <comment>" + xmlText(comment) + "</comment>\n";
    out += "    <glob pattern=\"" + xmlText(glob) + "\" case-sensitive=\"false\"/>\n";
    // The icon name is derived from the type rather than passed in, so it always matches what
    // mimeTypeIcon gives for that type.
    out += "    <icon name=\"" + xmlText(mimeTypeIcon(type)) + "\"/>\n";
    out += "  </mime-type>\n</mime-info>\n";
    return out;
}

std::string mimeTypeIcon(std::string_view type) {
    std::string out(type);
    std::replace(out.begin(), out.end(), '/', '-');
    return out;
}

std::string iconsFolder(std::string_view dataHome) {
    return std::string(dataHome) + "/icons";
}

std::string groupFileStem(std::string_view group) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "lorikeet-";
    for (char c : group) {
        // The cast keeps bytes above 127 from reaching isalnum as negative values.
        auto u = static_cast<unsigned char>(c);
        // Bytes that isalnum does not count, "_" among them, become "_" and two upper-case hex
        // digits: "My Group" gives "My_20Group". Because a literal "_" is always encoded, every
        // "_" starts an escape and two different groups cannot give the same stem.
        if (std::isalnum(u)) {
            out += c;
        } else {
            out += '_';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

std::string desktopDirectoriesFolder(std::string_view dataHome) {
    return std::string(dataHome) + "/desktop-directories";
}

std::string menuMergeFolder(std::string_view config) {
    return std::string(config) + "/menus/applications-merged";
}

std::string groupCategory(std::string_view group) {
    return "X-" + groupFileStem(group);
}

// The extension goes through lowerExtension, so ".MNF" and "mnf" give the same type and file
// names.
std::string mimeTypeForExtension(std::string_view extension) {
    return "application/x-lorikeet-" + lowerExtension(extension);
}

std::string mimePackageName(std::string_view extension) {
    return "lorikeet-" + lowerExtension(extension) + ".xml";
}

std::string openerEntryName(std::string_view extension) {
    return "lorikeet-open-" + lowerExtension(extension) + ".desktop";
}

std::string starterName(std::string_view program) {
    // Only the part after the last "/" counts, and ".exe" is dropped in any letter case.
    const std::size_t slash = program.rfind('/');
    std::string_view name = slash == std::string_view::npos ? program : program.substr(slash + 1);
    if (asciiEndsWithNoCase(name, ".exe")) name.remove_suffix(4);
    std::string out;
    for (char c : name) {
        if (isAsciiAlnum(c) || c == '.' || c == '_') {
            out += asciiLower(c);
        } else {
            // For example, "/opt/x/My App!.EXE" gives "my-app_" before the prefix is added.
            out += c == ' ' ? '-' : '_';
        }
    }
    constexpr std::string_view prefix = "lorikeet-";
    // The check runs on the lower-cased name, so a name that already begins with the prefix in any
    // letter case is not prefixed twice.
    if (out.compare(0, prefix.size(), prefix) != 0) out.insert(0, prefix);
    return out;
}

bool isPlainCommandPath(std::string_view path) {
    if (path.empty()) return false;
    return std::all_of(path.begin(), path.end(), [](char c) {
        // Bytes of 0x80 and above pass so that UTF-8 names in other scripts count as plain; an
        // empty path is refused first.
        return isAsciiAlnum(c) || static_cast<unsigned char>(c) >= 0x80 ||
               std::string_view("/._-+,@").find(c) != std::string_view::npos;
    });
}

std::string shortcutIcon(std::string_view target) {
    // The suffixes are checked in order; any other target gets the generic executable icon.
    if (asciiEndsWithNoCase(target, ".html") || asciiEndsWithNoCase(target, ".htm")) return "help-browser";
    if (asciiEndsWithNoCase(target, ".url")) return "web-browser";
    if (asciiEndsWithNoCase(target, ".exe")) return std::string(kProgramIcon);
    return "application-x-executable";
}

}  // namespace platform
