#include "tools/CommandSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "model/AnsiText.h"
#include "model/MenuStream.h"
#include "model/Package.h"
#include "model/mdlfilebin.h"
#include "platform/ByteOrder.h"

namespace lorikeet_tools {

namespace fs = std::filesystem;

int ConsoleMessages::show(const platform::MessageRequest& request) {
    m_last = request.text;
    return request.kind == platform::MsgConfirmation ? m_answer : platform::ResOK;
}

std::string ConsoleMessages::lastText() const {
    std::string line;
    for (char c : m_last) {
        const bool brk = c == '\r' || c == '\n';
        if (brk && (line.empty() || line.back() == ' ')) continue;
        line += brk ? ' ' : c;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

namespace {
platform::Services servicesWith(ConsoleMessages& messages) {
    platform::Services set = platform::services();
    set.messages = &messages;
    return set;
}
}  // namespace

CommandScope::CommandScope(int answer)
    : m_messages(answer),
      m_services(servicesWith(m_messages)),
      m_folder(model::ProgramFolder),
      m_title(model::AppTitle) {
    model::AppTitle = "Lorikeet-menu";
    model::FileError = false;
}

CommandScope::~CommandScope() {
    model::CloseMenuStream();
    model::ProgramFolder = m_folder;
    model::AppTitle = m_title;
}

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

std::optional<std::uint64_t> FindPackage(
    std::uint64_t size, const std::function<bool(std::uint64_t at, char* out, std::size_t count)>& readAt) {
    unsigned char tail[4];
    if (size < 8 || !readAt(size - 4, reinterpret_cast<char*>(tail), 4)) return std::nullopt;
    const std::uint64_t start = platform::readLe32(tail);
    // The tail holds the player's size + 1, and a player is never empty.
    if (start < 2 || start - 1 > size - 8) return std::nullopt;
    char magic[4];
    if (!readAt(start - 1, magic, 4) || std::memcmp(magic, "FPAK", 4) != 0) return std::nullopt;
    return start - 1;
}

bool HasPackage(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size <= 0) return false;
    return FindPackage(static_cast<std::uint64_t>(size),
                       [&](std::uint64_t at, char* out, std::size_t count) {
                           in.seekg(static_cast<std::streamoff>(at));
                           return static_cast<bool>(in.read(out, static_cast<std::streamsize>(count)));
                       })
        .has_value();
}

std::optional<PackageContents> ReadPackage(const std::string& path, const CommandScope& scope,
                                           std::ostream& err) {
    auto refuse = [&](const std::string& reason) {
        err << "lorikeet-menu: " << path << ": " << reason << "\n";
        return std::nullopt;
    };
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return refuse("cannot open the file");
    if (!HasPackage(path))
        return refuse("not an autorun application: no package of menus follows the player");
    const fs::path app(path);
    fs::path folder = app.parent_path();
    if (folder.empty()) folder = ".";
    model::ProgramFolder = (folder / "").string();
    model::ReadPackageIndex(app.filename().string());
    if (model::FileError) {
        const std::string reason = scope.messages().lastText();
        return refuse(reason.empty() ? "the package cannot be read" : reason);
    }

    PackageContents contents;
    contents.playerSize = model::PackStart;
    const std::int64_t tail = static_cast<std::int64_t>(fs::file_size(app, ec)) - 4;
    std::vector<std::int64_t> starts;
    // Members start past the index, so an unused entry is the one at 0.
    for (std::size_t i = 0; i < model::PackOffsets.size() && model::PackOffsets[i] > 0; ++i) {
        contents.members.push_back(
            {model::PackStoredNames[i], model::PackNames[i], model::PackOffsets[i], 0});
        starts.push_back(model::PackOffsets[i]);
    }
    std::sort(starts.begin(), starts.end());
    // No sizes are stored: a member ends where the next one starts.
    for (auto& member : contents.members) {
        auto next = std::upper_bound(starts.begin(), starts.end(), member.offset);
        member.size = (next == starts.end() ? tail : *next) - member.offset;
    }
    return contents;
}

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c < 0x20 || c == 0x7f || c == '/' || c == '\\';
    });
}

}  // namespace lorikeet_tools
