#include "tools/MenuDumpCommand.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "model/AnsiText.h"
#include "model/MenuFields.h"
#include "model/MenuFormat.h"
#include "model/MenuStream.h"
#include "model/mdlfilebin.h"
#include "platform/Services.h"

namespace lorikeet_tools {

const char* const kDumpUsage = "usage: lorikeet-menu dump [--png FOLDER] FILE";

namespace fs = std::filesystem;

namespace {

// Message boxes on a terminal: the text on `err`; a reader asks nothing.
class ConsoleMessages final : public platform::MessageBoxes {
public:
    explicit ConsoleMessages(std::ostream& err) : m_err(err) {}
    int show(const platform::MessageRequest& request) override {
        std::string text = request.text;
        std::replace(text.begin(), text.end(), '\r', '\n');
        m_err << text << "\n";
        return request.kind == platform::MsgConfirmation ? platform::ResNo : platform::ResOK;
    }

private:
    std::ostream& m_err;
};

// A menu text as readable UTF-8 in quotes, control characters escaped.
std::string readable(const std::string& stored) {
    const std::string text = model::AnsiToUtf8(stored);
    std::string q = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '\r':
                q += "\\r";
                break;
            case '\n':
                q += "\\n";
                break;
            case '\t':
                q += "\\t";
                break;
            case '"':
                q += "\\\"";
                break;
            case '\\':
                q += "\\\\";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02X", c);
                    q += hex;
                } else {
                    q += static_cast<char>(c);
                }
        }
    }
    return q + "\"";
}

// A field's value as the dump shows it: numbers as they are, texts quoted.
template <class Record>
std::string shown(const model::MenuField<Record>& field, const Record& record) {
    return field.kind == model::FieldKind::Int ? std::to_string(record.*field.number)
                                               : readable(record.*field.text);
}

void appendBe32(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v >> 24);
    out += static_cast<char>(v >> 16);
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v);
}

void appendChunk(std::string& out, const char* type, const std::string& data) {
    appendBe32(out, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    appendBe32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                     static_cast<uInt>(body.size()))));
}

}  // namespace

bool WriteFramePng(const model::Picture& picture, const std::string& path) {
    if (picture.width <= 0 || picture.height <= 0) return false;
    const std::size_t w = static_cast<std::size_t>(picture.width);
    std::string raw;
    raw.reserve((w * 3 + 1) * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        raw += '\0';  // no filter
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t p = picture.pixels[static_cast<std::size_t>(y) * w + x];
            raw += static_cast<char>(p >> 16);
            raw += static_cast<char>(p >> 8);
            raw += static_cast<char>(p);
        }
    }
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
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(png.data(), static_cast<std::streamsize>(png.size()));
    file.close();
    return static_cast<bool>(file);
}

int DumpCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string pngFolder, file;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--png" && i + 1 < args.size()) {
            pngFolder = args[++i];
        } else if (!args[i].empty() && args[i][0] == '-') {
            err << kDumpUsage << "\n";
            return 2;
        } else if (file.empty()) {
            file = args[i];
        } else {
            err << kDumpUsage << "\n";
            return 2;
        }
    }
    if (file.empty()) {
        err << kDumpUsage << "\n";
        return 2;
    }
    if (!pngFolder.empty()) {
        std::error_code ec;
        fs::create_directories(pngFolder, ec);
        if (!fs::is_directory(pngFolder, ec)) {
            err << "lorikeet-menu: cannot create the folder " << pngFolder << "\n";
            return 1;
        }
        if (pngFolder.back() != '/') pngFolder += '/';
    }

    ConsoleMessages messages(err);
    platform::Services set = platform::services();
    set.messages = &messages;
    platform::ScopedServices scope(set);
    const std::string title = model::AppTitle;
    model::AppTitle = "Lorikeet-menu";
    model::FileError = false;

    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || !model::OpenMenuStream(file, "", false, false)) {
        model::AppTitle = title;
        err << "lorikeet-menu: cannot open " << file << "\n";
        return 1;
    }
    const std::uint64_t size = model::MenuStream->size();

    model::TMenuDoc doc;
    model::MenuReadReport report;
    model::MenuReadOptions options;
    bool pngFailed = false;
    // Frames are decoded (to check them) and dropped, or written out.
    options.frameSink = [&](int number, model::Picture&& picture, bool) {
        if (pngFolder.empty() || picture.empty()) return;
        char name[32];
        std::snprintf(name, sizeof name, "frame-%03d.png", number);
        if (!WriteFramePng(picture, pngFolder + name)) {
            err << "lorikeet-menu: cannot write " << pngFolder << name << "\n";
            pngFailed = true;
        }
    };
    const bool accepted = model::ReadMenu(doc, options, &report);
    model::CloseMenuStream();
    model::AppTitle = title;
    if (!accepted) {
        err << "lorikeet-menu: " << file << " is not a menu file this version reads: " << report.fault
            << "\n";
        return 1;
    }

    const auto& h = model::MenuHeader;
    out << "file: " << file << " (" << size << " bytes)\n";
    out << "header: magic " << readable(std::string(h.Magic.begin(), h.Magic.end())) << ", kind "
        << int(h.FileKind) << ", version " << int(h.Major) << "." << int(h.Minor) << "." << int(h.Release)
        << ", buttons " << h.ButtonCount << ", frames " << h.FrameCount
        << (report.snapshot ? " (snapshot: no frame blocks)" : "") << "\n";
    for (const auto& field : model::MenuDocFields) {
        out << field.name << ": " << shown(field, doc);
        // Modes and positions also show the editor's text for their value.
        const bool mode = field.number == &model::TMenuDoc::AnimationMode;
        const bool position = field.number == &model::TMenuDoc::Position;
        if (mode || position) {
            const int value = doc.*field.number;
            const int count = mode ? model::kAnimationModeCount : model::kPositionCount;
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
            const std::uint64_t raw = std::uint64_t(f.width) * f.height * 4;
            out << f.width << " x " << f.height << ", embedded, " << f.blockSize << " bytes stored for "
                << raw << " raw";
        }
        out << "; element bytes " << int(f.bytes[0]) << " " << int(f.bytes[1]) << " " << int(f.bytes[2])
            << "\n";
        out << "  source: " << readable(k < report.sources.size() ? report.sources[k] : std::string())
            << "\n";
    }
    if (!report.snapshot && report.fault.empty())
        out << "end byte: " << (report.endByteRead ? "present" : "missing") << "\n";

    if (!report.fault.empty()) {
        err << "lorikeet-menu: " << file << " is damaged: " << report.fault << "\n";
        return 1;
    }
    return pngFailed ? 1 : 0;
}

}  // namespace lorikeet_tools
