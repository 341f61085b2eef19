#include "tools/MenuPackCommands.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <ostream>

#include "model/MenuStream.h"
#include "model/Package.h"
#include "model/mdlfilebin.h"
#include "platform/Services.h"

namespace lorikeet_tools {

const char* const kPackUsage =
    "usage: lorikeet-menu pack (--player PROGRAM | --editor CONTAINER) [--default MENU] -o APP MENU...";
const char* const kListUsage = "usage: lorikeet-menu list APP";

namespace fs = std::filesystem;

namespace {

// Message boxes on a terminal: the text on `err`, lines broken where the box
// would break them. Questions get the answer the command line already gave.
class ConsoleMessages final : public platform::MessageBoxes {
public:
    ConsoleMessages(std::ostream& err, int answer) : m_err(err), m_answer(answer) {}
    int show(const platform::MessageRequest& request) override {
        if (request.kind == platform::MsgConfirmation) return m_answer;
        std::string text = request.text;
        for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;) text.erase(at, 1);
        std::replace(text.begin(), text.end(), '\r', '\n');
        m_err << text << "\n";
        return platform::ResOK;
    }

private:
    std::ostream& m_err;
    int m_answer;
};

// Runs with console messages and a given program folder and title, putting
// the module's values back afterwards.
class CommandScope {
public:
    CommandScope(std::ostream& err, int answer, const std::string& title)
        : m_messages(err, answer), m_services(servicesWith(m_messages)) {
        m_folder = model::ProgramFolder;
        m_title = model::AppTitle;
        model::AppTitle = title;
        model::FileError = false;
    }
    ~CommandScope() {
        model::CloseMenuStream();
        model::ProgramFolder = m_folder;
        model::AppTitle = m_title;
    }

private:
    static platform::Services servicesWith(ConsoleMessages& messages) {
        platform::Services set = platform::services();
        set.messages = &messages;
        return set;
    }
    ConsoleMessages m_messages;
    platform::ScopedServices m_services;
    std::string m_folder, m_title;
};

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool endsWithExe(const std::string& name) {
    return name.size() >= 4 && lower(name.substr(name.size() - 4)) == ".exe";
}

// The folder part of a path, ending in "/" ("" gives "./").
std::string folderOf(const fs::path& path) {
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = fs::path(".");
    return (folder / "").string();
}

// A program that already carries a package (an autorun application named as
// the player) gives its player image alone, so packing again replaces the
// package instead of stacking a second one behind it.
void dropPackage(std::vector<char>& image) {
    if (image.size() < 8) return;
    const auto* tail = reinterpret_cast<const unsigned char*>(image.data() + image.size() - 4);
    const std::uint64_t start = (std::uint64_t(tail[0]) | std::uint64_t(tail[1]) << 8 |
                                 std::uint64_t(tail[2]) << 16 | std::uint64_t(tail[3]) << 24);
    if (start < 2 || start - 1 > image.size() - 8) return;
    if (std::memcmp(image.data() + start - 1, "FPAK", 4) == 0) image.resize(start - 1);
}

}  // namespace

int PackCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string player, editor, defaultMenu, output;
    std::vector<std::string> menus;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        bool ok = true;
        if (a == "--player")
            ok = value(player);
        else if (a == "--editor")
            ok = value(editor);
        else if (a == "--default")
            ok = value(defaultMenu);
        else if (a == "-o" || a == "--output")
            ok = value(output);
        else if (a.size() > 1 && a[0] == '-')
            ok = false;
        else
            menus.push_back(a);
        if (!ok) {
            err << kPackUsage << "\n";
            return 2;
        }
    }
    if (output.empty() || menus.empty() || player.empty() == editor.empty()) {
        err << kPackUsage << "\n";
        return 2;
    }

    // The default menu goes first, the others keep their order: the player
    // shows entry 1 at start.
    if (!defaultMenu.empty()) {
        auto first = std::find_if(menus.begin(), menus.end(), [&](const std::string& m) {
            return lower(model::PackMemberName(m)) == lower(model::PackMemberName(defaultMenu));
        });
        if (first == menus.end()) {
            err << "The default menu " << defaultMenu << " is not among the menus to pack.\n";
            return 1;
        }
        std::iter_swap(menus.begin(), first);
    }
    // The player finds members by name without regard to case, so two members
    // of one name would hide each other.
    for (std::size_t i = 0; i < menus.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (lower(model::PackMemberName(menus[i])) == lower(model::PackMemberName(menus[j]))) {
                err << "Two menus are named " << model::PackMemberName(menus[i]) << ": " << menus[j]
                    << " and " << menus[i] << ".\n";
                return 1;
            }
        }
    }
    if (menus.size() > static_cast<std::size_t>(model::limits::kMaxPackMembers)) {
        err << "An autorun application can hold at most 99 menus; " << menus.size() << " were given.\n";
        return 1;
    }

    // As the wizard does: the application's name ends in ".exe".
    if (!endsWithExe(output)) output += ".exe";
    const fs::path outPath(output);
    const std::string folder = folderOf(outPath);
    const std::string name = outPath.filename().string();

    CommandScope scope(err, platform::ResYes, "Lorikeet-menu");
    std::vector<char> image;
    if (!editor.empty()) {
        if (!model::ReadContainedPlayer(editor, image)) return 1;
    } else {
        std::ifstream in(player, std::ios::binary);
        if (in) image.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in || image.empty()) {
            err << "Could not read the player program " << player << ".\n";
            return 1;
        }
        dropPackage(image);
    }
    model::PackFiles.fill({});
    for (std::size_t i = 0; i < menus.size(); ++i) model::PackFiles[i] = menus[i];
    model::BuildAutorunFileFrom(folder, name, image);
    model::PackFiles.fill({});
    // Puts the application in place only when every byte was written.
    const bool closed = model::CloseMenuStream();
    if (model::FileError || !closed) {
        err << "Error, application compile failed\n";
        return 1;
    }
    if (!model::WriteAutorunInf(folder, name)) return 1;
    out << "Wrote " << folder + name << " with " << menus.size() << (menus.size() == 1 ? " menu" : " menus")
        << ", " << folder << "Autorun.inf and " << folder << "autorun.sh\n";
    return 0;
}

int ListCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-')) {
        err << kListUsage << "\n";
        return 2;
    }
    const fs::path app(args[0]);
    std::error_code ec;
    if (!fs::is_regular_file(app, ec)) {
        err << "Could not open " << args[0] << ".\n";
        return 1;
    }
    CommandScope scope(err, platform::ResNo, "Lorikeet-menu");
    model::ProgramFolder = folderOf(app);
    model::ReadPackageIndex(app.filename().string());
    if (model::FileError) return 1;

    const std::int64_t tail = static_cast<std::int64_t>(fs::file_size(app, ec)) - 4;
    std::vector<std::int64_t> starts;
    int count = 0;
    while (count < model::limits::kMaxPackageMembers &&
           !model::PackNames[static_cast<std::size_t>(count)].empty())
        starts.push_back(model::PackOffsets[static_cast<std::size_t>(count++)]);
    std::sort(starts.begin(), starts.end());
    // No sizes are stored: a member ends where the next one starts.
    auto sizeOf = [&](std::int64_t offset) {
        auto next = std::upper_bound(starts.begin(), starts.end(), offset);
        return (next == starts.end() ? tail : *next) - offset;
    };
    out << args[0] << ": player " << model::PackStart << " bytes, " << count
        << (count == 1 ? " menu" : " menus") << "\n";
    out << std::setw(10) << "offset"
        << " " << std::setw(10) << "size"
        << "  name\n";
    for (int i = 0; i < count; ++i) {
        const std::int64_t offset = model::PackOffsets[static_cast<std::size_t>(i)];
        out << std::setw(10) << offset << " " << std::setw(10) << sizeOf(offset) << "  "
            << model::PackNames[static_cast<std::size_t>(i)] << "\n";
    }
    return 0;
}

}  // namespace lorikeet_tools
