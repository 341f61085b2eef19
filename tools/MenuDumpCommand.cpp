/*
 * Implements the dump subcommand. DumpCommand parses the options, prepares the PNG folder and
 * checks whether the file carries a package. Applications go through dumpApplication, which reads
 * the package index, picks every member or one named member, and opens each as a bounded stream.
 * Plain menu files go through dumpMenuFile. Both end in dumpMenu, which reads the menu with
 * model::ReadMenu, prints its header, fields, buttons and frames, and passes decoded frames to
 * WriteFramePng, a minimal PNG writer built on zlib.
 */
#include "tools/MenuDumpCommand.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>

#include "model/MenuFields.h"
#include "model/MenuFormat.h"
#include "model/MenuStream.h"
#include "model/Package.h"
#include "model/mdlfilebin.h"
#include "platform/AsciiText.h"
#include "platform/WholeFiles.h"
#include "tools/CommandSupport.h"

namespace lorikeet_tools {

const char* const kDumpUsage = "usage: lorikeet-menu dump [--png FOLDER] (MENU | APP [MEMBER])";

namespace fs = std::filesystem;

namespace {

// A field's value as the dump shows it: numbers as they are, texts quoted.
template <class Record>
std::string shown(const model::MenuField<Record>& field, const Record& record) {
    // Pointer-to-member access picks the number or the text from the record.
    return field.kind == model::FieldKind::Int ? std::to_string(record.*field.number)
                                               : readable(record.*field.text);
}

// PNG stores its integers big-endian.
void appendBe32(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v >> 24);
    out += static_cast<char>(v >> 16);
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v);
}

void appendChunk(std::string& out, const char* type, const std::string& data) {
    // The length counts only the data. The CRC covers the type and the data, but not the length.
    appendBe32(out, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    appendBe32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                     static_cast<uInt>(body.size()))));
}

}  // namespace

bool WriteFramePng(const model::Picture& picture, const std::string& path) {
    // A picture with non-positive dimensions is refused before any buffer is sized.
    if (picture.width <= 0 || picture.height <= 0) return false;
    const std::size_t w = static_cast<std::size_t>(picture.width);
    std::string raw;
    // Each row is one filter byte plus three bytes per pixel, so a 2x1 picture needs 7 bytes.
    raw.reserve((w * 3 + 1) * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        raw += '\0';  // no filter
        for (std::size_t x = 0; x < w; ++x) {
            // Pixels are stored row by row. The low three bytes give red, green and blue, and the
            // top byte is dropped.
            const std::uint32_t p = picture.pixels[static_cast<std::size_t>(y) * w + x];
            raw += static_cast<char>(p >> 16);
            raw += static_cast<char>(p >> 8);
            raw += static_cast<char>(p);
        }
    }
    // compressBound gives the worst case. compress2 at level 6 then writes the real length into
    // size, and resize trims to it.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string data(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(data.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), 6) != Z_OK)
        return false;
    data.resize(size);

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    appendBe32(header, static_cast<std::uint32_t>(picture.width));
    appendBe32(header, static_cast<std::uint32_t>(picture.height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter method, no interlace
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", data);
    appendChunk(png, "IEND", "");
    // replaceFile reports success with an empty string.
    return platform::replaceFile(path, png).empty();
}

namespace {

// Reads the menu at the stream's position and prints it; its frames go to
// `pngFolder` (ending in "/") when one is given. `file` names the menu in
// messages. 0, or 1 after a one-line error.
int dumpMenu(model::MenuFile& stream, const std::string& file, const std::string& firstLine,
             const std::string& pngFolder, std::ostream& out, std::ostream& err) {
    model::TMenuDoc doc;
    model::MenuReadOptions options;
    bool pngFailed = false;
    // Frames are decoded (to check them) and dropped, or written out.
    options.frameSink = [&](int number, model::Picture&& picture, bool) {
        if (pngFolder.empty() || picture.empty()) return;
        char name[32];
        // %03d pads the name to three digits, so frame 7 becomes "frame-007.png".
        std::snprintf(name, sizeof name, "frame-%03d.png", number);
        if (!WriteFramePng(picture, pngFolder + name)) {
            err << "lorikeet-menu: cannot write " << printableName(pngFolder + name) << "\n";
            pngFailed = true;
        }
    };
    const model::MenuReadReport report = model::ReadMenu(stream, doc, options);
    // A menu that is not accepted prints nothing to out; only the error line is written.
    if (!model::MenuAccepted(report)) {
        err << "lorikeet-menu: " << file << " is not a menu file this version reads: " << report.fault
            << "\n";
        return 1;
    }

    const auto& h = report.header;
    out << firstLine << "\n";
    // The magic bytes are printed through readable because they may hold any byte.
    out << "header: magic " << readable(std::string(h.Magic.begin(), h.Magic.end())) << ", kind "
        << int(h.FileKind) << ", version " << int(h.Major) << "." << int(h.Minor) << "." << int(h.Release)
        << ", buttons " << h.ButtonCount << ", frames " << h.FrameCount
        << (report.snapshot ? " (snapshot: no frame blocks)" : "") << "\n";
    // The values below are those read, brought within the editor's ranges;
    // what the file itself claims is told here.
    if (!report.broughtWithin.empty()) {
        out << "claimed beyond the editor's ranges and reduced:";
        for (const auto& claim : report.broughtWithin) out << " " << claim << ";";
        out << "\n";
    }
    for (const auto& field : model::MenuDocFields) {
        out << field.name << ": " << shown(field, doc);
        // Modes and positions also show the editor's text for their value.
        const bool mode = field.number == &model::TMenuDoc::AnimationMode;
        const bool position = field.number == &model::TMenuDoc::Position;
        if (mode || position) {
            const int value = doc.*field.number;
            const int count = mode ? model::kAnimationModeCount : model::kPositionCount;
            // Out-of-range values print their number without a text, so the text tables are never
            // indexed past their end.
            if (value >= 0 && value < count)
                out << " (" << (mode ? model::AnimationModeTexts[value] : model::PositionTexts[value]) << ")";
        }
        out << "\n";
    }
    for (int n = 1; n <= doc.ButtonCount; ++n) {
        const auto& b = doc.button(n);
        out << "button " << n << (model::IsExitButton(b) ? " (exit button)" : "") << ":\n";
        for (const auto& field : model::MenuButtonFields)
            out << "  " << field.name << ": " << shown(field, b) << "\n";
    }
    for (std::size_t k = 0; k < report.frames.size(); ++k) {
        const auto& f = report.frames[k];
        out << "frame " << k + 1 << ": ";
        if (f.marker == model::kExternalFrame) {
            out << "external " << readable(f.externalName) << " (not loaded by this tool)";
        } else {
            // The raw size is computed in 64 bits, so 640 x 480 x 4 gives 1228800 without
            // overflow.
            const std::uint64_t raw = std::uint64_t(f.width) * f.height * 4;
            out << f.width << " x " << f.height << ", embedded, " << f.blockSize << " bytes stored for "
                << raw << " raw";
        }
        out << "; element bytes " << int(f.bytes[0]) << " " << int(f.bytes[1]) << " " << int(f.bytes[2])
            << "\n";
        // There may be fewer sources than frames. A missing source prints as "".
        out << "  source: " << readable(k < report.sources.size() ? report.sources[k] : std::string())
            << "\n";
    }
    // The end-byte line appears only for a full read without a fault.
    if (!report.snapshot && report.fault.empty())
        out << "end byte: " << (report.endByteRead ? "present" : "missing") << "\n";

    // Everything that was read is printed before a fault is reported, so a damaged menu still
    // dumps partially and returns 1.
    if (!report.fault.empty()) {
        err << "lorikeet-menu: " << file << " is damaged: " << report.fault << "\n";
        return 1;
    }
    return pngFailed ? 1 : 0;
}

// A folder for frame files, made when missing; empty when it cannot be.
std::string pngFolderAt(std::string folder, std::ostream& err) {
    std::error_code ec;
    // Errors go into ec instead of throwing. An existing folder passes the is_directory check,
    // while an existing file fails it.
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        err << "lorikeet-menu: cannot create the folder " << printableName(folder) << "\n";
        return {};
    }
    // The trailing slash lets frame names be appended directly.
    if (folder.back() != '/') folder += '/';
    return folder;
}

int dumpMenuFile(const std::string& file, const std::string& pngFolder, std::ostream& out,
                 std::ostream& err) {
    // While the scope lives, message requests made through the services go to ConsoleMessages
    // instead of a box.
    CommandScope scope;
    // Only an ordinary file opens: a folder, pipe or device is refused here.
    const model::OpenedMenuStream opened = model::OpenMenuStream(file, "", false, false);
    if (!opened) {
        err << "lorikeet-menu: cannot open " << printableName(file) << "\n";
        return 1;
    }
    const std::uint64_t size = opened->size();
    const std::string shown = printableName(file);
    return dumpMenu(*opened, shown, "file: " + shown + " (" + std::to_string(size) + " bytes)", pngFolder,
                    out, err);
}

// Every packed menu in package order, or the one named `member` (matched as
// the player matches it). With every menu, each one's frames go to a folder
// of its own under `pngFolder`.
int dumpApplication(const std::string& app, const std::optional<std::string>& member,
                    const std::string& pngFolder, std::ostream& out, std::ostream& err) {
    CommandScope scope;
    const auto package = ReadPackage(app, err);
    if (!package) return 1;
    const auto& members = package->members;
    const std::string shownApp = printableName(app);
    std::vector<std::size_t> chosen;
    // With no member, every menu is chosen. A given but empty name chooses none, which leads to
    // the "no menu named" error.
    if (const std::string key = platform::asciiLower(member.value_or("")); !member) {
        for (std::size_t i = 0; i < members.size(); ++i) chosen.push_back(i);
    } else if (!key.empty()) {
        auto found =
            std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.key == key; });
        // Only the first member whose lower-cased key matches is chosen.
        if (found != members.end()) chosen.push_back(static_cast<std::size_t>(found - members.begin()));
    }
    if (chosen.empty()) {
        if (member)
            err << "lorikeet-menu: " << shownApp << " has no menu named " << readable(*member) << "\n";
        else
            err << "lorikeet-menu: " << shownApp << " has no packed menus\n";
        return 1;
    }
    int status = 0;
    for (std::size_t i : chosen) {
        const PackageMember& m = members[i];
        std::string png = pngFolder;
        // Folders per member are made only when dumping every menu. A name that is not a plain
        // file name uses its 1-based position instead, so the third member may become "member-3".
        if (!png.empty() && !member) {
            png = pngFolderAt(
                png + (model::isPlainFileName(m.name) ? m.name : "member-" + std::to_string(i + 1)), err);
            if (png.empty()) return 1;
        }
        const std::string name = shownApp + " (" + printable(m.name) + ")";
        // The member alone, as the players read it: never what follows it.
        const auto opened = OpenMember(app, m);
        if (!opened) {
            err << "lorikeet-menu: cannot open " << shownApp << "\n";
            return 1;
        }
        // A blank line separates each menu from the one before it.
        if (i != chosen.front()) out << "\n";
        // OR-ing the 0 or 1 results makes status 1 as soon as any menu fails, without stopping the
        // rest.
        status |= dumpMenu(*opened, name,
                           "member " + std::to_string(i + 1) + " of " + std::to_string(members.size()) +
                               ": " + readable(m.name) + " (" + std::to_string(m.size) + " bytes at " +
                               std::to_string(m.offset) + " in " + shownApp + ")",
                           png, out, err);
    }
    // The players line is added only after dumping every member.
    if (!member) out << "\nplayers: " << DescribePlayers(FindDiscPlayers(app)) << "\n";
    return status;
}

}  // namespace

int DumpCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string pngFolder;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // --png takes the next argument, and a later --png overrides an earlier one. A --png given
        // last, or any other dash argument, gives usage.
        if (args[i] == "--png" && i + 1 < args.size()) {
            pngFolder = args[++i];
        } else if (!args[i].empty() && args[i][0] == '-') {
            err << kDumpUsage << "\n";
            return 2;
        } else {
            names.push_back(args[i]);
        }
    }
    // One name is a menu or an application. A second name picks a member and is accepted only for
    // an application.
    if (names.empty() || names.size() > 2) {
        err << kDumpUsage << "\n";
        return 2;
    }
    if (!pngFolder.empty()) {
        pngFolder = pngFolderAt(pngFolder, err);
        if (pngFolder.empty()) return 1;
    }
    // The Linux player of a disc for both desktops dumps the package it reads.
    const std::string file = model::PackageHolder(names[0]);
    std::error_code ec;
    // Only a regular file goes on. A folder or device is refused before anything is opened.
    if (!fs::is_regular_file(file, ec)) {
        err << "lorikeet-menu: cannot open " << printableName(file) << "\n";
        return 1;
    }
    // HasPackage also accepts a damaged package, so the damage is then reported by ReadPackage.
    if (HasPackage(file))
        return dumpApplication(file, names.size() == 2 ? std::optional(names[1]) : std::nullopt, pngFolder,
                               out, err);
    if (names.size() == 2) {
        err << "lorikeet-menu: " << printableName(file)
            << " is not an autorun application: it has no packed menus\n";
        return 1;
    }
    return dumpMenuFile(file, pngFolder, out, err);
}

}  // namespace lorikeet_tools
