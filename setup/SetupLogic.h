// The setup program's decisions as plain functions: what is installed, the
// checks of the path and the group name, folder texts, the gradients of the
// window's pictures, the lines of "setup.log", its reader, and the plan of an
// uninstallation. No Qt and no file system here: the window and the file
// steps (setup/SetupFiles) call these, tests and the fuzzer call them alone.
//
// "setup.log" is 8-bit text, one entry a line, each line ended by CR LF:
//   Setup start: <date time>
//   Desktop directory detected as: <desktop folder>/
//   Installation Path: <installation folder>/
//   [Invalid installation path entered.]          last line, on a refused path
//   Created folder (<n>): <folder>                 n = 1, 2, ... of its own
//   Created file (<n>): <path>                     n = 1, 2, ... of its own
//   [Existing folder: <folder>]                    a logged folder that was there
//   [Created association: .mnf]
//   Setup End: <date time>
// Only folders setup made are removed: the group folder is logged whether or
// not it was there, so one that was there is named again as existing. A
// re-installation into the same folder logs the entries of the earlier log
// that still apply first, then its own, each path once, numbered afresh.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Services.h"

namespace setup {

inline constexpr std::string_view kLogName = "setup.log";
inline constexpr std::string_view kProductTitle = "Lorikeet Software Setup";
inline constexpr std::string_view kSetupProgram = "Lorikeet Software Setup.exe";
inline constexpr std::string_view kEditorProgram = "Lorikeet Menu Editor.exe";

// The items of lstInstall, in the order they are copied.
inline constexpr std::array<std::string_view, 5> kInstallItems = {
    "Lorikeet Help.html", "Lorikeet Menu Editor.exe", "Lorikeet Online.url", "Tourbook.exe",
    "Lorikeet Software Setup.exe"};

// The icons the shortcuts and the menu files show, copied from "icons/" in
// the setup folder into the user's icons folder (platform::iconsFolder):
// "hicolor/<n>x<n>/apps/lorikeet.png" and
// "hicolor/<n>x<n>/mimetypes/application-x-lorikeet-mnf.png" for each size,
// drawn by tools/make-icon.py --theme.
inline constexpr std::string_view kSetupIcons = "icons/";
inline constexpr std::array<int, 4> kIconSizes = {16, 32, 48, 256};
std::vector<std::string> iconItems();

// The items of lstDelFiles: files the installed programs make themselves.
inline constexpr std::array<std::string_view, 1> kProgramMadeFiles = {"Lorikeet Menu Editor.ini"};

struct ShortcutSpec {
    std::string_view name;       // name, description and desktop check box caption
    std::string_view target;     // in the installation folder
    std::string_view arguments;  // empty: none
    bool desktopByDefault;
    bool offeredOnDesktop;  // the uninstall shortcut never goes to the desktop
};

// Shortcuts 1 to 5.
inline constexpr std::array<ShortcutSpec, 5> kShortcuts = {{
    {"Lorikeet Menu Editor", "Lorikeet Menu Editor.exe", "", true, true},
    {"Lorikeet Help", "Lorikeet Help.html", "", true, true},
    {"Tourbook", "Tourbook.exe", "", false, true},
    {"Lorikeet Software Uninstall", "Lorikeet Software Setup.exe", "/U", false, false},
    {"Lorikeet Online", "Lorikeet Online.url", "", false, true},
}};

// The Windows folder's stand-in, whose length sets the group-name limit.
inline constexpr std::string_view kWindowsFolder = "/usr";

// A message box the checks show: its text and kind (platform::MsgError...).
struct CheckMessage {
    std::string text;
    int kind = platform::MsgError;
};

// The checks of the path (stage 1) and the group name (stage 2): nullopt
// when valid, else the message to show.
std::optional<CheckMessage> pathProblem(std::string_view path);
std::optional<CheckMessage> groupNameProblem(std::string_view name,
                                             std::size_t windowsFolderLength = kWindowsFolder.size());
int groupNameLimit(std::size_t windowsFolderLength);

// A folder text with exactly one trailing "/": one trailing "/" is dropped,
// then one is appended.
std::string NormaliseFolder(std::string_view folder);

// A folder the installation may use: absolute, not the root, no empty, "."
// or ".." part. `folder` as NormaliseFolder gives it.
bool isInstallationFolder(std::string_view folder);

// "6" or "6.0.0.1" from a version record; empty without one or when it has
// no version.
std::string FileVersionText(const std::optional<platform::VersionRecord>& record, bool majorOnly);

// One row of a vertical gradient h rows high: per channel top·(1 − y/h) +
// bottom·y/h, red taken to the nearest integer (halves to even), green and
// blue truncated.
struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
Rgb gradientRow(Rgb top, Rgb bottom, int y, int h);

inline constexpr Rgb kSideBarTop{0, 102, 204}, kSideBarBottom{0, 51, 153};
inline constexpr Rgb kPaleTop{252, 252, 254}, kPaleBottom{244, 243, 238};

// The lines of "setup.log", CR LF included. The two counters are separate
// and run for the life of the object (one installation).
class SetupLogLines {
public:
    static std::string line(std::string_view text);
    static std::string existingFolder(std::string_view path) {
        return line("Existing folder: " + std::string(path));
    }
    std::string createdFile(std::string_view path) { return numbered("Created file (", ++m_files, path); }
    std::string createdFolder(std::string_view path) {
        return numbered("Created folder (", ++m_folders, path);
    }

private:
    static std::string numbered(std::string_view key, int n, std::string_view path);
    int m_files = 0;
    int m_folders = 0;
};

// A log read once into memory. Bytes beyond the limit are never read: a
// larger file is refused before it is read (setup/SetupFiles).
class SetupLogText {
public:
    static constexpr std::size_t kMaxBytes = 1024 * 1024;
    explicit SetupLogText(std::string_view bytes);

    // The value of the first line that begins with `key` (letter case
    // ignored): the rest after the key and one more character, blanks and
    // control characters trimmed from both ends. Empty without such a line.
    std::string ReadLogValue(std::string_view key) const;

    // The values of "created file (1):", "(2):" ... until the first missing
    // number; likewise for folders.
    std::vector<std::string> createdFiles() const { return numbered("created file ("); }
    std::vector<std::string> createdFolders() const { return numbered("created folder ("); }
    // The values of every "existing folder:" line.
    std::vector<std::string> existingFolders() const;
    // Every line that begins as an entry is one of those read by number: no
    // number is missing, repeated or malformed.
    bool entriesReadWhole() const;

private:
    std::vector<std::string> numbered(std::string_view stem) const;
    std::size_t linesBeginning(std::string_view key) const;
    std::vector<std::string_view> m_lines;
    std::string m_bytes;
};

// The folders an uninstallation may touch besides the logged installation
// folder, as the platform gives them now (without trailing "/"; empty when
// unknown).
struct UninstallPlaces {
    std::string home;
    std::string desktop;
    std::string applications;
    std::string dataHome;
    std::string config;
    std::string commands;
    // The logged installation folder is no folder of its own now: a link in
    // its place leads elsewhere (or nothing is there), so nothing in it is ours.
    bool linkedInstallFolder = false;
};

// What an uninstallation removes: only what an installation of ours could
// have made. Refused entries are listed as unremoved and never touched; a
// linked installation folder refuses everything in it and itself.
struct UninstallPlan {
    std::string installFolder;          // ends in "/"; empty when the log's is refused
    std::vector<std::string> files;     // logged files, in log order
    std::vector<std::string> ownFiles;  // the programs' own files and the log copy
    // Logged folders, deepest first, without those logged as existing: each
    // goes when it is empty, and stays without a report while it holds anything.
    std::vector<std::string> folders;
    std::vector<std::string> refusedFiles;
    std::vector<std::string> refusedFolders;
};
UninstallPlan planUninstall(const SetupLogText& log, const UninstallPlaces& places);

// What a re-installation into `installFolder` (ends in "/") keeps of the log
// an earlier installation left there: its entries in log order, each path
// once, without the folders that were there before it. A log the uninstaller
// would not act on whole (another folder, unfinished, damaged entries,
// entries outside our places) is kept not at all: `problem` says why.
struct EarlierRecord {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    bool associated = false;
    std::string problem;  // a sentence; empty when the record is kept
};
EarlierRecord earlierRecord(const SetupLogText& log, std::string_view installFolder,
                            const UninstallPlaces& places);

}  // namespace setup
