/*
 * Checks that the commands of a disc's menu buttons lead somewhere, looking the way the player
 * does. A sub-menu command must name one of the menus as a package member, and a file command is
 * resolved from the disc's root as the player's folder. CheckDisc collects every button whose
 * target is missing, MenuOpenedByNoOther picks the one menu nothing opens, and the Autorun helpers
 * find the program the disc starts.
 */
#include "model/DiscCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "model/DiscPaths.h"
#include "model/MenuBehaviour.h"
#include "model/MenuFormat.h"
#include "model/Package.h"
#include "platform/AsciiText.h"
#include "platform/FilePaths.h"
#include "platform/WholeFiles.h"

namespace model::disc {

namespace {

// The folder as an absolute path without a final "/", the disc's root.
std::string rootOf(const std::string& folder) {
    // If absolute() fails, the folder is kept as given. Trailing slashes are dropped, but a lone
    // "/" stays.
    std::error_code ec;
    std::string root = platform::utf8Path(std::filesystem::absolute(platform::fsPath(folder), ec));
    if (ec) root = folder;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root;
}

// A menu's name as the player looks it up in the package index.
std::string memberKey(const std::string& name) {
    return PackageEntryName(PackMemberName(name));
}

bool isPacked(const std::string& subMenu, const std::vector<std::string>& packedMenus) {
    // The player lower-cases the command and compares it with the index's
    // names as they are; an empty name names no member.
    const std::string wanted = platform::asciiLower(subMenu);
    return !wanted.empty() && std::any_of(packedMenus.begin(), packedMenus.end(),
                                          [&](const std::string& m) { return memberKey(m) == wanted; });
}

}  // namespace

// Commands that are neither sub-menus nor file paths come back with their status untouched, which
// CheckDisc skips. A file path that is not local after rewriting is not looked for either.
DiscTarget FindOnDisc(const std::string& command, const std::string& discFolder,
                      const std::vector<std::string>& packedMenus) {
    DiscTarget target;
    target.kind = ClassifyCommand(command);
    if (target.kind == CommandKind::SubMenu) {
        target.lookedFor = command;
        target.status = isPacked(command, packedMenus) ? TargetStatus::Found : TargetStatus::Missing;
        return target;
    }
    if (target.kind != CommandKind::FilePath) return target;

    // The player at the root of the disc: its folder is the drive's root, so
    // the walk below it already covers the whole drive.
    SearchPlace place;
    place.mountPoint = rootOf(discFolder);
    place.programFolder = WorkingFolder(place.mountPoint, place.mountPoint);
    const std::string rewritten = RewritePath(command, place.programFolder);
    if (!IsLocalPath(rewritten)) return target;
    target.lookedFor = InProgramFolder(rewritten, place.programFolder);
    const std::string opened = LocateTarget(target.lookedFor, place.mountPoint,
                                            [&](const std::string& t) { return FindTarget(t, place); });
    // What the shell is handed must exist: a file, or a folder (which the
    // walk may find by name too).
    const std::string real = RealPath(opened, place.mountPoint);
    if (FileExists(real) || FolderExists(real)) {
        target.status = TargetStatus::Found;
        target.foundAt = real;
    } else {
        target.status = TargetStatus::Missing;
    }
    return target;
}

std::string DiscProblemText(const DiscProblem& problem) {
    return problem.menuName + ", button " + std::to_string(problem.button) + " \"" + problem.caption +
           "\": " + problem.command + " is not on the disc";
}

// The button count is clamped to the size of the Buttons list, and buttons are numbered from 1.
// `looked`, when given, receives the number of commands actually checked, missing or not.
std::vector<DiscProblem> CheckDisc(const std::vector<DiscMenu>& menus, const std::string& discFolder,
                                   int* looked) {
    std::vector<std::string> packed;
    for (const DiscMenu& m : menus) packed.push_back(m.name);
    std::vector<DiscProblem> problems;
    int count = 0;
    for (const DiscMenu& m : menus) {
        const int buttons = std::clamp(m.menu.ButtonCount, 0, static_cast<int>(m.menu.Buttons.size()));
        for (int n = 1; n <= buttons; ++n) {
            const TMenuButton& b = m.menu.button(n);
            DiscTarget target = FindOnDisc(b.Command, discFolder, packed);
            if (target.status == TargetStatus::NotLooked) continue;
            ++count;
            if (target.status == TargetStatus::Missing)
                problems.push_back({m.name, n, b.Caption, b.Command, std::move(target)});
        }
    }
    if (looked) *looked = count;
    return problems;
}

// Each menu's set of lower-cased sub-menu commands drops its own name, so a menu that reopens
// itself does not count as opened. The result is the index only when exactly one menu is opened by
// no other; none, or several, give no result.
std::optional<std::size_t> MenuOpenedByNoOther(const std::vector<DiscMenu>& menus) {
    const std::size_t count = menus.size();
    std::vector<std::string> keys;
    for (const DiscMenu& m : menus) keys.push_back(memberKey(m.name));
    std::vector<std::set<std::string>> opens(count);
    for (std::size_t i = 0; i < count; ++i) {
        const TMenuDoc& doc = menus[i].menu;
        const int buttons = std::clamp(doc.ButtonCount, 0, static_cast<int>(doc.Buttons.size()));
        for (int n = 1; n <= buttons; ++n)
            if (ClassifyCommand(doc.button(n).Command) == CommandKind::SubMenu)
                opens[i].insert(platform::asciiLower(doc.button(n).Command));
        opens[i].erase(keys[i]);
    }
    auto opensMenus = [&](std::size_t i) {
        return std::count_if(keys.begin(), keys.end(),
                             [&](const std::string& k) { return opens[i].contains(k); });
    };
    // j opens i, unless it is i's way back: i opens j too, and j, opening
    // fewer menus, is the sub-menu of the two.
    auto opensAsSubMenu = [&](std::size_t j, std::size_t i) {
        if (!opens[j].contains(keys[i])) return false;
        return !(opens[i].contains(keys[j]) && opensMenus(j) < opensMenus(i));
    };
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < count; ++i) {
        bool opened = false;
        for (std::size_t j = 0; j < count && !opened; ++j) opened = j != i && opensAsSubMenu(j, i);
        if (opened) continue;
        if (found) return std::nullopt;
        found = i;
    }
    return found;
}

std::string AutorunInfApplication(const std::string& folder) {
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    const std::string inf = findInFolder(base, "Autorun.inf");
    std::string app;
    // Lines are read in parts of at most 1023 bytes, with line ends stripped. The first "open="
    // line, matched in any case, whose value is a plain file name that findInFolder finds gives
    // the application; later lines are tried until one does.
    if (std::FILE* in = inf.empty() ? nullptr : platform::openOrdinaryFile(inf)) {
        char line[1024];
        while (app.empty() && std::fgets(line, sizeof line, in)) {
            std::string text = line;
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            if (platform::asciiStartsWithNoCase(text, "open=") && isPlainFileName(text.substr(5)))
                app = findInFolder(base, text.substr(5));
        }
        std::fclose(in);
    }
    return app;
}

std::string DiscApplication(const std::string& folder) {
    const std::string app = AutorunInfApplication(folder);
    if (!app.empty()) return app;
    // Without a usable Autorun.inf, an Autorun.exe found in the folder is the application.
    return findInFolder(folder.empty() || folder.back() == '/' ? folder : folder + "/", "Autorun.exe");
}

}  // namespace model::disc
