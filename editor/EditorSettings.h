// The editor's settings file, "Lorikeet Menu Editor.ini": 31 lines ending in
// CR LF, then one empty line.
//
//   | line  | content                                              |
//   |-------|------------------------------------------------------|
//   | 1     | MenuFolder                                           |
//   | 2     | ImageFolder                                          |
//   | 3-23  | the 21 FirstUseTips, one decimal integer each        |
//   | 24-29 | PalOpen of palettes 1 to 6: "1" open, "0" collapsed  |
//   | 30    | FastPhotoScaling: "-1" true, "0" false               |
//   | 31    | OnePalette: "-1" true, "0" false                     |
//
// Reading and writing the text are plain functions, so the fuzzer and the
// tests feed them without a window. A file from another machine may hold
// anything: each line that cannot be read keeps its default.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

constexpr int kFirstUseTipCount = 21;
constexpr int kMenuWizardTip = 20;  // the one tip in use: 0 opens the Menu Wizard at start-up
constexpr int kSettingsPaletteCount = 6;
constexpr int kSettingsLineCount = 31;
// More than a settings file ever needs; the rest of a larger file is not read.
constexpr std::size_t kMaxSettingsFileBytes = 64 * 1024;

struct EditorSettings {
    std::string MenuFolder;   // ends in "/"
    std::string ImageFolder;  // ends in "/"
    std::array<int, kFirstUseTipCount> FirstUseTips{};
    std::array<int, kSettingsPaletteCount> PalOpen{1, 1, 0, 0, 0, 0};
    // Off: photographs are scaled by area averaging unless a file says otherwise.
    bool FastPhotoScaling = false;
    bool OnePalette = false;

    bool operator==(const EditorSettings&) const = default;
};

// The settings with no file: both folders `folder`, palettes 1 and 2 open,
// area averaging for photographs.
EditorSettings DefaultSettings(const std::string& folder);

struct SettingsReadResult {
    EditorSettings settings;
    // Numbers (1-based) of the lines that could not be read and kept their
    // default; empty for a sound file.
    std::vector<int> unreadableLines;
    bool truncated = false;  // the text was longer than kMaxSettingsFileBytes
    bool damaged() const { return truncated || !unreadableLines.empty(); }
};

// Reads the text of a settings file over `defaults`. Lines may end in CR LF
// or LF alone; a folder line gets its missing final "/".
SettingsReadResult ParseSettings(std::string_view text, const EditorSettings& defaults);

// The whole text of a settings file: 31 lines and an empty one, CR LF.
std::string FormatSettings(const EditorSettings& settings);

// A flag line as the editor reads it: a nonzero whole number or "True" is
// true, "0" or "False" false; anything else is unreadable.
std::optional<bool> ParseFlag(std::string_view line);

// Where the settings file lives ------------------------------------------------

// "Lorikeet Menu Editor.exe" gives "Lorikeet Menu Editor.ini": the program
// file's name with its last three characters replaced.
std::string SettingsFileName(const std::string& programFileName);

struct SettingsPlacement {
    std::string writePath;               // where INISave writes
    std::vector<std::string> readOrder;  // where INILoad looks, first found wins
};

// Beside the program when its folder is writable; otherwise in the user's
// configuration folder (`configFolder`, "$XDG_CONFIG_HOME/Lorikeet/"), which is
// then read first, the copy beside the program serving when it has none.
SettingsPlacement PlaceSettings(const std::string& programFolder, const std::string& fileName,
                                bool programFolderWritable, const std::string& configFolder);

// The settings file's text, at most kMaxSettingsFileBytes + 1 bytes (so a
// longer file shows as truncated); nullopt when there is no regular file.
std::optional<std::string> ReadSettingsText(const std::string& path);

// Replaces `path` whole with `text` (platform/WholeFiles.h: through a link,
// keeping the file's permissions), creating the folder when needed. Empty, or
// the system's reason (the old file untouched).
std::string WriteSettingsText(const std::string& path, const std::string& text);

}  // namespace editor
