// The autorun package appended to a player, its index, and the player image
// the editor carries.
//
// Editor program file (the player container):
//   editor program      M bytes
//   "ApEX"              4        at position M
//   player image        L bytes  L = size - M - 8
//   tail                4        M
//
// An editor that also carries the Windows player holds it in a container of
// the same form inside the outer one, which stays the Linux player's, so a
// reader that knows only one player still finds the Linux one:
//   editor | "ApEX" | Windows player | M1 | "ApEX" | Linux player | M2
// The players are told apart by their own headers ("MZ", "\x7fELF").
//
// Autorun application:
//   player image        L bytes
//   "FPAK"              4        at position L
//   version             3        2, 0, 0
//   text field          5 + n    tagged text (written empty)
//   byte field          6        tagged byte (written 0)
//   member count N      1
//   index               N x 260  name (256 bytes, space padded) | start + 1 (4, LE)
//   member data                  each member's bytes, in index order
//   tail                4        L + 1
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/Limits.h"

namespace model {

// The editor's program file, found in ProgramFolder by this fixed name.
inline constexpr const char* kEditorFileName = "Lorikeet Menu Editor.exe";

// What BuildAutorunFile did.
struct PackageBuildResult {
    bool ok = false;        // the application is in place, whole
    bool declined = false;  // a question before replacing was answered other than Yes
    // Not built: the message shown; empty when declined, or when the finished
    // file could not be put in place (no message is shown then: `reason`).
    std::string message;
    std::string reason;  // the system's reason for a write that failed, when it gave one
};

// Writes folder + fileName: `playerImage` followed by a package of
// `PackFiles` (full paths; the first empty entry ends the list, so a package
// holds at most 99 members; entry 0 is the default menu). The file is written
// beside its place and put there only when every byte is out: a failure
// shows its message and leaves the old file as it was. Without
// `askOverwrite` an existing file is replaced without that question (the
// caller has asked).
PackageBuildResult BuildAutorunFile(const std::vector<std::string>& PackFiles,
                                    std::span<const char> playerImage, const std::string& folder,
                                    const std::string& fileName, bool askOverwrite = true);

// The Linux player image carried by a container file (the outer one), into
// `image`. Failure shows "Could not retrieve menu executable" and returns
// false.
bool ReadContainedPlayer(const std::string& containerPath, std::vector<char>& image);

// What a program image is, by its header.
enum class PlayerKind { Unknown, Linux, Windows };
PlayerKind KindOfPlayer(std::span<const char> image);

// The players an editor carries: the Linux player always, the Windows player
// when the editor was built with one.
struct CarriedPlayers {
    std::vector<char> linuxPlayer;
    std::vector<char> windowsPlayer;  // empty: none carried
};

// The players carried by a container file. Failure to find the Linux player
// shows "Could not retrieve menu executable" and returns false; a container
// without a Windows player is no failure.
bool ReadCarriedPlayers(const std::string& containerPath, CarriedPlayers& players);

// Whether the editor's program file (ProgramFolder + kEditorFileName) carries
// a Windows player; asks nothing and shows nothing.
bool EditorCarriesWindowsPlayer();

// The players the editor packs: its program file in ProgramFolder, with its
// messages when it is missing or carries no player.
bool LoadCarriedPlayers(CarriedPlayers& players);

// On a disc for both desktops the application is the Windows player with the
// package; the Linux player beside it bears the application's name in lower
// case with ".bin" for its extension ("Autorun.exe" gives "autorun.bin").
std::string LinuxPlayerName(const std::string& exeName);

// The file whose package a player at `programFile` reads: its own, unless it
// is a Linux program that carries none and the file of its name with ".exe" beside it (found without
// regard to letter case) carries one: the Windows player of a disc for both
// desktops, whose package both players read.
std::string PackageHolder(const std::string& programFile);

// The member name a packed file gets: the part after the last "/" or "\".
std::string PackMemberName(const std::string& path);

// Writes "Autorun.inf" (three CR LF lines naming the application) and an
// executable "autorun.sh" that starts the program `startName` (the
// application itself unless given) from the medium's folder. Failure shows
// its message and returns false.
bool WriteAutorunInf(const std::string& folder, const std::string& exeName,
                     const std::string& startName = {});

// Writes the bare Linux player `image` to folder + name, whole, executable.
// Failure shows its message and returns false.
bool WriteLinuxPlayer(const std::string& folder, const std::string& name, std::span<const char> image);

class MenuFile;
struct TMenuDoc;

// A package's index, as the player reads it at start. Entries are 0-based:
// PackNames[0] is member 1, the default menu; the entry after the last member
// is empty. Names are kept as PackageEntryName gives them, offsets point at
// each member's first byte.
struct PackageIndex {
    std::int64_t PackStart = 0;  // where "FPAK" stands
    bool marked = false;         // "FPAK" stands at PackStart: a package, though perhaps a damaged one
    std::array<std::string, limits::kMaxPackageMembers> PackNames;    // lower-cased, as looked up
    std::array<std::string, limits::kMaxPackageMembers> storedNames;  // in the letter case stored
    std::array<std::int64_t, limits::kMaxPackageMembers> PackOffsets{};
    // Where each member ends, as no length is stored: the nearest start of
    // another member after its own, else the tail. A member cut short is
    // read as the short file it is, never into what follows it.
    std::array<std::int64_t, limits::kMaxPackageMembers> PackEnds{};
};

// Reads the index of the package appended to `file`. False when there is
// none or it is damaged: the file records the failure, `message` says why in
// the words the player shows, and `index` holds no member (its start and
// mark kept, which tell a damaged package from none).
bool ReadPackageIndex(MenuFile& file, PackageIndex& index, std::string& message);

// Reads the index of the package appended to ProgramFolder + fileName.
// Failure shows its message and gives none.
std::optional<PackageIndex> ReadPackageIndex(const std::string& fileName);
// The same over an open stream that holds the whole program file.
std::optional<PackageIndex> ReadPackageIndexFromStream(MenuFile& stream);

// Lower-cases `name` in place; true when it names a member of `index`.
bool IsPackageMember(const PackageIndex& index, std::string& name);

// Lower-cases `name` in place and moves `stream`, the program file of
// `index`, to that member's first byte, the stream ending at the member's
// end; false when there is none, after the locate message.
bool SeekPackageMember(const PackageIndex& index, MenuFile& stream, std::string& name);

// Reads the menu at the stream's position as the players do, its buttons
// into `doc`; its frames are checked and let go with `checkFrames`, else
// skipped. Nothing when it reads whole; else why not, in words that follow
// the menu's name ("is damaged: ...", "is not a menu file this version
// reads: ..."). What does not read whole is not packed.
std::optional<std::string> ReadMenuWhole(MenuFile& stream, TMenuDoc& doc, bool checkFrames);
// The same for the menu file at `path` ("cannot be opened" when it cannot).
std::optional<std::string> ReadMenuFileWhole(const std::string& path, TMenuDoc& doc, bool checkFrames);

// The name of a member as the index keeps it: leading and trailing spaces and
// control characters removed, A-Z lower-cased.
std::string PackageEntryName(const std::string& field);
// The same with its letter case kept.
std::string PackageStoredName(const std::string& field);

}  // namespace model
