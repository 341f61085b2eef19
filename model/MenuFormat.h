// The menu file: header, body, button blocks, frame blocks, end byte.
//
// Header, 11 bytes:
//   | offset | size | field                                              |
//   |--------|------|----------------------------------------------------|
//   | 0      | 4    | magic "MENU" (never compared)                      |
//   | 4      | 1    | file kind 5                                        |
//   | 5      | 1    | major version of the writing program, 6            |
//   | 6      | 1    | minor version                                      |
//   | 7      | 1    | release number                                     |
//   | 8      | 1    | button count, 1..20                                |
//   | 9      | 2    | frame count, signed; -1: no frame blocks (snapshot) |
//
// Body (int = tag 2, 9 bytes; text = tag 4, 5 + n bytes; see MenuStream.h):
//   text Title, int AnimateTitle, int ButtonGap, int ImageWidth,
//   int ImageHeight, int LockAspect, int AnimationMode, int FrameDelay,
//   int Position, text ExpiryYear, text ExpiryMonth, text ExpiryDay,
//   text ExpiryMessage;
//   per button: text Caption, text Command, text CommandArgs,
//   int MinimiseMenu, int ExitMenu, int MaximiseWindow, int NeedsViewer,
//   text ViewerName, text ViewerVersion, int ViewerOrAbove, int Height,
//   int DividerAfter;
//   per frame: frame element, text FrameSources entry;
//   end byte 0.
//
// Frame element:
//   | size | field                                                   |
//   |------|---------------------------------------------------------|
//   | 1    | tag 5                                                   |
//   | 1    | the byte 1                                              |
//   | 1    | frame number, 1..100                                    |
//   | 1    | the byte 0                                              |
//   | 4    | marker, signed: 0 embedded, -1 external                 |
//   | rest | marker 0: image frame stream (UBmpArray.h)              |
//   |      | marker -1: width 0 (4), height 0 (4), B = 5 + n (4),    |
//   |      |   then tag 4 text of n bytes: the picture's file name   |
//
// An external frame names a picture file in the reading program's folder.
// Its name is stored as a tagged text where a 4-byte reference once stood,
// and B counts the text's bytes so that B still says how many bytes follow.
// The writer stores external frames when the folder of external frames holds
// a text file named like the menu file less its last four characters plus
// ".txt" (demo.mnf: demo.txt); its first line is the name. Readers accept
// only a plain file name (no folder part), so a file cannot point a reader
// elsewhere.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/CompactFrames.h"
#include "model/MenuType.h"

namespace model {

constexpr std::uint8_t kMenuFileKind = 5;
constexpr std::uint8_t kFrameTag = 5;
constexpr std::int32_t kEmbeddedFrame = 0;
constexpr std::int32_t kExternalFrame = -1;

// The version bytes this program writes.
extern const std::uint8_t kWriterVersionMajor, kWriterVersionMinor, kWriterVersionRelease;

// Shown (information, OK) for a file of another kind or major version.
extern const char* const kNotVersion6Message;
// For a file that is no menu file at all (empty, text, a picture): the
// version message would send its reader looking for an old version.
extern const char* const kNotAMenuMessage;
// Shown (information, OK) for a header announcing more than a menu holds.
extern const char* const kTooManyItemsMessage;

// Texts the programs show around saving and opening menus ("\r" breaks lines).
// The editor, after saving a menu without an exit button (information, OK).
extern const char* const kNoExitButtonMessage;
// The editor's open: no such file; a menu that could not be read whole (a
// refused header is told by its own message alone).
extern const char* const kMenuNotFoundMessage;
extern const char* const kMenuFileNotReadMessage;
// The player's open: a member missing or a header refused.
extern const char* const kMenuNotReadMessage;
// The player, after reading a damaged menu (warning, OK, default caption).
extern const char* const kBinaryDataErrorMessage;
// The editor's open, listing the frame sources that have gone.
std::string MissingSourcesMessage(const std::vector<std::string>& paths);
// Both programs, once for a menu whose sizes were brought within the editor's
// ranges (information, OK); `menuName` is the file or package member.
std::string SizesBroughtWithinMessage(const std::string& menuName);
// Shown by the editor for a path that exists but is no menu file (a folder,
// a pipe, a device).
std::string NotAMenuFileMessage(const std::string& path);

// True when `name` can be a file in a folder of our choosing: not empty, "."
// or "..", without a folder part ("/" or "\") or a control character.
bool isPlainFileName(const std::string& name);

// The header values of a menu file.
struct MenuHeaderValues {
    std::array<char, 4> Magic{};
    std::uint8_t FileKind = 0;
    std::uint8_t Major = 0, Minor = 0, Release = 0;
    int ButtonCount = 0;
    int FrameCount = 0;
};

class MenuFile;

// Writes the 11-byte header.
void WriteMenuHeader(MenuFile& file, int buttonCount, int frameCount);

// Reads the header into `header`. A file of another kind or major version,
// or one announcing more than 20 buttons or 100 frames, is refused: the
// result is the message the programs show for it, and `fault` says what was
// found. nullptr when the header is accepted.
const char* ReadMenuHeader(MenuFile& file, MenuHeaderValues& header, std::string* fault = nullptr);

// What a frame element held besides its picture.
struct FrameElementInfo {
    std::array<std::uint8_t, 3> bytes{};  // the byte 1, frame number, the byte 0
    std::int32_t marker = 0;
    std::int32_t width = 0, height = 0;
    std::uint32_t blockSize = 0;  // B
    std::string externalName;     // marker -1
    bool missing = false;         // marker -1 and no picture could be loaded
    // With MenuReadOptions::reloadSource: the picture came from the frame's
    // source file, or the source text names no file that exists.
    bool reloaded = false;
    bool sourceMissing = false;
};

// Loads an image file (BMP, JPEG, PNG) as a picture; the programs supply it.
using ImageLoader = std::function<std::optional<Picture>(const std::string& path)>;

// Where external frames are found and how they are loaded.
struct ExternalFrames {
    std::string folder;  // empty: ProgramFolder
    ImageLoader load;    // none: every external frame counts as missing
    // With MenuReadOptions::compactFrames: an external frame is this file,
    // probed for its size and decoded when it is shown.
    std::shared_ptr<const PictureFiles> files;
};

// The first line of folder + (menuFileName less 4 characters) + ".txt", when
// that file exists: the name every frame of a save refers to.
std::optional<std::string> ExternalFrameName(const std::string& menuFileName, const std::string& folder);

// Writes one frame element. Marker 0 embeds `picture`; marker -1 refers to
// the external name that ExternalFrameName gives for the menu file (in
// ProgramFolder). False when the picture cannot be stored or a write failed.
bool WriteFrameElement(MenuFile& file, std::uint8_t byte1, std::uint8_t frameNumber, std::uint8_t byte0,
                       const std::string& menuFileName, const Picture& picture, std::int32_t marker);

// Reads one frame element into `picture`. A tag other than 5 is damage after
// one more byte is read; any damage is recorded on the file and gives false,
// reading no further. An external frame that cannot be loaded leaves
// `picture` empty and sets info->missing.
bool ReadFrameElement(MenuFile& file, Picture& picture, const ExternalFrames& external = {},
                      FrameElementInfo* info = nullptr);

// Whole menus ---------------------------------------------------------------

// Receives each frame as soon as it is decoded, in frame order, on the
// calling thread. `missing` marks an external frame that could not be loaded
// (its picture is empty). A picture the sink leaves where it is (copying its
// pixels elsewhere) is reused for a later frame, which saves fresh memory.
using FrameSink = std::function<void(int frameNumber, Picture&& picture, bool missing)>;

struct MenuReadOptions {
    bool keepFrames = true;  // decode frames (into doc.Frames, or to the sink); off: skip them
    FrameSink frameSink;     // when set, doc.Frames stays empty
    ExternalFrames external;
    int threads = 0;  // frame decoding threads; 0: one per core
    // Frames stay in their compact form (model/CompactFrames.h): each stored
    // block is checked on the workers (whole into a reused buffer, or a few
    // rows at a time when larger than a menu shows) and kept as it is; one
    // whose source stands in for it is not checked, as it is not inflated. The programs read this way; a sink
    // then gets compact pictures too.
    bool compactFrames = false;
    // When set, a frame whose source text names an existing file is taken
    // from that file on the decoding workers: loaded whole, or with
    // compactFrames only probed for its size (its stored picture kept to
    // fall back on); a source that cannot be loaded keeps the stored picture.
    // The editor works on the unscaled pictures this way.
    std::shared_ptr<const PictureFiles> reloadSource;
};

enum class MenuReadOutcome {
    Read,       // the whole menu
    NotOpened,  // the file cannot be opened
    Refused,    // the header was refused; nothing else was read
    Damaged,    // read up to the first damage; values not reached are 0 and empty
};

// What a read found.
struct MenuReadReport {
    MenuReadOutcome outcome = MenuReadOutcome::Read;
    std::string message;  // Refused: the message the programs show for it
    std::string fault;    // the first damage found, or why the header was refused
    MenuHeaderValues header;
    bool snapshot = false;  // the header's frame count was -1
    std::vector<FrameElementInfo> frames;
    std::vector<std::string> sources;  // FrameSources entries read
    bool endByteRead = false;
    // Sizes the file claimed beyond the editor's ranges (limits::kMax...),
    // as "ImageWidth 16384" or "button 3 Height 4096": each was brought down
    // to its range's end. Only a body read whole is brought within range.
    std::vector<std::string> broughtWithin;
};

// Reads a whole menu from `file` at its position; nothing is shown and no
// shared value is touched. Image size, button heights and gap above the
// editor's ranges are brought down to them (see MenuReadReport). At the first damage the file records the
// failure, the fault is noted and nothing more is read. ButtonCount and, unless the file is a snapshot,
// FrameCount come from the header; a snapshot leaves FrameCount, Frames and FrameSources untouched.
MenuReadReport ReadMenu(MenuFile& file, TMenuDoc& doc, const MenuReadOptions& options);

// The editor's way in: reads the menu file at `path` as above, the file open
// only meanwhile.
MenuReadReport ReadMenuFile(const std::string& path, TMenuDoc& doc, const MenuReadOptions& options = {});

// The programs' answer to a read: false when the header was refused, after
// its message (information, OK). A damaged menu is accepted: the programs
// use what was read.
bool MenuAccepted(const MenuReadReport& report);

struct MenuWriteOptions {
    bool snapshot = false;       // frame count -1, no frames
    bool omitFrames = false;     // no frames: written as a snapshot header
    bool askOverwrite = false;   // ask before replacing an existing file
    bool allowExternal = true;   // honour the ".txt" rule for external frames
    std::string externalFolder;  // where the ".txt" is looked for; empty: ProgramFolder
    int threads = 0;             // compression threads; 0: one per core
    // When set, each embedded frame is stored as this gives it (a scaled
    // copy), made on the compression workers so that it runs in parallel.
    // A compact frame is decoded whole there first (DecodeWhole), a few at a
    // time, and let go of once compressed.
    std::function<Picture(const Picture&)> prepareFrame;
    // The size prepareFrame gives, when it is known: a frame still held as a
    // stored block of this size is written as it is.
    int preparedWidth = 0, preparedHeight = 0;
};

struct MenuWriteResult {
    bool saved = false;            // false: the old file untouched
    bool declined = false;         // a question before replacing was answered other than Yes
    bool exitButtonFound = false;  // some button has no command and ExitMenu on
    std::string reason;            // not saved: the system's reason, when it gave one
};

// Writes a whole menu to folder + fileName through a temporary file that
// replaces the old one only when every byte is out. Frames are written in the
// size they have. The caller decides what a failure means.
MenuWriteResult WriteMenu(const TMenuDoc& doc, const std::string& fileName, const std::string& folder,
                          const MenuWriteOptions& options = {});

}  // namespace model
