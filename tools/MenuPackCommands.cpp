#include "tools/MenuPackCommands.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <ostream>
#include <span>

#include "model/DiscCheck.h"
#include "model/MenuFormat.h"
#include "model/MenuStream.h"
#include "model/Package.h"
#include "model/mdlfilebin.h"
#include "platform/AsciiText.h"
#include "platform/WholeFiles.h"
#include "tools/CommandSupport.h"

namespace lorikeet_tools {

const char* const kPackUsage =
    "usage: lorikeet-menu pack [--player PROGRAM | --windows-player PROGRAM | --linux-player PROGRAM | "
    "--editor CONTAINER]... [--linux-only] [--default MENU] -o APP MENU...";
const char* const kListUsage = "usage: lorikeet-menu list APP";
const char* const kUnpackUsage = "usage: lorikeet-menu unpack APP -o FOLDER [--force]";
const char* const kCheckUsage = "usage: lorikeet-menu check (DISC_FOLDER | APP)";

namespace fs = std::filesystem;

namespace {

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
    auto file = model::MenuFile::openMemory(
        std::span(reinterpret_cast<const std::uint8_t*>(image.data()), image.size()));
    model::PackageIndex index;
    std::string message;
    if (!model::ReadPackageIndex(*file, index, message) && !index.marked) return;
    image.resize(static_cast<std::size_t>(index.PackStart));
}

// Copies a member's bytes to `target` through a file beside it that is put
// in place only when complete; false (and no file) when a read or write fails.
// A link in the member's place is replaced, never written through.
bool writeMember(model::MenuFile& source, const PackageMember& member, const fs::path& target,
                 std::vector<char>& buffer) {
    auto file = model::MenuFile::openWrite(target.string(), nullptr, false);
    if (!file) return false;
    bool ok = member.size >= 0 && source.seek(static_cast<std::uint64_t>(member.offset));
    for (auto left = static_cast<std::uint64_t>(std::max<std::int64_t>(member.size, 0)); ok && left > 0;) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer.size()));
        ok = source.readExact(buffer.data(), count);
        file->write(buffer.data(), count);
        left -= count;
    }
    if (!ok) {
        file->abandon();
        return false;
    }
    return file->commit();
}

// A program file whole; false when it cannot be read or is empty.
bool readProgram(const std::string& path, std::vector<char>& image) {
    image.clear();
    std::FILE* in = platform::openOrdinaryFile(path);
    if (!in) return false;
    char block[1 << 16];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, in)) > 0) image.insert(image.end(), block, block + got);
    const bool ok = !std::ferror(in);
    std::fclose(in);
    return ok && !image.empty();
}

// The players a pack uses: given on the command line, else those the editor
// beside this tool carries, else the build's Windows player beside it.
struct ChosenPlayers {
    std::vector<char> linuxPlayer, windowsPlayer;
};

void defaultPlayers(ChosenPlayers& players) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return;
    const fs::path folder = self.parent_path();
    model::CarriedPlayers carried;
    if (model::ReadCarriedPlayers((folder / model::kEditorFileName).string(), carried)) {
        players.linuxPlayer = std::move(carried.linuxPlayer);
        players.windowsPlayer = std::move(carried.windowsPlayer);
    }
    if (players.windowsPlayer.empty()) {
        std::vector<char> image;
        if (readProgram((folder / "Autorun-Windows.exe").string(), image) &&
            model::KindOfPlayer(image) == model::PlayerKind::Windows)
            players.windowsPlayer = std::move(image);
    }
}

// A menu that cannot be read is still on the disc for the buttons that open
// it; it has no buttons of its own to check.
model::disc::DiscMenu unreadMenu(const std::string& name) {
    model::disc::DiscMenu menu{name, {}};
    menu.menu.ButtonCount = 0;
    return menu;
}

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// After a pack: the buttons of the packed menus whose targets the disc in
// `folder` lacks, as warnings.
void warnOfMissingTargets(const std::vector<model::disc::DiscMenu>& menus, const std::string& folder,
                          std::ostream& err) {
    for (const auto& problem : model::disc::CheckDisc(menus, folder))
        err << "lorikeet-menu: warning: " << printable(model::disc::DiscProblemText(problem)) << "\n";
}

}  // namespace

int PackCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string windowsPlayer, linuxPlayer, editor, defaultMenu, output;
    std::vector<std::string> playerArgs;  // --player: either, told by its header
    bool linuxOnly = false;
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
            ok = value(playerArgs.emplace_back());
        else if (a == "--windows-player")
            ok = value(windowsPlayer);
        else if (a == "--linux-player")
            ok = value(linuxPlayer);
        else if (a == "--linux-only")
            linuxOnly = true;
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
    const bool playersGiven = !playerArgs.empty() || !windowsPlayer.empty() || !linuxPlayer.empty();
    if (output.empty() || menus.empty() || (!editor.empty() && playersGiven) || playerArgs.size() > 2) {
        err << kPackUsage << "\n";
        return 2;
    }

    // The default menu goes first, the others keep their order: the player
    // shows entry 1 at start.
    if (!defaultMenu.empty()) {
        auto first = std::find_if(menus.begin(), menus.end(), [&](const std::string& m) {
            return platform::asciiEqualNoCase(model::PackMemberName(m), model::PackMemberName(defaultMenu));
        });
        if (first == menus.end()) {
            err << "lorikeet-menu: " << printableName(defaultMenu)
                << ": the default menu is not among the menus to pack\n";
            return 1;
        }
        std::iter_swap(menus.begin(), first);
    }
    // The player finds members by name without regard to case, so two members
    // of one name would hide each other.
    for (std::size_t i = 0; i < menus.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (platform::asciiEqualNoCase(model::PackMemberName(menus[i]),
                                           model::PackMemberName(menus[j]))) {
                err << "lorikeet-menu: " << printableName(menus[i]) << ": has the name of "
                    << printableName(menus[j]) << "; the player could not tell them apart\n";
                return 1;
            }
        }
    }
    if (menus.size() > static_cast<std::size_t>(model::limits::kMaxPackMembers)) {
        err << "lorikeet-menu: " << printableName(output)
            << ": an autorun application can hold at most 99 menus; " << menus.size() << " were given\n";
        return 1;
    }

    // As the wizard does: the application's name ends in ".exe".
    if (!platform::asciiEndsWithNoCase(output, ".exe")) output += ".exe";
    const fs::path outPath(output);
    const std::string folder = folderOf(outPath);
    const std::string name = outPath.filename().string();

    std::error_code ec;
    for (const std::string& menu : menus) {
        if (!fs::is_regular_file(menu, ec)) {
            err << "lorikeet-menu: " << printableName(menu) << ": no such menu file\n";
            return 1;
        }
    }

    CommandScope scope(platform::ResYes);
    ChosenPlayers players;
    if (!editor.empty()) {
        model::CarriedPlayers carried;
        if (!model::ReadCarriedPlayers(editor, carried)) {
            err << "lorikeet-menu: " << printableName(editor) << ": no player inside it\n";
            return 1;
        }
        players.linuxPlayer = std::move(carried.linuxPlayer);
        players.windowsPlayer = std::move(carried.windowsPlayer);
    } else if (!playersGiven) {
        defaultPlayers(players);
        if (players.linuxPlayer.empty()) {
            err << "lorikeet-menu: no player given and no Menu Editor beside this tool to take one from\n";
            return 1;
        }
    } else {
        // --player is told apart by its header; anything but a Windows
        // program is taken as the Linux player, as it always was.
        enum Wanted { Either, Windows, Linux };
        std::vector<std::pair<const std::string*, Wanted>> given = {{&windowsPlayer, Windows},
                                                                    {&linuxPlayer, Linux}};
        for (const std::string& path : playerArgs) given.emplace_back(&path, Either);
        for (const auto& [path, wanted] : given) {
            if (path->empty()) continue;
            std::vector<char> image;
            if (!readProgram(*path, image)) {
                err << "lorikeet-menu: " << printableName(*path) << ": cannot read the player program\n";
                return 1;
            }
            const bool isWindows = model::KindOfPlayer(image) == model::PlayerKind::Windows;
            if (wanted == Windows && !isWindows) {
                err << "lorikeet-menu: " << printableName(*path) << ": not a Windows program\n";
                return 1;
            }
            if (wanted == Linux && isWindows) {
                err << "lorikeet-menu: " << printableName(*path)
                    << ": a Windows program, not the Linux player\n";
                return 1;
            }
            std::vector<char>& slot = isWindows ? players.windowsPlayer : players.linuxPlayer;
            if (!slot.empty()) {
                err << kPackUsage << "\n";
                return 2;
            }
            slot = std::move(image);
        }
        if (players.linuxPlayer.empty()) {
            err << "lorikeet-menu: no Linux player given: a disc needs one for Linux desktops\n";
            return 1;
        }
    }
    // A player that already carries a package (an application of an earlier
    // disc) gives its program alone.
    dropPackage(players.linuxPlayer);
    dropPackage(players.windowsPlayer);

    // A menu the player could not show is refused, as the autorun wizard
    // refuses it, before anything is written.
    std::vector<model::disc::DiscMenu> read;
    for (const std::string& menu : menus) {
        model::TMenuDoc doc;
        if (const auto fault = model::ReadMenuFileWhole(menu, doc, true)) {
            err << "lorikeet-menu: " << printableName(menu) << " " << printable(*fault)
                << "; nothing written\n";
            return 1;
        }
        read.push_back({model::PackMemberName(menu), std::move(doc)});
    }
    const bool both = !linuxOnly && !players.windowsPlayer.empty();
    const std::string linuxName = model::LinuxPlayerName(name);
    const std::vector<char>& image = both ? players.windowsPlayer : players.linuxPlayer;
    // Puts the application in place only when every byte was written.
    const model::PackageBuildResult built = model::BuildAutorunFile(menus, image, folder, name);
    // The model's messages, like the paths, may name a hostile file.
    if (!built.ok) {
        err << "lorikeet-menu: " << printableName(folder + name)
            << ": cannot build the application: " << printableName(scope.messages().lastText()) << "\n";
        return 1;
    }
    if (both && !model::WriteLinuxPlayer(folder, linuxName, players.linuxPlayer)) {
        err << "lorikeet-menu: " << printableName(folder + linuxName) << ": "
            << printableName(scope.messages().lastText()) << "\n";
        return 1;
    }
    if (!model::WriteAutorunInf(folder, name, both ? linuxName : name)) {
        err << "lorikeet-menu: " << printableName(folder + name) << ": "
            << printableName(scope.messages().lastText()) << "\n";
        return 1;
    }
    const std::string count = std::to_string(menus.size()) + (menus.size() == 1 ? " menu" : " menus");
    const std::string shownFolder = printableName(folder);
    if (both)
        out << "Wrote " << printableName(folder + name) << " (the Windows player) with " << count << ", "
            << printableName(folder + linuxName) << " (the Linux player), " << shownFolder
            << "Autorun.inf and " << shownFolder << "autorun.sh\n";
    else
        out << "Wrote " << printableName(folder + name) << " with " << count << ", " << shownFolder
            << "Autorun.inf and " << shownFolder << "autorun.sh\n";
    warnOfMissingTargets(read, folder, err);
    return 0;
}

int ListCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-')) {
        err << kListUsage << "\n";
        return 2;
    }
    // The Linux player of a disc for both desktops lists the package it reads.
    const std::string app = model::PackageHolder(args[0]);
    const auto package = ReadPackage(app, err);
    if (!package) return 1;
    const auto count = package->members.size();
    out << printableName(app) << ": player " << package->playerSize << " bytes, " << count
        << (count == 1 ? " menu" : " menus") << "\n";
    out << "players: " << DescribePlayers(FindDiscPlayers(app)) << "\n";
    out << std::setw(10) << "offset"
        << " " << std::setw(10) << "size"
        << "  name\n";
    for (const auto& m : package->members)
        out << std::setw(10) << m.offset << " " << std::setw(10) << m.size << "  " << printable(m.key)
            << "\n";
    return 0;
}

int UnpackCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string app, folder;
    bool force = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a == "-o" || a == "--output") && i + 1 < args.size() && folder.empty()) {
            folder = args[++i];
        } else if (a == "--force") {
            force = true;
        } else if (a.empty() || a[0] == '-' || !app.empty()) {
            err << kUnpackUsage << "\n";
            return 2;
        } else {
            app = a;
        }
    }
    if (app.empty() || folder.empty()) {
        err << kUnpackUsage << "\n";
        return 2;
    }
    // The Linux player of a disc for both desktops unpacks the package it reads.
    app = model::PackageHolder(app);
    const auto package = ReadPackage(app, err);
    if (!package) return 1;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        err << "lorikeet-menu: " << printableName(folder) << ": cannot create the folder\n";
        return 1;
    }
    auto source = model::MenuFile::openRead(app);
    if (!source) {
        err << "lorikeet-menu: " << printableName(app) << ": cannot open the file\n";
        return 1;
    }

    // Each member on its own: one that cannot be written is reported and the
    // others are still written.
    int status = 0;
    std::vector<char> buffer(std::size_t(1) << 20);
    const auto& members = package->members;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const PackageMember& m = members[i];
        auto refuse = [&](const std::string& file, const std::string& why) {
            err << "lorikeet-menu: " << printableName(file) << ": " << why << "\n";
            status = 1;
        };
        const std::string member = "member " + std::to_string(i + 1) + " " + readable(m.name);
        if (!model::isPlainFileName(m.name)) {
            refuse(app, member + " is not a plain file name; not written");
            continue;
        }
        auto same = std::find_if(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(i),
                                 [&](const PackageMember& other) { return other.key == m.key; });
        if (same != members.begin() + static_cast<std::ptrdiff_t>(i)) {
            refuse(app, member + " has the name of member " + std::to_string(same - members.begin() + 1) +
                            "; not written");
            continue;
        }
        const fs::path target = fs::path(folder) / m.name;
        if (fs::symlink_status(target, ec).type() != fs::file_type::not_found && !force) {
            refuse(target.string(), "exists; kept (--force replaces it)");
            continue;
        }
        if (!writeMember(*source, m, target, buffer)) {
            refuse(target.string(), "cannot write it");
            continue;
        }
        out << printableName(target.string()) << " (" << m.size << " bytes)\n";
    }
    return status;
}

int CheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        err << kCheckUsage << "\n";
        return 2;
    }
    const std::string& given = args[0];
    std::error_code ec;
    std::string app, discFolder;
    if (fs::is_directory(given, ec)) {
        discFolder = given;
        app = model::disc::DiscApplication(given);
        if (app.empty()) {
            err << "lorikeet-menu: " << printableName(given)
                << ": no autorun application: no Autorun.inf names one and there is no Autorun.exe\n";
            return 2;
        }
    } else {
        app = given;
        discFolder = folderOf(fs::path(given));
    }
    // The Linux player of a disc for both desktops reads the package beside it.
    app = model::PackageHolder(app);
    CommandScope scope;
    const auto package = ReadPackage(app, err);
    if (!package) return 2;
    std::vector<model::disc::DiscMenu> menus;
    std::size_t unread = 0;
    const std::string shownApp = printableName(app);
    for (const PackageMember& m : package->members) {
        model::TMenuDoc doc;
        // Each member on a stream of its own: damage stays with the file.
        auto source = OpenMember(app, m);
        std::optional<std::string> fault = "cannot be read";
        if (source) fault = model::ReadMenuWhole(*source, doc, false);
        if (fault) {
            err << "lorikeet-menu: " << shownApp << " (" << printable(m.name) << ") " << printable(*fault)
                << "\n";
            menus.push_back(unreadMenu(m.name));
            ++unread;
        } else {
            menus.push_back({m.name, std::move(doc)});
        }
    }

    int looked = 0;
    const auto problems = model::disc::CheckDisc(menus, discFolder, &looked);
    for (const auto& problem : problems) out << printable(model::disc::DiscProblemText(problem)) << "\n";
    out << shownApp << ": " << counted(menus.size(), "menu", "menus") << ", "
        << counted(static_cast<std::size_t>(looked), "target", "targets") << " looked for, "
        << (problems.empty() ? std::string("all on the disc")
                             : std::to_string(problems.size()) + " not on the disc");
    if (unread > 0) out << "; " << counted(unread, "menu", "menus") << " could not be read";
    out << "\n";
    if (unread > 0) return 2;
    return problems.empty() ? 0 : 1;
}

}  // namespace lorikeet_tools
