/*
 * Turns the settings file's text into EditorSettings and back, and decides where that file is read
 * and written. ParseSettings starts from the given defaults, cuts the text at the byte limit,
 * splits off at most 31 lines and lets each line replace its one field only when that line's
 * parser accepts it, recording the line's number otherwise. FormatSettings writes the fields in
 * the same line order. PlaceSettings gives the paths, ReadSettingsText fetches text for
 * ParseSettings, and WriteSettingsText replaces the file with FormatSettings' text.
 */
#include "editor/EditorSettings.h"

#include <filesystem>
#include <fstream>

#include "model/CorvexUtils.h"
#include "platform/AsciiText.h"
#include "platform/WholeFiles.h"

namespace fs = std::filesystem;

namespace editor {

namespace {

std::optional<int> parseNumber(std::string_view line) {
    const std::string text(line);
    if (!model::IsInteger(text)) return std::nullopt;
    return model::IntegerValue(text);
}

// An empty line or one holding a NUL byte is refused; otherwise a missing final "/" is added, so
// "C:/Menus" becomes "C:/Menus/".
std::optional<std::string> parseFolder(std::string_view line) {
    if (line.empty() || line.find('\0') != std::string_view::npos) return std::nullopt;
    std::string folder(line);
    if (folder.back() != '/') folder += '/';
    return folder;
}

// Collects at most `wanted` lines, dropping one CR before each LF; anything after them is never
// looked at, and an empty text gives no lines.
std::vector<std::string_view> splitLines(std::string_view text, std::size_t wanted) {
    std::vector<std::string_view> lines;
    while (lines.size() < wanted) {
        auto end = text.find('\n');
        if (end == std::string_view::npos) {
            // A last line without its line end still counts.
            if (!text.empty()) lines.push_back(text);
            break;
        }
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

EditorSettings DefaultSettings(const std::string& folder) {
    EditorSettings s;
    s.MenuFolder = folder;
    s.ImageFolder = folder;
    return s;
}

// Numbers are tried first, so the "-1" that FormatSettings writes reads as true; the words match
// in any letter case.
std::optional<bool> ParseFlag(std::string_view line) {
    if (auto n = parseNumber(line)) return *n != 0;
    if (platform::asciiEqualNoCase(line, "True")) return true;
    if (platform::asciiEqualNoCase(line, "False")) return false;
    return std::nullopt;
}

SettingsReadResult ParseSettings(std::string_view text, const EditorSettings& defaults) {
    SettingsReadResult result;
    result.settings = defaults;
    // Example: a 70000-byte text is cut to 65536 bytes, then back to just after its last LF; with
    // no LF inside the limit nothing is left, and every line counts as unreadable.
    if (text.size() > kMaxSettingsFileBytes) {
        // The line cut by the limit is not believed either.
        result.truncated = true;
        text = text.substr(0, kMaxSettingsFileBytes);
        text = text.substr(0, text.rfind('\n') == std::string_view::npos ? 0 : text.rfind('\n') + 1);
    }
    const auto lines = splitLines(text, kSettingsLineCount);
    EditorSettings& s = result.settings;
    // Line numbers are 1-based; a number past the lines found gives nullopt, so each line missing
    // from a short file is marked unreadable.
    auto line = [&](int number) -> std::optional<std::string_view> {
        if (number > static_cast<int>(lines.size())) return std::nullopt;
        return lines[static_cast<std::size_t>(number - 1)];
    };
    // The field is written only when the parser yields a value, which is how every unreadable line
    // keeps its default.
    auto take = [&](int number, auto parse, auto& field) {
        auto found = line(number);
        auto value = found ? parse(*found) : std::nullopt;
        if (value)
            field = *value;
        else
            result.unreadableLines.push_back(number);
    };

    take(1, parseFolder, s.MenuFolder);
    take(2, parseFolder, s.ImageFolder);
    for (int i = 0; i < kFirstUseTipCount; ++i)
        take(3 + i, parseNumber, s.FirstUseTips[static_cast<std::size_t>(i)]);
    // Palette lines accept only 0 or 1, unlike the flag lines: a "-1" here is unreadable.
    auto paletteFlag = [](std::string_view l) -> std::optional<int> {
        auto n = parseNumber(l);
        if (n && (*n == 0 || *n == 1)) return n;
        return std::nullopt;
    };
    for (int i = 0; i < kSettingsPaletteCount; ++i)
        take(24 + i, paletteFlag, s.PalOpen[static_cast<std::size_t>(i)]);
    take(30, ParseFlag, s.FastPhotoScaling);
    take(31, ParseFlag, s.OnePalette);
    return result;
}

std::string FormatSettings(const EditorSettings& s) {
    std::string text;
    auto line = [&](const std::string& l) { text += l + "\r\n"; };
    line(s.MenuFolder);
    line(s.ImageFolder);
    for (int tip : s.FirstUseTips) line(std::to_string(tip));
    for (int open : s.PalOpen) line(std::to_string(open));
    // Flags go out as "-1" and "0", which ParseFlag reads back as true and false.
    line(s.FastPhotoScaling ? "-1" : "0");
    line(s.OnePalette ? "-1" : "0");
    // The empty last line makes the text end in CR LF CR LF.
    line("");
    return text;
}

// Exactly three characters are cut, whatever the extension; a name shorter than three characters
// gives just "ini".
std::string SettingsFileName(const std::string& programFileName) {
    const std::string base =
        programFileName.size() >= 3 ? programFileName.substr(0, programFileName.size() - 3) : std::string();
    return base + "ini";
}

SettingsPlacement PlaceSettings(const std::string& programFolder, const std::string& fileName,
                                bool programFolderWritable, const std::string& configFolder) {
    SettingsPlacement p;
    const std::string beside = programFolder + fileName;
    // With no configuration folder the file goes beside the program even when that folder is not
    // writable.
    if (programFolderWritable || configFolder.empty()) {
        p.writePath = beside;
        p.readOrder = {beside};
        if (!configFolder.empty()) p.readOrder.push_back(configFolder + fileName);
    } else {
        p.writePath = configFolder + fileName;
        p.readOrder = {p.writePath, beside};
    }
    return p;
}

// One byte more than the limit is read so that ParseSettings can tell the file was longer; a path
// that is not a regular file, or that cannot be opened, gives nullopt.
std::optional<std::string> ReadSettingsText(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(kMaxSettingsFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// A bare file name has no folder part, so no folder is made for it.
std::string WriteSettingsText(const std::string& path, const std::string& text) {
    const fs::path folder = fs::path(path).parent_path();
    std::string reason;
    if (!folder.empty() && !platform::makeFolders(folder.string(), nullptr, &reason))
        return reason.empty() ? "its folder could not be made" : reason;
    return platform::replaceFile(path, text);
}

}  // namespace editor
