#include "tools/CommandSupport.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <utility>

#include "model/AnsiText.h"
#include "model/MenuBehaviour.h"
#include "model/MenuStream.h"
#include "model/Package.h"
#include "model/mdlfilebin.h"

namespace lorikeet_tools {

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
    : m_messages(answer), m_services(servicesWith(m_messages)), m_values(model::Program()) {
    model::ProgramValues values = m_values;
    values.AppTitle = "Lorikeet-menu";
    model::SetProgramValues(std::move(values));
}

CommandScope::~CommandScope() {
    model::SetProgramValues(m_values);
}

namespace {

std::string escaped(const std::string& stored, bool quoting) {
    const std::string text = model::AnsiToUtf8(stored);
    std::string q;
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
                q += quoting ? "\\\"" : "\"";
                break;
            case '\\':
                q += quoting ? "\\\\" : "\\";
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
    return q;
}

}  // namespace

std::string readable(const std::string& stored) {
    return "\"" + escaped(stored, true) + "\"";
}

std::string printable(const std::string& stored) {
    return escaped(stored, false);
}

DiscPlayers FindDiscPlayers(const std::string& path) {
    DiscPlayers players;
    const std::string holder = model::PackageHolder(path);
    const std::size_t slash = holder.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string("./") : holder.substr(0, slash + 1);
    players.packageFile = slash == std::string::npos ? holder : holder.substr(slash + 1);
    char header[4] = {};
    if (auto file = model::MenuFile::openRead(holder)) file->readExact(header, sizeof header);
    if (model::KindOfPlayer(header) != model::PlayerKind::Windows) {
        players.linuxPlayer = players.packageFile;
        return players;
    }
    players.windowsPlayer = players.packageFile;
    const std::string beside = model::findInFolder(folder, model::LinuxPlayerName(players.packageFile));
    if (beside.empty()) {
        players.linuxMissing = true;
        players.linuxPlayer = model::LinuxPlayerName(players.packageFile);
    } else {
        players.linuxPlayer = beside.substr(beside.rfind('/') + 1);
    }
    return players;
}

std::string DescribePlayers(const DiscPlayers& players) {
    if (players.windowsPlayer.empty()) return "Linux (" + players.linuxPlayer + ")";
    if (players.linuxMissing)
        return "Windows (" + players.windowsPlayer + "); no Linux player " + players.linuxPlayer +
               " beside it";
    return "Windows (" + players.windowsPlayer + "), Linux (" + players.linuxPlayer + ")";
}

bool HasPackage(const std::string& path) {
    auto file = model::MenuFile::openRead(path);
    model::PackageIndex index;
    std::string message;
    return file && (model::ReadPackageIndex(*file, index, message) || index.marked);
}

std::optional<PackageContents> ReadPackage(const std::string& path, std::ostream& err) {
    auto refuse = [&](const std::string& reason) {
        err << "lorikeet-menu: " << path << ": " << reason << "\n";
        return std::nullopt;
    };
    // Only an ordinary file opens: a folder, pipe or device is refused here.
    auto file = model::MenuFile::openRead(path);
    if (!file) return refuse("cannot open the file");
    model::PackageIndex index;
    std::string reason;
    if (!model::ReadPackageIndex(*file, index, reason))
        return refuse(index.marked ? reason
                                   : "not an autorun application: no package of menus follows the player");

    PackageContents contents;
    contents.playerSize = index.PackStart;
    const std::int64_t tail = static_cast<std::int64_t>(file->size()) - 4;
    std::vector<std::int64_t> starts;
    // Members start past the index, so an unused entry is the one at 0.
    for (std::size_t i = 0; i < index.PackOffsets.size() && index.PackOffsets[i] > 0; ++i) {
        contents.members.push_back({index.storedNames[i], index.PackNames[i], index.PackOffsets[i], 0});
        starts.push_back(index.PackOffsets[i]);
    }
    std::sort(starts.begin(), starts.end());
    // No sizes are stored: a member ends where the next one starts.
    for (auto& member : contents.members) {
        auto next = std::upper_bound(starts.begin(), starts.end(), member.offset);
        member.size = (next == starts.end() ? tail : *next) - member.offset;
    }
    return contents;
}

}  // namespace lorikeet_tools
