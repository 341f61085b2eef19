/*
 * Reads and writes menu files: an 11-byte header, the body fields in the order of the MenuFields
 * tables, one frame element plus a source text per frame, and an end byte. ReadMenu checks the
 * header, reads the body through BodyReader, brings oversized values into range, then reads frames
 * through detail::RunOrdered. File reading and delivery stay on the calling thread, and only
 * inflating or checking runs on the workers. WriteMenu checks that everything can be stored before
 * opening the file, then writes the header, body and frames, either external or compressed in
 * parallel, and commits. Damage is recorded as the MenuFile's failed state, and only the first
 * fault text is kept.
 */
#include "model/MenuFormat.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "model/CorvexUtils.h"
#include "model/FramePipeline.h"
#include "model/Limits.h"
#include "model/MenuFields.h"
#include "model/MenuStream.h"
#include "model/UBmpArray.h"
#include "model/mdlfilebin.h"
#include "platform/ByteOrder.h"
#include "platform/FilePaths.h"

#ifndef LORIKEET_VERSION_MAJOR
#error "the build passes the project version to the model"
#endif

namespace model {

// These bytes from the build go into header bytes 5 to 7. ReadMenuHeader accepts a file back only
// while the major byte equals kMenuMajorVersion (6).
const std::uint8_t kWriterVersionMajor = LORIKEET_VERSION_MAJOR;
const std::uint8_t kWriterVersionMinor = LORIKEET_VERSION_MINOR;
const std::uint8_t kWriterVersionRelease = LORIKEET_VERSION_PATCH;

// ReadMenuHeader returns this when the magic or the kind and major bytes look like a menu's, but
// the kind or the major version differs.
const char* const kNotVersion6Message =
    "This is not a Lorikeet Version 6 file. If you have created the menu in a previous version of Lorikeet, "
    "you will need to manually recreate the menu in this new version.";
// ReadMenuHeader returns this for a header shorter than 11 bytes, or for one where the magic
// differs and so does the kind or the major version.
const char* const kNotAMenuMessage =
    "This is not a Lorikeet menu file. Menu files are made by the Lorikeet Menu Editor and end in \".mnf\".";
const char* const kTooManyItemsMessage =
    "This menu file is damaged: its header announces more buttons or frames than a menu can hold "
    "(at most 20 buttons and 100 frames).";

// The quotation marks show the check box's caption.
const char* const kNoExitButtonMessage =
    "An exit button was not found on this menu.\r\r"
    "Remember to add a button with no command and \"Exit menu when this button clicked\" ticked,\r"
    "to allow your users to close the menu without executing a command.\r";
const char* const kMenuNotFoundMessage = "Menu not found.";
const char* const kMenuFileNotReadMessage = "Menu file could not be read.";
const char* const kMenuNotReadMessage = "Menu could not be read.";
const char* const kBinaryDataErrorMessage = "Error loading binary menu data.";

// Each path is preceded by "\r". For {"a.bmp", "b.bmp"} the text reads "...located:
// \r\ra.bmp\rb.bmp\r\rInternal scaled images loaded instead."
std::string MissingSourcesMessage(const std::vector<std::string>& paths) {
    std::string list;
    for (const auto& path : paths) list += "\r" + path;
    return "The following original source images could not be located: \r" + list + "\r" + "\r" +
           "Internal scaled images loaded instead.";
}

std::string SizesBroughtWithinMessage(const std::string& menuName) {
    return "The menu \"" + menuName +
           "\" claims an image size, button heights or a button gap larger than a menu can have. "
           "They have been reduced to the largest a menu can have.";
}

std::string NotAMenuFileMessage(const std::string& path) {
    return "\"" + path + "\" is not a menu file.";
}

// Bytes of 0x80 and above pass, so UTF-8 names are accepted. The cast to unsigned char keeps those
// bytes from turning negative and counting as control characters.
bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c < 0x20 || c == 0x7f || c == '/' || c == '\\';
    });
}

namespace {

namespace fs = std::filesystem;

// Compared with header byte 5 on reading. It is also what separates a version message from a
// not-a-menu message.
constexpr int kMenuMajorVersion = 6;

// Reads a frame element up to its picture data: the head, and the stored
// stream (marker 0) or the external name (marker -1). Damage is recorded on
// the file.
bool readElement(MenuFile& file, FrameElementInfo& info, FrameStream& stream, std::string& fault) {
    // The position is taken before the tag is read, so every fault names the byte where the
    // element starts.
    const std::string at = std::to_string(file.position());
    const std::uint8_t tag = ReadByte(file);
    if (tag != kFrameTag) {
        ReadByte(file);
        file.fail();
        fault = "a frame element was expected at byte " + at + " but the tag is " + std::to_string(tag);
        return false;
    }
    // The three head bytes are stored as read; neither the frame number nor the fixed bytes are
    // checked.
    for (auto& b : info.bytes) b = ReadByte(file);
    info.marker = ReadInt32(file);
    if (info.marker == kEmbeddedFrame) {
        if (!ReadFrameStream(file, stream, fault)) {
            fault = "frame element at byte " + at + ": " + fault;
            return false;
        }
        info.width = stream.width;
        info.height = stream.height;
        info.blockSize = static_cast<std::uint32_t>(stream.block.size());
        return true;
    }
    if (info.marker == kExternalFrame) {
        info.width = ReadInt32(file);
        info.height = ReadInt32(file);
        info.blockSize = static_cast<std::uint32_t>(ReadInt32(file));
        info.externalName = ReadTaggedText(file);
        // B must equal the tagged text's own length: a tag byte, a 4-byte length and n bytes. The
        // name "pic.bmp" (7 bytes) needs B = 12. Width and height are taken as written, which the
        // writer leaves at 0.
        if (file.failed() || info.blockSize != 5 + info.externalName.size()) {
            file.fail();
            fault = "external frame element at byte " + at + ": its file name is damaged";
            return false;
        }
        return true;
    }
    file.fail();
    fault = "frame element at byte " + at + ": unknown storage marker " + std::to_string(info.marker);
    return false;
}

// Inflates a stored frame; false when its data is damaged.
bool decodeFrame(const FrameStream& stream, Picture& picture, PixelBuffer buffer = {}) {
    // The size_t cast keeps width*height from overflowing int. The buffer may be a reused one from
    // the caller, and on failure `picture` is left as it was.
    buffer.resize(static_cast<std::size_t>(stream.width) * stream.height);
    if (!InflateFrame(stream.block, buffer)) return false;
    // The picture is reset first, so no compact form or other field of a former picture survives
    // beside the new pixels.
    picture = Picture{};
    picture.width = stream.width;
    picture.height = stream.height;
    picture.pixels = std::move(buffer);
    return true;
}

// Loads a picture file into `picture` when the loader gives a whole picture
// of an acceptable size; otherwise leaves it as it was.
bool loadWhole(const ImageLoader& load, const std::string& path, Picture& picture) {
    // A loaded picture whose pixel count differs from width*height is refused: 10x10 with 99
    // pixels gives false.
    std::optional<Picture> loaded = load(path);
    if (!loaded || !FrameSizeAcceptable(loaded->width, loaded->height) ||
        loaded->pixels.size() != static_cast<std::size_t>(loaded->width) * loaded->height)
        return false;
    picture = std::move(*loaded);
    return true;
}

// Loads an external frame; leaves `picture` empty and marks it missing when
// the name is not a plain file name, the file is not there or it cannot be
// loaded.
void loadExternal(FrameElementInfo& info, Picture& picture, const ExternalFrames& external,
                  bool compact = false) {
    // The picture is emptied and marked missing first, so every early return below leaves it empty
    // and missing.
    picture = Picture{};
    info.missing = true;
    if (!isPlainFileName(info.externalName)) return;
    // The folder and name are joined by plain concatenation, so the folder is expected to end in a
    // separator.
    const std::string path =
        (external.folder.empty() ? Program().ProgramFolder : external.folder) + info.externalName;
    std::error_code ec;
    if (!fs::is_regular_file(platform::fsPath(path), ec)) return;
    // In compact mode the file is only probed for its size. The returned SourceFileFrame is
    // decoded later, and a failed or unacceptable probe leaves the frame missing.
    if (compact && external.files && external.files->probe) {
        const auto size = external.files->probe(path);
        if (!size || size->first <= 0 || size->second <= 0 || !FrameSizeAcceptable(size->first, size->second))
            return;
        picture = SourceFileFrame(path, size->first, size->second, external.files);
        info.missing = false;
        return;
    }
    // With no loader set, `missing` stays true.
    if (external.load) info.missing = !loadWhole(external.load, path, picture);
}

// A frame's source, loaded in place of its stored picture.
void reloadFromSource(FrameElementInfo& info, const std::string& source, Picture& picture,
                      const std::shared_ptr<const PictureFiles>& files) {
    // `files` is dereferenced without a check, so callers pass it only when reloadSource is set. A
    // failed load leaves the stored picture in place and `reloaded` false.
    std::error_code ec;
    if (!fs::exists(platform::fsPath(source), ec))
        info.sourceMissing = true;
    else if (files->load)
        info.reloaded =
            loadWhole([&files](const std::string& path) { return files->load(path, 0, 0); }, source, picture);
}

// A frame's source in place of its stored picture, only probed for its size;
// the stored picture stays behind it for when the file cannot be read.
void probeSource(FrameElementInfo& info, const std::string& source, Picture& picture,
                 const std::shared_ptr<const PictureFiles>& files) {
    // The error_code form means a filesystem error counts the same as a file that is not there.
    std::error_code ec;
    if (!fs::exists(platform::fsPath(source), ec)) {
        info.sourceMissing = true;
        return;
    }
    // A missing probe function, or a probe that gives no size, keeps the stored picture and leaves
    // `reloaded` false.
    const auto size = files->probe ? files->probe(source) : std::nullopt;
    if (!size || size->first <= 0 || size->second <= 0 || !FrameSizeAcceptable(size->first, size->second))
        return;
    // The stored picture's compact form is passed in to stay behind the source as its fallback.
    picture = SourceFileFrame(source, size->first, size->second, files, picture.compact);
    info.reloaded = true;
}

// Writes the 8 bytes that readElement reads back: the tag, the three head bytes and the 4-byte
// marker.
void writeElementHead(MenuFile& file, std::uint8_t byte1, std::uint8_t frameNumber, std::uint8_t byte0,
                      std::int32_t marker) {
    WriteByte(file, kFrameTag);
    WriteByte(file, byte1);
    WriteByte(file, frameNumber);
    WriteByte(file, byte0);
    WriteInt32(file, marker);
}

void writeExternalElement(MenuFile& file, std::uint8_t byte1, std::uint8_t frameNumber, std::uint8_t byte0,
                          const std::string& name) {
    // Width and height are written as 0. B = 5 + n matches the check in readElement, so the
    // writer's own files read back.
    writeElementHead(file, byte1, frameNumber, byte0, kExternalFrame);
    WriteInt32(file, 0);
    WriteInt32(file, 0);
    WriteInt32(file, static_cast<std::int32_t>(5 + name.size()));
    WriteTagged(file, 4, 0, name);
}

// A compact picture is judged by its size alone; a whole one must also hold exactly width*height
// pixels.
bool pictureStorable(const Picture& p) {
    return FrameSizeAcceptable(p.width, p.height) &&
           (p.isCompact() || p.pixels.size() == static_cast<std::size_t>(p.width) * p.height);
}

// Reads body values until the first damage; after it every value reads as 0
// or an empty text, as the readers give at the end of a file.
class BodyReader {
public:
    BodyReader(MenuFile& file, std::string& fault) : m_file(file), m_fault(fault) {}
    bool stopped() const { return m_stopped; }
    // The context prefixes field names in the fault, as in "button 3 Caption at byte 412: ...".
    void setContext(std::string context) { m_context = std::move(context); }

    template <class Record>
    void read(const MenuField<Record>& field, Record& record) {
        if (field.kind == FieldKind::Int)
            record.*field.number = value(field, ReadTaggedInt);
        else
            record.*field.text = value(field, ReadTaggedText);
    }

private:
    template <class Record, class T>
    T value(const MenuField<Record>& field, T (*read)(MenuFile&)) {
        // Once stopped, the reader never touches the file again, so later fields come out as 0 or
        // empty.
        if (m_stopped) return T{};
        const std::uint64_t at = m_file.position();
        T v = read(m_file);
        if (!m_file.failed()) return v;
        m_stopped = true;
        std::string why = "its length is impossible or runs past the end of the file";
        // The reader rewinds to re-read the tag, to tell a wrong tag from a bad length. For an Int
        // field met with tag 4, the reason is "its tag is 4 where 2 was expected". If the seek
        // fails, the length reason stays.
        if (m_file.seek(at)) {
            const int tag = ReadByte(m_file);
            if (tag != field.tag())
                why = "its tag is " + std::to_string(tag) + " where " + std::to_string(field.tag()) +
                      " was expected";
        }
        // m_fault refers to the caller's string (rep.fault). Only the first damage is written
        // there, since every later call returns early.
        m_fault = m_context + field.name + " at byte " + std::to_string(at) + ": " + why;
        return T{};
    }

    MenuFile& m_file;
    std::string& m_fault;
    std::string m_context;
    bool m_stopped = false;
};

template <class Record, std::size_t N>
void writeFields(MenuFile& file, const std::array<MenuField<Record>, N>& fields, const Record& record) {
    for (const auto& field : fields) {
        // An Int is written with an empty text and a Text with the number 0. Table order is file
        // order.
        if (field.kind == FieldKind::Int)
            WriteTagged(file, field.tag(), record.*field.number, {});
        else
            WriteTagged(file, field.tag(), 0, record.*field.text);
    }
}

// Buffers that went round once, handed out again across threads: fresh
// memory is costly to touch. Keeps at most `limit`; the rest are freed.
template <class Buffer>
class Spares {
public:
    explicit Spares(std::size_t limit) : m_limit(limit) {}
    // With no spares left, a fresh empty buffer is handed out.
    Buffer take() {
        std::lock_guard lock(m_mutex);
        if (m_spares.empty()) return Buffer();
        Buffer buffer = std::move(m_spares.back());
        m_spares.pop_back();
        return buffer;
    }
    void give(Buffer&& buffer) {
        // A buffer with no capacity holds nothing worth reusing.
        if (buffer.capacity() == 0) return;
        std::lock_guard lock(m_mutex);
        // Past the limit the buffer is not moved from, so the caller's object keeps it and frees
        // it.
        if (m_spares.size() < m_limit) m_spares.push_back(std::move(buffer));
    }

private:
    std::mutex m_mutex;
    std::vector<Buffer> m_spares;
    std::size_t m_limit;
};

// Brings the sizes a file claims down to the editor's ranges, noting each.
void bringWithinRanges(TMenuDoc& doc, std::vector<std::string>& noted) {
    // Only values above the maximum change; negative values are left as they are.
    const auto hold = [&noted](std::int32_t& value, int maximum, std::string name) {
        if (value <= maximum) return;
        noted.push_back(std::move(name) + " " + std::to_string(value));
        value = maximum;
    };
    hold(doc.ImageWidth, limits::kMaxImageWidth, "ImageWidth");
    hold(doc.ImageHeight, limits::kMaxImageHeight, "ImageHeight");
    hold(doc.ButtonGap, limits::kMaxButtonGap, "ButtonGap");
    // The loop is also bounded by kMaxButtons, so button() is never asked for more than a menu
    // holds.
    for (int n = 1; n <= doc.ButtonCount && n <= limits::kMaxButtons; ++n)
        hold(doc.button(n).Height, limits::kMaxButtonHeight, "button " + std::to_string(n) + " Height");
}

// What produce hands to a worker: the element's head, its compressed block and the source text
// read after it.
struct ReadItem {
    FrameElementInfo info;
    FrameStream stream;
    std::string source;
};

// `ok` false means the block failed to inflate or check, and deliver then stops the read.
struct DecodedItem {
    FrameElementInfo info;
    Picture picture;
    std::string source;
    bool ok = true;
};

}  // namespace

// The button count is truncated to a byte. Magic, kind and version bytes come first, as
// ReadMenuHeader expects them.
void WriteMenuHeader(MenuFile& file, int buttonCount, int frameCount) {
    std::uint8_t h[11] = {'M',
                          'E',
                          'N',
                          'U',
                          kMenuFileKind,
                          kWriterVersionMajor,
                          kWriterVersionMinor,
                          kWriterVersionRelease,
                          static_cast<std::uint8_t>(buttonCount)};
    // Stored as 16-bit little-endian two's complement, so a snapshot's -1 becomes the bytes 0xFF
    // 0xFF.
    platform::putLe16(h + 9, static_cast<std::uint16_t>(static_cast<std::int16_t>(frameCount)));
    file.write(h, sizeof h);
}

const char* ReadMenuHeader(MenuFile& file, MenuHeaderValues& header, std::string* fault) {
    // Zero-initialised, so whatever a short read leaves unread still converts to defined values.
    std::uint8_t h[11] = {};
    const bool whole = file.readExact(h, sizeof h);
    MenuHeaderValues v;
    std::copy(h, h + 4, v.Magic.begin());
    v.FileKind = h[4];
    v.Major = h[5];
    v.Minor = h[6];
    v.Release = h[7];
    v.ButtonCount = h[8];
    // The cast back to int16 turns 0xFFFF into -1, the snapshot mark.
    v.FrameCount = static_cast<std::int16_t>(platform::readLe16(h + 9));
    // `header` is filled in whatever the verdict, so a refused report still shows what was found.
    header = v;
    std::string why;
    const char* refusal = nullptr;
    // The magic alone decides nothing (a menu is read whatever it holds); it
    // only tells a menu of another version from a file that is no menu.
    const bool menuMagic = std::equal(h, h + 4, "MENU");
    if (!whole) {
        // Shorter than a menu's header: nothing in it can be a menu.
        refusal = kNotAMenuMessage;
        why = "the file ends inside the header";
    } else if (!menuMagic && (v.FileKind != kMenuFileKind || v.Major != kMenuMajorVersion)) {
        refusal = kNotAMenuMessage;
        why = "the file does not begin as a menu file does";
    } else if (v.FileKind != kMenuFileKind) {
        refusal = kNotVersion6Message;
        why = "the file kind is " + std::to_string(v.FileKind) + ", not a menu file";
    } else if (v.Major != kMenuMajorVersion) {
        refusal = kNotVersion6Message;
        why = "the file was written by version " + std::to_string(v.Major) + ", not version 6";
    } else if (v.ButtonCount > limits::kMaxButtons || v.FrameCount > limits::kMaxFrames ||
               v.FrameCount < -1) {
        refusal = kTooManyItemsMessage;
        why = "the header announces " + std::to_string(v.ButtonCount) + " buttons and " +
              std::to_string(v.FrameCount) + " frames";
    }
    if (fault) *fault = why;
    return refusal;
}

std::optional<std::string> ExternalFrameName(const std::string& menuFileName, const std::string& folder) {
    // The last four characters are dropped: "demo.mnf" looks for folder + "demo.txt". A name of
    // four characters or fewer gives none.
    const std::string base = menuFileName.size() > 4 ? menuFileName.substr(0, menuFileName.size() - 4) : "";
    if (base.empty()) return std::nullopt;
    const std::string path = folder + base + ".txt";
    std::error_code ec;
    if (!fs::is_regular_file(platform::fsPath(path), ec)) return std::nullopt;
    std::ifstream in(platform::fsPath(path), std::ios::binary);
    std::string line;
    // Only the first line counts. Trailing CR and LF are stripped, so a CRLF file gives the bare
    // name. An empty file gives an empty name, which readers then treat as missing.
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}

bool WriteFrameElement(MenuFile& file, std::uint8_t byte1, std::uint8_t frameNumber, std::uint8_t byte0,
                       const std::string& menuFileName, const Picture& picture, std::int32_t marker) {
    // An external reference is written only when the ".txt" file exists in ProgramFolder;
    // otherwise the call falls through to embedding.
    if (marker == kExternalFrame) {
        if (auto name = ExternalFrameName(menuFileName, Program().ProgramFolder)) {
            writeExternalElement(file, byte1, frameNumber, byte0, *name);
            return !file.failed();
        }
    }
    // With nothing to refer to, the picture itself is stored.
    if (!pictureStorable(picture)) return false;
    // A compact picture is turned into whole pixels, and that result is checked again before
    // anything is written.
    const WholeFrame whole = DecodeWhole(picture);
    if (!whole || !pictureStorable(whole.picture)) return false;
    writeElementHead(file, byte1, frameNumber, byte0, kEmbeddedFrame);
    WriteFrameStream(file, whole.picture.width, whole.picture.height, CompressFrame(whole.picture.pixels));
    return !file.failed();
}

bool ReadFrameElement(MenuFile& file, Picture& picture, const ExternalFrames& external,
                      FrameElementInfo* info) {
    FrameElementInfo local;
    FrameElementInfo& i = info ? *info : local;
    // `info` is reset, so fields from an earlier call never leak into this element.
    i = FrameElementInfo{};
    FrameStream stream;
    std::string fault;
    if (!readElement(file, i, stream, fault)) return false;
    if (i.marker == kExternalFrame) {
        // An external frame that fails to load still returns true; only `missing` tells.
        loadExternal(i, picture, external);
        return true;
    }
    if (!decodeFrame(stream, picture)) {
        file.fail();
        return false;
    }
    return true;
}

// The header is read first; a refusal returns before any body byte is read, leaving `doc`
// untouched.
MenuReadReport ReadMenu(MenuFile& file, TMenuDoc& doc, const MenuReadOptions& options) {
    MenuReadReport rep;
    if (const char* refusal = ReadMenuHeader(file, rep.header, &rep.fault)) {
        rep.outcome = MenuReadOutcome::Refused;
        rep.message = refusal;
        return rep;
    }
    // ButtonCount is set before the body is read, because the button loop below runs to it.
    doc.ButtonCount = rep.header.ButtonCount;
    rep.snapshot = rep.header.FrameCount == -1;

    BodyReader body(file, rep.fault);
    for (const auto& field : MenuDocFields) body.read(field, doc);
    for (int n = 1; n <= doc.ButtonCount; ++n) {
        body.setContext("button " + std::to_string(n) + " ");
        for (const auto& field : MenuButtonFields) body.read(field, doc.button(n));
    }
    // Sizes are brought within range only for a body read whole; a damaged body keeps its zeros
    // and partial values unnoted.
    if (!body.stopped()) bringWithinRanges(doc, rep.broughtWithin);
    // Every return goes through finish, so any damage recorded on the file marks the report
    // Damaged.
    auto finish = [&] {
        if (file.failed()) rep.outcome = MenuReadOutcome::Damaged;
        return rep;
    };
    if (rep.snapshot) return finish();

    const int count = rep.header.FrameCount;
    doc.FrameCount = count;
    // Frames and sources are cleared before the damage check. A damaged body therefore leaves
    // FrameCount from the header but no frames.
    for (auto& f : doc.Frames) f = Picture{};
    for (auto& s : doc.FrameSources) s.clear();
    if (body.stopped()) return finish();

    const bool toDoc = options.keepFrames && !options.frameSink;
    std::string readFault, decodeFault;
    bool stopReading = false;
    // Compressed blocks are read into buffers that went round before; only
    // a few blocks are in flight at once.
    const int threads = detail::WorkerThreads(options.threads);
    // Up to 2*threads+1 spare blocks are kept; 4 threads keep up to 9.
    Spares<ByteBuffer> spareBlocks(static_cast<std::size_t>(2 * threads + 1));
    // Pictures a sink leaves behind are decoded into again, so that a reader
    // that copies each frame elsewhere does not pay for fresh memory each time.
    Spares<PixelBuffer> sparePictures(4);
    // Reading and delivering run on this thread; only inflating runs on the
    // workers, which never touch the file.
    std::function<bool(int, ReadItem&)> produce = [&](int, ReadItem& item) {
        // After a damaged source text the current frame is still handed on, with its source
        // cleared, and the next call produces nothing.
        if (stopReading) return false;
        item.stream.block = spareBlocks.take();
        if (!readElement(file, item.info, item.stream, readFault)) return false;
        const std::string at = std::to_string(file.position());
        item.source = ReadTaggedText(file);
        if (file.failed()) {
            item.source.clear();
            readFault = "frame source text at byte " + at + " is damaged";
            stopReading = true;
        }
        // With keepFrames off the element is still read, to get past it, but its block is dropped
        // at once and never inflated.
        if (!options.keepFrames) item.stream.block = {};
        return true;
    };
    std::function<DecodedItem(ReadItem &&)> work = [&](ReadItem&& item) {
        DecodedItem out;
        out.info = std::move(item.info);
        out.source = std::move(item.source);
        // In compact mode an embedded block is kept without inflating. An external frame stays
        // empty here and is loaded in deliver.
        if (options.keepFrames && options.compactFrames) {
            const bool embedded = out.info.marker == kEmbeddedFrame;
            if (embedded)
                out.picture =
                    StoredFrame(item.stream.width, item.stream.height, std::move(item.stream.block));
            if (options.reloadSource && !out.source.empty())
                probeSource(out.info, out.source, out.picture, options.reloadSource);
            // A stored block is checked whole unless its source stands in for
            // it (as it was never inflated then); one behind a source that
            // turns out damaged only ever decodes to no picture.
            if (embedded && !out.info.reloaded) {
                // A StoredFrame holds its block, so storedBlock() gives it here.
                const ByteBuffer* block = out.picture.compact->storedBlock();
                out.ok = CheckFrameBlock(*block, out.picture.width, out.picture.height);
                if (!out.ok) out.picture = {};
            }
            return out;
        }
        if (options.keepFrames && options.reloadSource && !out.source.empty())
            reloadFromSource(out.info, out.source, out.picture, options.reloadSource);
        // Outside compact mode a frame is inflated only when no source replaced it. With a sink,
        // inflating goes into a reused picture buffer.
        if (options.keepFrames && !out.info.reloaded && out.info.marker == kEmbeddedFrame)
            out.ok = decodeFrame(item.stream, out.picture,
                                 options.frameSink ? sparePictures.take() : PixelBuffer());
        // Only blocks that were inflated come back as spares; in the compact branch the block
        // moved into the picture.
        spareBlocks.give(std::move(item.stream.block));
        return out;
    };
    std::function<bool(int, DecodedItem&&)> deliver = [&](int index, DecodedItem&& item) {
        const int number = index + 1;
        if (!item.ok) {
            file.fail();
            // Computed in 64 bits so that large sizes cannot overflow: 640x480 names 1228800
            // bytes.
            decodeFault = "frame " + std::to_string(number) + ": its picture data does not inflate to its " +
                          std::to_string(std::uint64_t(item.info.width) * item.info.height * 4) + " bytes";
            return false;
        }
        // External frames are loaded here, on the calling thread and in frame order, not on the
        // workers.
        if (options.keepFrames && !item.info.reloaded && item.info.marker == kExternalFrame)
            loadExternal(item.info, item.picture, options.external, options.compactFrames);
        doc.FrameSources[static_cast<std::size_t>(index)] = std::move(item.source);
        rep.sources.push_back(doc.FrameSources[static_cast<std::size_t>(index)]);
        const bool missing = item.info.missing;
        rep.frames.push_back(std::move(item.info));
        if (options.frameSink && options.keepFrames) {
            options.frameSink(number, std::move(item.picture), missing);
            // Words the sink kept a share of stay with it.
            if (!item.picture.pixels.shared()) sparePictures.give(item.picture.pixels.release());
        } else if (toDoc)
            doc.Frames[static_cast<std::size_t>(index)] = std::move(item.picture);
        return true;
    };
    detail::RunOrdered<ReadItem, DecodedItem>(count, threads, produce, work, deliver);
    // A decode fault takes precedence over a read fault.
    if (!decodeFault.empty())
        rep.fault = decodeFault;
    else if (!readFault.empty())
        rep.fault = readFault;
    // The end byte is read only after a faultless read with bytes left, and its value is not
    // checked.
    if (rep.fault.empty() && file.remaining() > 0) {
        ReadByte(file);
        rep.endByteRead = true;
    }
    return finish();
}

// On a file that cannot be opened, `doc` is untouched and the outcome is NotOpened.
MenuReadReport ReadMenuFile(const std::string& path, TMenuDoc& doc, const MenuReadOptions& options) {
    auto file = MenuFile::openRead(path);
    if (!file) {
        MenuReadReport rep;
        rep.outcome = MenuReadOutcome::NotOpened;
        rep.fault = "the file cannot be opened";
        return rep;
    }
    return ReadMenu(*file, doc, options);
}

bool MenuAccepted(const MenuReadReport& report) {
    // Damaged and NotOpened reports are both accepted; only a refused header shows its message.
    if (report.outcome != MenuReadOutcome::Refused) return true;
    ShowMessageBox(report.message, platform::MsgInformation, platform::BtnOK, 0, -1, Program().AppTitle);
    return false;
}

MenuWriteResult WriteMenu(const TMenuDoc& doc, const std::string& fileName, const std::string& folder,
                          const MenuWriteOptions& options) {
    MenuWriteResult result;
    // The exit button check comes first, so the result carries it even when nothing is saved.
    for (int n = 1; n <= doc.ButtonCount && n <= limits::kMaxButtons; ++n)
        if (IsExitButton(doc.button(n))) result.exitButtonFound = true;

    // Frames omitted are announced as none (-1), so that the file stays
    // readable and an open keeps the frames it has.
    const bool noFrames = options.snapshot || options.omitFrames;
    // Counts out of range return before any file is opened: not saved, with an empty reason.
    bool storable = doc.ButtonCount >= 0 && doc.ButtonCount <= limits::kMaxButtons;
    storable = storable && doc.FrameCount >= 0 && doc.FrameCount <= limits::kMaxFrames;
    std::optional<std::string> external;
    if (storable && !noFrames) {
        if (options.allowExternal)
            external = ExternalFrameName(
                fileName, options.externalFolder.empty() ? Program().ProgramFolder : options.externalFolder);
        // Pictures are checked only when frames will be embedded, as external frames store no
        // pixels.
        for (int k = 0; k < doc.FrameCount && !external; ++k)
            storable = storable && pictureStorable(doc.Frames[static_cast<std::size_t>(k)]);
    }
    if (!storable) return result;
    auto file = OpenForSaving(folder + fileName, options.askOverwrite, result.declined, &result.reason);
    if (!file) return result;

    // With frames omitted, -1 is announced, so a later read treats the file as a snapshot.
    WriteMenuHeader(*file, doc.ButtonCount, noFrames ? -1 : doc.FrameCount);
    writeFields(*file, MenuDocFields, doc);
    for (int n = 1; n <= doc.ButtonCount; ++n) writeFields(*file, MenuButtonFields, doc.button(n));

    std::string refusal;
    if (!noFrames) {
        auto number = [](int index) { return static_cast<std::uint8_t>(index + 1); };
        if (external) {
            // Every frame refers to the same external name, and each is followed by its own source
            // text.
            for (int k = 0; k < doc.FrameCount && !file->failed(); ++k) {
                writeExternalElement(*file, 1, number(k), 0, *external);
                WriteTagged(*file, 4, 0, doc.FrameSources[static_cast<std::size_t>(k)]);
            }
        } else {
            // Frames are prepared and compressed in parallel; the file keeps their order.
            struct Stored {
                int width = 0, height = 0;
                std::vector<std::uint8_t> block;
                std::string refusal;  // the frame could not be decoded whole
            };
            std::function<bool(int, int&)> produce = [](int index, int& item) {
                item = index;
                return true;
            };
            std::function<Stored(int&&)> work = [&](int&& index) {
                const Picture& p = doc.Frames[static_cast<std::size_t>(index)];
                // A stored block already of the size to store is written as it is.
                const ByteBuffer* block = p.isCompact() ? p.compact->storedBlock() : nullptr;
                if (block && (!options.prepareFrame ||
                              (p.width == options.preparedWidth && p.height == options.preparedHeight)))
                    return Stored{
                        p.width, p.height, std::vector<std::uint8_t>(block->begin(), block->end()), {}};
                try {
                    // Whole only here, a few frames at a time, let go of once compressed.
                    WholeFrame whole = DecodeWhole(p);
                    if (!whole) return Stored{0, 0, {}, std::move(whole.refusal)};
                    if (!options.prepareFrame)
                        return Stored{whole.picture.width,
                                      whole.picture.height,
                                      CompressFrame(whole.picture.pixels),
                                      {}};
                    const Picture prepared = options.prepareFrame(whole.picture);
                    // The whole picture is let go of before the prepared one is compressed, so
                    // that only one large copy is held per worker.
                    whole = {};
                    return Stored{prepared.width, prepared.height, CompressFrame(prepared.pixels), {}};
                } catch (const std::bad_alloc&) {
                    // Running out of memory refuses this one frame; deliver turns that refusal
                    // into the save's refusal.
                    return Stored{0, 0, {}, kNoMemoryForFrameMessage};
                }
            };
            std::function<bool(int, Stored&&)> deliver = [&](int index, Stored&& stored) {
                // The first refused frame stops the writing, named by its 1-based number, as in
                // "Frame 3: ...".
                if (!stored.refusal.empty()) {
                    refusal = "Frame " + std::to_string(index + 1) + ": " + stored.refusal;
                    return false;
                }
                writeElementHead(*file, 1, number(index), 0, kEmbeddedFrame);
                WriteFrameStream(*file, stored.width, stored.height, stored.block);
                WriteTagged(*file, 4, 0, doc.FrameSources[static_cast<std::size_t>(index)]);
                return !file->failed();
            };
            detail::RunOrdered<int, Stored>(doc.FrameCount, detail::WorkerThreads(options.threads), produce,
                                            work, deliver);
        }
    }
    // Without an end byte or a commit, the temporary file never replaces the old one.
    if (!refusal.empty()) {
        // The old file stays as it was; the new one is never committed.
        result.reason = refusal;
        return result;
    }
    WriteEndByte(*file);
    // The commit is what replaces the old file; on failure the file's own reason is passed on.
    result.saved = file->commit();
    if (!result.saved) result.reason = file->failureReason();
    return result;
}

}  // namespace model
