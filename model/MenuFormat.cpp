#include "model/MenuFormat.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include "model/CorvexUtils.h"
#include "model/FramePipeline.h"
#include "model/Limits.h"
#include "model/MenuStream.h"
#include "model/UBmpArray.h"
#include "model/mdlfilebin.h"

#ifndef LORIKEET_VERSION_MAJOR
#error "the build passes the project version to the model"
#endif

namespace model {

const std::uint8_t kWriterVersionMajor = LORIKEET_VERSION_MAJOR;
const std::uint8_t kWriterVersionMinor = LORIKEET_VERSION_MINOR;
const std::uint8_t kWriterVersionRelease = LORIKEET_VERSION_PATCH;

const char* const kNotVersion6Message =
    "This is not a Lorikeet Version 6 file. If you have created the menu in a previous version of Lorikeet, "
    "you will need to manually recreate the menu in this new version.";
const char* const kTooManyItemsMessage =
    "This menu file is damaged: its header announces more buttons or frames than a menu can hold "
    "(at most 20 buttons and 100 frames).";

// Joined from seven pieces; the quotation marks show the check box's caption.
const char* const kNoExitButtonMessage =
    "An exit button was not found on this menu.\r\r"
    "Remember to add a button with no command and \"Exit the"
    "\r"
    "menu system when this button is clicked.\" Set To allow"
    "\r"
    "your users to close the menu without executing a command."
    "\r";
const char* const kMenuNotFoundMessage = "Menu not found.";
const char* const kMenuFileNotReadMessage = "Menu file could not be read.";
const char* const kMenuNotReadMessage = "Menu could not be read.";
const char* const kBinaryDataErrorMessage = "Error loading binary menu data.";

std::string MissingSourcesMessage(const std::vector<std::string>& paths) {
    std::string list;
    for (const auto& path : paths) list += "\r" + path;
    return "The following original source images could not be located: \r" + list + "\r" + "\r" +
           "Internal scaled images loaded instead.";
}

MenuHeaderValues MenuHeader;

namespace {

namespace fs = std::filesystem;

constexpr int kMenuMajorVersion = 6;

// Why the last header was refused (for the read report).
std::string headerFault;

bool readHeader() {
    std::uint8_t h[11] = {};
    if (MenuStream) MenuStream->readExact(h, sizeof h);
    MenuHeaderValues v;
    std::copy(h, h + 4, v.Magic.begin());
    v.FileKind = h[4];
    v.Major = h[5];
    v.Minor = h[6];
    v.Release = h[7];
    v.ButtonCount = h[8];
    v.FrameCount = static_cast<std::int16_t>(std::uint16_t(h[9]) | std::uint16_t(h[10]) << 8);
    MenuHeader = v;
    const char* refusal = nullptr;
    if (v.FileKind != kMenuFileKind) {
        refusal = kNotVersion6Message;
        headerFault = "the file kind is " + std::to_string(v.FileKind) + ", not a menu file";
    } else if (v.Major != kMenuMajorVersion) {
        refusal = kNotVersion6Message;
        headerFault = "the file was written by version " + std::to_string(v.Major) + ", not version 6";
    } else if (v.ButtonCount > limits::kMaxButtons || v.FrameCount > limits::kMaxFrames ||
               v.FrameCount < -1) {
        refusal = kTooManyItemsMessage;
        headerFault = "the header announces " + std::to_string(v.ButtonCount) + " buttons and " +
                      std::to_string(v.FrameCount) + " frames";
    }
    if (!refusal) return true;
    ShowMessageBox(refusal, platform::MsgInformation, platform::BtnOK, 0, -1, AppTitle);
    return false;
}

std::string position() {
    return MenuStream ? std::to_string(MenuStream->position()) : "0";
}

bool plainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\", 0) == std::string::npos && name.find('\0') == std::string::npos;
}

// Reads a frame element up to its picture data: the head, and the stored
// stream (marker 0) or the external name (marker -1).
bool readElement(FrameElementInfo& info, FrameStream& stream, std::string& fault) {
    const std::string at = position();
    const std::uint8_t tag = ReadByte();
    if (tag != kFrameTag) {
        ReadByte();
        fault = "a frame element was expected at byte " + at + " but the tag is " + std::to_string(tag);
        return false;
    }
    for (auto& b : info.bytes) b = ReadByte();
    info.marker = ReadInt32();
    if (info.marker == kEmbeddedFrame) {
        if (!ReadFrameStream(*MenuStream, stream, fault)) {
            fault = "frame element at byte " + at + ": " + fault;
            return false;
        }
        info.width = stream.width;
        info.height = stream.height;
        info.blockSize = static_cast<std::uint32_t>(stream.block.size());
        return true;
    }
    if (info.marker == kExternalFrame) {
        info.width = ReadInt32();
        info.height = ReadInt32();
        info.blockSize = static_cast<std::uint32_t>(ReadInt32());
        const bool before = FileError;
        FileError = false;
        info.externalName = ReadTaggedText();
        const bool textFault = FileError;
        FileError = FileError || before;
        if (textFault || info.blockSize != 5 + info.externalName.size()) {
            fault = "external frame element at byte " + at + ": its file name is damaged";
            return false;
        }
        return true;
    }
    fault = "frame element at byte " + at + ": unknown storage marker " + std::to_string(info.marker);
    return false;
}

// Inflates a stored frame; false when its data is damaged.
bool decodeFrame(const FrameStream& stream, Picture& picture, PixelBuffer buffer = {}) {
    Picture p;
    p.pixels = std::move(buffer);
    p.width = stream.width;
    p.height = stream.height;
    p.pixels.resize(static_cast<std::size_t>(stream.width) * stream.height);
    if (!InflateFrame(stream.block, p.pixels)) return false;
    picture = std::move(p);
    return true;
}

// Loads an external frame; leaves `picture` empty and marks it missing when
// the name is not a plain file name, the file is not there or it cannot be
// loaded.
void loadExternal(FrameElementInfo& info, Picture& picture, const ExternalFrames& external) {
    picture = Picture{};
    info.missing = true;
    if (!plainFileName(info.externalName) || !external.load) return;
    const std::string path = (external.folder.empty() ? ProgramFolder : external.folder) + info.externalName;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return;
    std::optional<Picture> loaded = external.load(path);
    if (!loaded || !FrameSizeAcceptable(loaded->width, loaded->height) ||
        loaded->pixels.size() != static_cast<std::size_t>(loaded->width) * loaded->height)
        return;
    picture = std::move(*loaded);
    info.missing = false;
}

void writeElementHead(std::uint8_t byte1, std::uint8_t frameNumber, std::uint8_t byte0, std::int32_t marker) {
    WriteByte(kFrameTag);
    WriteByte(byte1);
    WriteByte(frameNumber);
    WriteByte(byte0);
    WriteInt32(marker);
}

void writeExternalElement(std::uint8_t byte1, std::uint8_t frameNumber, std::uint8_t byte0,
                          const std::string& name) {
    writeElementHead(byte1, frameNumber, byte0, kExternalFrame);
    WriteInt32(0);
    WriteInt32(0);
    WriteInt32(static_cast<std::int32_t>(5 + name.size()));
    WriteTagged(4, 0, name);
}

bool pictureStorable(const Picture& p) {
    return FrameSizeAcceptable(p.width, p.height) &&
           p.pixels.size() == static_cast<std::size_t>(p.width) * p.height;
}

// Reads body values until the first damage; after it every value reads as 0
// or an empty text, as the readers give at the end of a file.
class BodyReader {
public:
    explicit BodyReader(std::string& fault) : m_fault(fault) {}
    bool stopped() const { return m_stopped; }
    void setContext(std::string context) { m_context = std::move(context); }

    std::int32_t integer(const char* what) {
        if (m_stopped) return 0;
        const auto at = MenuStream ? MenuStream->position() : 0;
        std::int32_t v = ReadTaggedInt();
        if (FileError) fail(what, at, 2);
        return m_stopped ? 0 : v;
    }
    std::string text(const char* what) {
        if (m_stopped) return {};
        const auto at = MenuStream ? MenuStream->position() : 0;
        std::string v = ReadTaggedText();
        if (FileError) fail(what, at, 4);
        return m_stopped ? std::string() : v;
    }

private:
    void fail(const char* what, std::uint64_t at, int expectedTag) {
        m_stopped = true;
        std::string why = "its length is impossible or runs past the end of the file";
        if (MenuStream && MenuStream->seek(at)) {
            const int tag = ReadByte();
            if (tag != expectedTag)
                why = "its tag is " + std::to_string(tag) + " where " + std::to_string(expectedTag) +
                      " was expected";
        }
        m_fault = m_context + what + " at byte " + std::to_string(at) + ": " + why;
    }
    std::string& m_fault;
    std::string m_context;
    bool m_stopped = false;
};

// Buffers that went round once, handed out again across threads: fresh
// memory is costly to touch. Keeps at most `limit`; the rest are freed.
template <class Buffer>
class Spares {
public:
    explicit Spares(std::size_t limit) : m_limit(limit) {}
    Buffer take() {
        std::lock_guard lock(m_mutex);
        if (m_spares.empty()) return Buffer();
        Buffer buffer = std::move(m_spares.back());
        m_spares.pop_back();
        return buffer;
    }
    void give(Buffer&& buffer) {
        if (buffer.capacity() == 0) return;
        std::lock_guard lock(m_mutex);
        if (m_spares.size() < m_limit) m_spares.push_back(std::move(buffer));
    }

private:
    std::mutex m_mutex;
    std::vector<Buffer> m_spares;
    std::size_t m_limit;
};

struct ReadItem {
    FrameElementInfo info;
    FrameStream stream;
    std::string source;
};

struct DecodedItem {
    FrameElementInfo info;
    Picture picture;
    std::string source;
    bool ok = true;
};

}  // namespace

void WriteMenuHeader(int buttonCount, int frameCount) {
    const std::uint16_t frames = static_cast<std::uint16_t>(static_cast<std::int16_t>(frameCount));
    const std::uint8_t h[11] = {'M',
                                'E',
                                'N',
                                'U',
                                kMenuFileKind,
                                kWriterVersionMajor,
                                kWriterVersionMinor,
                                kWriterVersionRelease,
                                static_cast<std::uint8_t>(buttonCount),
                                static_cast<std::uint8_t>(frames),
                                static_cast<std::uint8_t>(frames >> 8)};
    WriteBytes(h, sizeof h);
}

bool ReadMenuHeader() {
    return readHeader();
}

std::optional<std::string> ExternalFrameName(const std::string& menuFileName, const std::string& folder) {
    const std::string base = menuFileName.size() > 4 ? menuFileName.substr(0, menuFileName.size() - 4) : "";
    if (base.empty()) return std::nullopt;
    const std::string path = folder + base + ".txt";
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}

bool WriteFrameElement(std::uint8_t byte1, std::uint8_t frameNumber, std::uint8_t byte0,
                       const std::string& menuFileName, const Picture& picture, std::int32_t marker) {
    if (!MenuStream) return false;
    if (marker == kExternalFrame) {
        if (auto name = ExternalFrameName(menuFileName, ProgramFolder)) {
            writeExternalElement(byte1, frameNumber, byte0, *name);
            return !MenuStream->failed();
        }
    }
    // With nothing to refer to, the picture itself is stored.
    if (!pictureStorable(picture)) return false;
    writeElementHead(byte1, frameNumber, byte0, kEmbeddedFrame);
    WriteFrameStream(*MenuStream, picture.width, picture.height, CompressFrame(picture.pixels));
    return !MenuStream->failed();
}

bool ReadFrameElement(Picture& picture, const ExternalFrames& external, FrameElementInfo* info) {
    FrameElementInfo local;
    FrameElementInfo& i = info ? *info : local;
    i = FrameElementInfo{};
    FrameStream stream;
    std::string fault;
    if (!MenuStream || !readElement(i, stream, fault)) {
        FileError = true;
        return false;
    }
    if (i.marker == kExternalFrame) {
        loadExternal(i, picture, external);
        return true;
    }
    if (!decodeFrame(stream, picture)) {
        FileError = true;
        return false;
    }
    return true;
}

bool ReadMenu(TMenuDoc& doc, const MenuReadOptions& options, MenuReadReport* report) {
    MenuReadReport local;
    MenuReadReport& rep = report ? *report : local;
    rep = MenuReadReport{};
    const bool earlier = FileError;
    FileError = false;
    auto finish = [&](bool result) {
        FileError = FileError || earlier;
        return result;
    };

    if (!readHeader()) {
        rep.fault = headerFault;
        return finish(false);
    }
    doc.ButtonCount = MenuHeader.ButtonCount;
    rep.snapshot = MenuHeader.FrameCount == -1;

    BodyReader body(rep.fault);
    doc.Title = body.text("Title");
    doc.AnimateTitle = body.integer("AnimateTitle");
    doc.ButtonGap = body.integer("ButtonGap");
    doc.ImageWidth = body.integer("ImageWidth");
    doc.ImageHeight = body.integer("ImageHeight");
    doc.LockAspect = body.integer("LockAspect");
    doc.AnimationMode = body.integer("AnimationMode");
    doc.FrameDelay = body.integer("FrameDelay");
    doc.Position = body.integer("Position");
    doc.ExpiryYear = body.text("ExpiryYear");
    doc.ExpiryMonth = body.text("ExpiryMonth");
    doc.ExpiryDay = body.text("ExpiryDay");
    doc.ExpiryMessage = body.text("ExpiryMessage");
    for (int n = 1; n <= doc.ButtonCount; ++n) {
        TMenuButton& b = doc.button(n);
        body.setContext("button " + std::to_string(n) + " ");
        b.Caption = body.text("Caption");
        b.Command = body.text("Command");
        b.CommandArgs = body.text("CommandArgs");
        b.MinimiseMenu = body.integer("MinimiseMenu");
        b.ExitMenu = body.integer("ExitMenu");
        b.MaximiseWindow = body.integer("MaximiseWindow");
        b.NeedsViewer = body.integer("NeedsViewer");
        b.ViewerName = body.text("ViewerName");
        b.ViewerVersion = body.text("ViewerVersion");
        b.ViewerOrAbove = body.integer("ViewerOrAbove");
        b.Height = body.integer("Height");
        b.DividerAfter = body.integer("DividerAfter");
    }
    if (rep.snapshot) return finish(true);

    const int count = MenuHeader.FrameCount;
    doc.FrameCount = count;
    for (auto& f : doc.Frames) f = Picture{};
    for (auto& s : doc.FrameSources) s.clear();
    if (body.stopped()) return finish(true);

    const bool toDoc = options.keepFrames && !options.frameSink;
    std::string readFault, decodeFault;
    bool stopReading = false;
    // Compressed blocks are read into buffers that went round before; only
    // a few blocks are in flight at once.
    const int threads = detail::WorkerThreads(options.threads);
    Spares<ByteBuffer> spareBlocks(static_cast<std::size_t>(2 * threads + 1));
    // Pictures a sink leaves behind are decoded into again, so that a reader
    // that copies each frame elsewhere does not pay for fresh memory each time.
    Spares<PixelBuffer> sparePictures(4);
    std::function<bool(int, ReadItem&)> produce = [&](int, ReadItem& item) {
        if (stopReading) return false;
        item.stream.block = spareBlocks.take();
        if (!readElement(item.info, item.stream, readFault)) {
            FileError = true;
            return false;
        }
        const std::string at = position();
        const bool before = FileError;
        FileError = false;
        item.source = ReadTaggedText();
        if (FileError) {
            item.source.clear();
            readFault = "frame source text at byte " + at + " is damaged";
            stopReading = true;
        }
        FileError = FileError || before;
        if (!options.keepFrames) item.stream.block = {};
        return true;
    };
    std::function<DecodedItem(ReadItem &&)> work = [&](ReadItem&& item) {
        DecodedItem out;
        out.info = std::move(item.info);
        out.source = std::move(item.source);
        if (options.keepFrames && out.info.marker == kEmbeddedFrame)
            out.ok = decodeFrame(item.stream, out.picture,
                                 options.frameSink ? sparePictures.take() : PixelBuffer());
        spareBlocks.give(std::move(item.stream.block));
        return out;
    };
    std::function<bool(int, DecodedItem&&)> deliver = [&](int index, DecodedItem&& item) {
        const int number = index + 1;
        if (!item.ok) {
            FileError = true;
            decodeFault = "frame " + std::to_string(number) + ": its picture data does not inflate to its " +
                          std::to_string(std::uint64_t(item.info.width) * item.info.height * 4) + " bytes";
            return false;
        }
        if (options.keepFrames && item.info.marker == kExternalFrame)
            loadExternal(item.info, item.picture, options.external);
        doc.FrameSources[static_cast<std::size_t>(index)] = std::move(item.source);
        rep.sources.push_back(doc.FrameSources[static_cast<std::size_t>(index)]);
        const bool missing = item.info.missing;
        rep.frames.push_back(std::move(item.info));
        if (options.frameSink && options.keepFrames) {
            options.frameSink(number, std::move(item.picture), missing);
            sparePictures.give(std::move(item.picture.pixels));
        } else if (toDoc)
            doc.Frames[static_cast<std::size_t>(index)] = std::move(item.picture);
        return true;
    };
    detail::RunOrdered<ReadItem, DecodedItem>(count, threads, produce, work, deliver);
    if (!decodeFault.empty())
        rep.fault = decodeFault;
    else if (!readFault.empty())
        rep.fault = readFault;
    if (rep.fault.empty() && MenuStream && MenuStream->remaining() > 0) {
        ReadByte();
        rep.endByteRead = true;
    }
    return finish(true);
}

MenuWriteResult WriteMenu(const TMenuDoc& doc, const std::string& fileName, const std::string& folder,
                          const MenuWriteOptions& options) {
    MenuWriteResult result;
    for (int n = 1; n <= doc.ButtonCount && n <= limits::kMaxButtons; ++n)
        if (IsExitButton(doc.button(n))) result.exitButtonFound = true;

    // Frames omitted are announced as none (-1), so that the file stays
    // readable and an open keeps the frames it has.
    const bool noFrames = options.snapshot || options.omitFrames;
    bool storable = doc.ButtonCount >= 0 && doc.ButtonCount <= limits::kMaxButtons;
    storable = storable && doc.FrameCount >= 0 && doc.FrameCount <= limits::kMaxFrames;
    std::optional<std::string> external;
    if (storable && !noFrames) {
        if (options.allowExternal)
            external = ExternalFrameName(
                fileName, options.externalFolder.empty() ? ProgramFolder : options.externalFolder);
        for (int k = 0; k < doc.FrameCount && !external; ++k)
            storable = storable && pictureStorable(doc.Frames[static_cast<std::size_t>(k)]);
    }
    if (!storable) {
        FileError = true;
        return result;
    }
    if (!OpenMenuStream(fileName, folder, true, options.askOverwrite)) {
        FileError = true;
        return result;
    }

    WriteMenuHeader(doc.ButtonCount, noFrames ? -1 : doc.FrameCount);
    WriteTagged(4, 0, doc.Title);
    WriteTagged(2, doc.AnimateTitle, {});
    WriteTagged(2, doc.ButtonGap, {});
    WriteTagged(2, doc.ImageWidth, {});
    WriteTagged(2, doc.ImageHeight, {});
    WriteTagged(2, doc.LockAspect, {});
    WriteTagged(2, doc.AnimationMode, {});
    WriteTagged(2, doc.FrameDelay, {});
    WriteTagged(2, doc.Position, {});
    WriteTagged(4, 0, doc.ExpiryYear);
    WriteTagged(4, 0, doc.ExpiryMonth);
    WriteTagged(4, 0, doc.ExpiryDay);
    WriteTagged(4, 0, doc.ExpiryMessage);
    for (int n = 1; n <= doc.ButtonCount; ++n) {
        const TMenuButton& b = doc.button(n);
        WriteTagged(4, 0, b.Caption);
        WriteTagged(4, 0, b.Command);
        WriteTagged(4, 0, b.CommandArgs);
        WriteTagged(2, b.MinimiseMenu, {});
        WriteTagged(2, b.ExitMenu, {});
        WriteTagged(2, b.MaximiseWindow, {});
        WriteTagged(2, b.NeedsViewer, {});
        WriteTagged(4, 0, b.ViewerName);
        WriteTagged(4, 0, b.ViewerVersion);
        WriteTagged(2, b.ViewerOrAbove, {});
        WriteTagged(2, b.Height, {});
        WriteTagged(2, b.DividerAfter, {});
    }

    if (!noFrames) {
        auto number = [](int index) { return static_cast<std::uint8_t>(index + 1); };
        if (external) {
            for (int k = 0; k < doc.FrameCount && !MenuStream->failed(); ++k) {
                writeExternalElement(1, number(k), 0, *external);
                WriteTagged(4, 0, doc.FrameSources[static_cast<std::size_t>(k)]);
            }
        } else {
            // Frames are compressed in parallel; the file keeps their order.
            std::function<bool(int, int&)> produce = [](int index, int& item) {
                item = index;
                return true;
            };
            std::function<std::vector<std::uint8_t>(int&&)> work = [&](int&& index) {
                return CompressFrame(doc.Frames[static_cast<std::size_t>(index)].pixels);
            };
            std::function<bool(int, std::vector<std::uint8_t>&&)> deliver =
                [&](int index, std::vector<std::uint8_t>&& block) {
                    const Picture& p = doc.Frames[static_cast<std::size_t>(index)];
                    writeElementHead(1, number(index), 0, kEmbeddedFrame);
                    WriteFrameStream(*MenuStream, p.width, p.height, block);
                    WriteTagged(4, 0, doc.FrameSources[static_cast<std::size_t>(index)]);
                    return !MenuStream->failed();
                };
            detail::RunOrdered<int, std::vector<std::uint8_t>>(
                doc.FrameCount, detail::WorkerThreads(options.threads), produce, work, deliver);
        }
    }
    WriteEndByte();
    result.saved = CloseMenuStream();
    if (!result.saved) FileError = true;
    return result;
}

}  // namespace model
