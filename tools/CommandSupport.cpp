/*
 * Supports the lorikeet-menu subcommands with a message sink that records box texts instead of
 * showing them, and a scope that installs that sink and a tool title and restores the previous
 * program values afterwards. It also escapes menu texts and file names for a terminal. ReadPackage
 * turns an autorun application's package index into members, and OpenMember bounds a stream to one
 * of them. FindDiscPlayers and DescribePlayers name the Windows and Linux players that go with a
 * package.
 */
#include "tools/CommandSupport.h"

#include <cstdio>
#include <ostream>
#include <utility>

#include "model/AnsiText.h"
#include "model/MenuBehaviour.h"
#include "model/MenuStream.h"
#include "model/Package.h"
#include "model/mdlfilebin.h"

namespace lorikeet_tools {

// Every text is kept. Only a confirmation gets the answer preset in the constructor; any other
// kind reports OK.
int ConsoleMessages::show(const platform::MessageRequest& request) {
    m_last = request.text;
    return request.kind == platform::MsgConfirmation ? m_answer : platform::ResOK;
}

// Each CR or LF becomes one space. A break that follows a space, or comes before any text, is
// dropped, and trailing spaces are trimmed. For example, "Cannot read\r\n\r\nfile " gives "Cannot
// read file".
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
// The current services are copied with only the message sink replaced, so every other service
// stays as installed.
platform::Services servicesWith(ConsoleMessages& messages) {
    platform::Services set = platform::services();
    set.messages = &messages;
    return set;
}
}  // namespace

// Member order matters here. m_messages is declared before m_services, so it exists before its
// address goes into the services set. The program values are saved in m_values before AppTitle is
// changed.
CommandScope::CommandScope(int answer)
    : m_messages(answer), m_services(servicesWith(m_messages)), m_values(model::Program()) {
    model::ProgramValues values = m_values;
    values.AppTitle = "Lorikeet-menu";
    model::SetProgramValues(std::move(values));
}

// This body runs before the members are destroyed, so the saved values come back while the console
// services are still installed.
CommandScope::~CommandScope() {
    model::SetProgramValues(m_values);
}

namespace {

// The length of the UTF-8 sequence at `i`, 0 when it is none.
std::size_t sequenceAt(const std::string& text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length. 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives 3 and
    // 11110xxx gives 4. A continuation byte or 0xF8 and above gives 0. For example, 0xE2 >> 4 is
    // 14, so the sequence is 3 bytes long. The whole candidate sequence is then validated.
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    return n > 0 && model::IsValidUtf8(text.substr(i, n)) ? n : 0;
}

// UTF-8 with every control character escaped, C1 ones included (a terminal
// may obey U+009B as it obeys ESC [), and any byte that is no UTF-8; quotes
// and backslashes too when `quoting`.
std::string escaped(const std::string& text, bool quoting) {
    std::string q;
    // "\x1B" for a byte, "\u009B" for a C1 character.
    auto hex = [&](unsigned value, bool character) {
        char code[8];
        std::snprintf(code, sizeof code, character ? "\\u%04X" : "\\x%02X", value);
        q += code;
    };
    // Each step consumes either one undecodable byte, shown as \xNN, or one whole valid sequence.
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t n = sequenceAt(text, i);
        if (n == 0) {
            hex(c, false);
            ++i;
            continue;
        }
        if (n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            hex(static_cast<unsigned char>(text[i + 1]), true);
        } else if (n > 1) {
            q.append(text, i, n);
        } else if (c == '\r') {
            q += "\\r";
        } else if (c == '\n') {
            q += "\\n";
        } else if (c == '\t') {
            q += "\\t";
        } else if (quoting && (c == '"' || c == '\\')) {
            q += '\\';
            q += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            hex(c, false);
        } else {
            q += static_cast<char>(c);
        }
        i += n;
    }
    return q;
}

}  // namespace

std::string readable(const std::string& stored) {
    // Stored menu text is converted from ANSI before escaping. printableName skips that
    // conversion, so its stray bytes show as \x escapes.
    return "\"" + escaped(model::AnsiToUtf8(stored), true) + "\"";
}

std::string printable(const std::string& stored) {
    return escaped(model::AnsiToUtf8(stored), false);
}

std::string printableName(const std::string& name) {
    return escaped(name, false);
}

DiscPlayers FindDiscPlayers(const std::string& path) {
    DiscPlayers players;
    // PackageHolder maps the given path to the file that actually holds the package.
    const std::string holder = model::PackageHolder(path);
    const std::size_t slash = holder.rfind('/');
    // With no slash the folder is "./". Otherwise it keeps its trailing slash, so
    // "disc/Autorun.exe" gives "disc/" and "Autorun.exe".
    const std::string folder = slash == std::string::npos ? std::string("./") : holder.substr(0, slash + 1);
    players.packageFile = slash == std::string::npos ? holder : holder.substr(slash + 1);
    char header[4] = {};
    // A file that cannot be opened, or is too short, leaves the header zeroed when KindOfPlayer
    // reads it.
    if (auto file = model::MenuFile::openRead(holder)) file->readExact(header, sizeof header);
    if (model::KindOfPlayer(header) != model::PlayerKind::Windows) {
        players.linuxPlayer = players.packageFile;
        return players;
    }
    players.windowsPlayer = players.packageFile;
    // When no Linux player is found, the expected name is still reported, flagged as missing. When
    // one is found, only its last path component is kept.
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
    const std::string linuxPlayer = printableName(players.linuxPlayer);
    const std::string windowsPlayer = printableName(players.windowsPlayer);
    // An empty Windows name means the application is the Linux player alone.
    if (windowsPlayer.empty()) return "Linux (" + linuxPlayer + ")";
    if (players.linuxMissing)
        return "Windows (" + windowsPlayer + "); no Linux player " + linuxPlayer + " beside it";
    return "Windows (" + windowsPlayer + "), Linux (" + linuxPlayer + ")";
}

bool HasPackage(const std::string& path) {
    auto file = model::MenuFile::openRead(path);
    model::PackageIndex index;
    std::string message;
    // A marked index counts as a package even when reading it fails, so a damaged package is still
    // recognised.
    return file && (model::ReadPackageIndex(*file, index, message) || index.marked);
}

std::optional<PackageContents> ReadPackage(const std::string& path, std::ostream& err) {
    auto refuse = [&](const std::string& reason) {
        err << "lorikeet-menu: " << printableName(path) << ": " << reason << "\n";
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
    // Members start past the index, so an unused entry is the one at 0.
    for (std::size_t i = 0; i < index.PackOffsets.size() && index.PackOffsets[i] > 0; ++i)
        contents.members.push_back({index.storedNames[i], index.PackNames[i], index.PackOffsets[i],
                                    index.PackEnds[i] - index.PackOffsets[i]});
    return contents;
}

std::unique_ptr<model::MenuFile> OpenMember(const std::string& app, const PackageMember& member) {
    auto file = model::MenuFile::openRead(app);
    if (!file || !file->seek(static_cast<std::uint64_t>(member.offset))) return nullptr;
    // The stream ends at the member's last byte, so reads never run into the next member.
    file->endAt(static_cast<std::uint64_t>(member.offset + member.size));
    return file;
}

}  // namespace lorikeet_tools
