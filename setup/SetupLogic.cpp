/*
 * Checks what a user types for paths and group names, reads a setup log back into values and
 * numbered entries, and turns a log into the plan of what an uninstall removes. SetupLogText cuts
 * the bytes at kMaxBytes and splits them into lines once, and its readers match keys against those
 * lines without regard to case. planUninstall sorts each logged file and folder into removable or
 * refused by checking it against the places an installation writes to. earlierRecord accepts a log
 * as an earlier installation's only when it names the same folder, is complete, parses whole and
 * has nothing the plan would refuse.
 */
#include "setup/SetupLogic.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "platform/AsciiText.h"
#include "platform/DesktopEntry.h"

namespace setup {
namespace {

// A group name also refuses slashes, backslash and colon, since it becomes a single folder inside
// the applications folder.
constexpr std::string_view kPathChars = "*?\"'<>|";
constexpr std::string_view kGroupChars = "\\/:*?\"'<>|";

bool hasAnyOf(std::string_view text, std::string_view chars) {
    return text.find_first_of(chars) != std::string_view::npos;
}

bool hasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        // Bytes below space and DEL count; bytes from 0x80 up, as in UTF-8 text, pass.
        return u < 0x20 || u == 0x7f;
    });
}

bool blankAtEnds(std::string_view text) {
    return !text.empty() && (text.front() == ' ' || text.back() == ' ');
}

bool isBlankOrControl(char c) {
    // Every byte up to and including space counts as blank, so trimmed also strips tabs and the CR
    // left on log lines that were split on LF alone.
    return static_cast<unsigned char>(c) <= ' ';
}

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool beginsWithNoCase(std::string_view text, std::string_view key) {
    if (text.size() < key.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i)
        if (lower(text[i]) != lower(key[i])) return false;
    return true;
}

std::string trimmed(std::string_view text) {
    std::size_t a = 0, b = text.size();
    while (a < b && isBlankOrControl(text[a])) ++a;
    while (b > a && isBlankOrControl(text[b - 1])) --b;
    return std::string(text.substr(a, b - a));
}

// An absolute path without trailing "/" whose parts are all real names.
bool isCleanPath(std::string_view path) {
    // A lone "/", a relative path and one ending in a slash are all refused here.
    if (path.size() < 2 || path.front() != '/' || path.back() == '/') return false;
    if (std::any_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return false;
    // Walks the parts between slashes: for /a//b the empty part between the two slashes is
    // refused, as is the ".." part of /a/../b.
    std::size_t at = 1;
    while (at <= path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(at, end - at);
        if (part.empty() || part == "." || part == "..") return false;
        at = end + 1;
    }
    return true;
}

std::string_view parentOf(std::string_view path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    // /opt/app gives /opt and /opt gives "/"; a name without a slash has no parent.
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string_view nameOf(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// `a` is `b` or one of the folders above it.
bool isSelfOrAbove(std::string_view a, std::string_view b) {
    if (a.empty() || b.empty()) return false;
    // The separator check keeps /opt/app from counting as above /opt/apple.
    return a == b || (b.size() > a.size() && b.substr(0, a.size()) == a && b[a.size()] == '/');
}

std::string withoutSlash(std::string path) {
    // A lone "/" is kept as it is.
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool contains(const std::vector<std::string>& list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

bool isShortcutFile(std::string_view name, bool desktopOnly) {
    for (const auto& s : kShortcuts) {
        if (desktopOnly && !s.offeredOnDesktop) continue;
        // Only a shortcut name followed exactly by the link suffix matches, so a longer name
        // sharing that start does not.
        if (name.size() == s.name.size() + platform::kLinkSuffix.size() &&
            name.substr(0, s.name.size()) == s.name && name.substr(s.name.size()) == platform::kLinkSuffix)
            return true;
    }
    return false;
}

bool isGroupFile(std::string_view name, std::string_view suffix) {
    constexpr std::string_view prefix = "lorikeet-";
    // At least one character must lie between the fixed prefix and the suffix.
    return name.size() > prefix.size() + suffix.size() && name.substr(0, prefix.size()) == prefix &&
           name.substr(name.size() - suffix.size()) == suffix;
}

bool isStarter(std::string_view name) {
    return std::any_of(kInstallItems.begin(), kInstallItems.end(), [name](std::string_view item) {
        // Only install items ending in .exe, compared without regard to case, yield starter names.
        return platform::asciiEndsWithNoCase(item, ".exe") && platform::starterName(item) == name;
    });
}

// One of the icons an installation copies, in the data home's icons folder.
bool isOurIcon(std::string_view path, const UninstallPlaces& places) {
    if (places.dataHome.empty()) return false;
    const std::string folder = platform::iconsFolder(places.dataHome) + "/";
    const auto items = iconItems();
    return std::any_of(items.begin(), items.end(),
                       [&](const std::string& item) { return path == folder + item; });
}

// A folder that holds one of those icons, or one above it.
bool isOurIconFolder(std::string_view folder, const UninstallPlaces& places) {
    if (places.dataHome.empty()) return false;
    const std::string icons = platform::iconsFolder(places.dataHome) + "/";
    const auto items = iconItems();
    return std::any_of(items.begin(), items.end(), [&](const std::string& item) {
        // Compares with each icon's own folder, so that folder and every one above it qualify;
        // isOurFolder shuts out the home folder and those above it first.
        return isSelfOrAbove(folder, parentOf(icons + item));
    });
}

bool isOurFile(std::string_view path, std::string_view installBase, const UninstallPlaces& places) {
    std::string_view parent = parentOf(path), name = nameOf(path);
    // Each rule needs both the parent folder and the name to match; an empty place in places turns
    // its rule off.
    if (isOurIcon(path, places)) return true;
    if (!places.commands.empty() && parent == places.commands && isStarter(name)) return true;
    if (!installBase.empty() && parent == installBase &&
        std::find(kInstallItems.begin(), kInstallItems.end(), name) != kInstallItems.end())
        return true;
    if (!places.desktop.empty() && parent == places.desktop && isShortcutFile(name, true)) return true;
    // Menu shortcuts sit in a group folder directly inside the applications folder, so the
    // parent's parent is compared.
    if (!places.applications.empty() && parentOf(parent) == places.applications &&
        isShortcutFile(name, false))
        return true;
    if (!places.dataHome.empty() && parent == platform::desktopDirectoriesFolder(places.dataHome) &&
        isGroupFile(name, ".directory"))
        return true;
    return !places.config.empty() && parent == platform::menuMergeFolder(places.config) &&
           isGroupFile(name, ".menu");
}

bool isOurFolder(std::string_view folder, std::string_view installBase, const UninstallPlaces& places) {
    // Checked first, so the home folder and anything above it is never ours, even when it lies
    // above an installation place.
    if (isSelfOrAbove(folder, places.home)) return false;
    // A folder is ours when it is the install base or commands folder or lies above one; with base
    // /opt/app both /opt/app and /opt qualify, and an empty base matches nothing.
    if (isSelfOrAbove(folder, installBase) || isSelfOrAbove(folder, places.commands)) return true;
    if (!places.applications.empty() &&
        (isSelfOrAbove(folder, places.applications) || parentOf(folder) == places.applications))
        return true;
    if (!places.dataHome.empty() &&
        isSelfOrAbove(folder, platform::desktopDirectoriesFolder(places.dataHome)))
        return true;
    if (isOurIconFolder(folder, places)) return true;
    return !places.config.empty() && isSelfOrAbove(folder, platform::menuMergeFolder(places.config));
}

// Everything in the installation folder `base`, and the folder itself, moves
// to the refused entries after those refused already, in plan order.
void refuseInstallFolder(UninstallPlan& plan, const std::string& base) {
    // plan.installFolder ends in a slash, so the prefix test catches what is inside but not the
    // folder itself, which base covers.
    auto inside = [&](const std::string& p) { return p.rfind(plan.installFolder, 0) == 0 || p == base; };
    auto moveOut = [&](std::vector<std::string>& from, std::vector<std::string>& to) {
        // stable_partition keeps the order of both halves, so moved entries follow the refused
        // ones in plan order.
        auto split = std::stable_partition(from.begin(), from.end(), [&](auto& p) { return !inside(p); });
        to.insert(to.end(), split, from.end());
        from.erase(split, from.end());
    };
    moveOut(plan.files, plan.refusedFiles);
    moveOut(plan.folders, plan.refusedFolders);
    // With the installation folder refused, the program's own files in it leave the plan too.
    plan.ownFiles.clear();
}

}  // namespace

// The checks a path and a group name share after their own first ones:
// `subject` begins the messages ("The path", "A program group name").
std::optional<CheckMessage> characterProblem(std::string_view text, std::string_view subject,
                                             std::string_view forbidden) {
    const std::string list =
        std::string(subject) + " cannot contain any of the following characters: " + std::string(forbidden);
    // The checks run in a fixed order and only the first problem found is returned.
    if (hasAnyOf(text, forbidden)) return CheckMessage{list + ".", platform::MsgError};
    // Line breaks and tabs would split the log's lines and the entries' values.
    if (hasControl(text)) return CheckMessage{list + " or control characters.", platform::MsgError};
    if (blankAtEnds(text))
        return CheckMessage{std::string(subject) + " cannot begin or end with a blank.", platform::MsgError};
    return std::nullopt;
}

std::vector<std::string> iconItems() {
    const std::string program = std::string(platform::kProgramIcon) + ".png";
    const std::string menuFile = platform::mimeTypeIcon(platform::mimeTypeForExtension(".mnf")) + ".png";
    std::vector<std::string> out;
    for (int size : kIconSizes) {
        const std::string folder = "hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/";
        out.push_back(folder + "apps/" + program);
        out.push_back(folder + "mimetypes/" + menuFile);
    }
    return out;
}

std::optional<CheckMessage> pathProblem(std::string_view path) {
    // size counts bytes, so a multibyte character uses more than one of the 255.
    if (path.empty()) return CheckMessage{"You must enter a path.", platform::MsgError};
    if (path.size() > 255)
        return CheckMessage{"The path must be less than 255 characters long.", platform::MsgError};
    return characterProblem(path, "The path", kPathChars);
}

int groupNameLimit(std::size_t windowsFolderLength) {
    // A folder length of 40 gives 214; a length above 254 gives a negative limit.
    return 254 - static_cast<int>(windowsFolderLength);
}

std::optional<CheckMessage> groupNameProblem(std::string_view name, std::size_t windowsFolderLength) {
    // An empty name is a warning, not an error.
    if (name.empty()) return CheckMessage{"You must enter a group name.", platform::MsgWarning};
    const int limit = groupNameLimit(windowsFolderLength);
    // The size is compared as a signed value, so a negative limit refuses every name instead of
    // wrapping.
    if (static_cast<long>(name.size()) > limit)
        return CheckMessage{
            "A program group name must be less than " + std::to_string(limit) + " characters long.",
            platform::MsgError};
    if (auto problem = characterProblem(name, "A program group name", kGroupChars)) return problem;
    // Either would name the applications folder or its parent, not a group.
    if (name == "." || name == "..")
        return CheckMessage{"A program group name cannot be \".\" or \"..\".", platform::MsgError};
    return std::nullopt;
}

std::string NormaliseFolder(std::string_view folder) {
    // An unknown folder stays unknown instead of becoming the root.
    if (folder.empty()) return {};
    std::string out(folder);
    // "/opt/app" and "/opt/app/" both become "/opt/app/"; "/" loses its slash, is then empty and
    // gets it back.
    if (out.back() == '/') out.pop_back();
    if (out.empty() || out.back() != '/') out += '/';
    return out;
}

bool isInstallationFolder(std::string_view folder) {
    // The trailing slash is required and stripped before the clean-path check, and "/" itself
    // fails the size test.
    return folder.size() > 1 && folder.back() == '/' && isCleanPath(folder.substr(0, folder.size() - 1));
}

std::string FileVersionText(const std::optional<platform::VersionRecord>& record, bool majorOnly) {
    // A record with a name but no version has no version to give.
    if (!record || record->fileVersion.empty()) return {};
    std::string out = std::to_string(record->major);
    if (majorOnly) return out;
    return out + "." + std::to_string(record->minor) + "." + std::to_string(record->release) + "." +
           std::to_string(record->build);
}

Rgb gradientRow(Rgb top, Rgb bottom, int y, int h) {
    // t runs from 0 at y = 0 to 1 at y = h, so y = 50 of 100 mixes red 0 and 200 to 100; a height
    // of zero or less gives the top colour.
    const double t = h > 0 ? static_cast<double>(y) / h : 0.0;
    auto mix = [t](int a, int b) { return a * (1.0 - t) + b * t; };
    return {static_cast<int>(std::nearbyint(mix(top.r, bottom.r))), static_cast<int>(mix(top.g, bottom.g)),
            static_cast<int>(mix(top.b, bottom.b))};
}

std::string SetupLogLines::line(std::string_view text) {
    return std::string(text) + "\r\n";
}

std::string SetupLogLines::numbered(std::string_view key, int n, std::string_view path) {
    // numbered("created file (", 3, "/x") gives "created file (3): /x" with CR LF, the form
    // SetupLogText::numbered parses.
    return line(std::string(key) + std::to_string(n) + "): " + std::string(path));
}

SetupLogText::SetupLogText(std::string_view bytes)
    : m_bytes(bytes.substr(0, std::min(bytes.size(), kMaxBytes))) {
    std::string_view all = m_bytes;
    std::size_t at = 0;
    // A last line without a newline is still taken, and a final newline adds no empty line.
    while (at < all.size()) {
        std::size_t end = all.find('\n', at);
        if (end == std::string_view::npos) end = all.size();
        m_lines.push_back(all.substr(at, end - at));
        at = end + 1;
    }
}

std::string SetupLogText::ReadLogValue(std::string_view key) const {
    for (std::string_view line : m_lines)
        if (beginsWithNoCase(line, key)) return trimmed(line.substr(std::min(line.size(), key.size() + 1)));
    return {};
}

std::vector<std::string> SetupLogText::existingFolders() const {
    constexpr std::string_view key = "existing folder:";
    std::vector<std::string> out;
    for (std::string_view line : m_lines)
        if (beginsWithNoCase(line, key)) out.push_back(trimmed(line.substr(key.size())));
    return out;
}

std::size_t SetupLogText::linesBeginning(std::string_view key) const {
    return static_cast<std::size_t>(
        std::count_if(m_lines.begin(), m_lines.end(),
                      [key](std::string_view line) { return beginsWithNoCase(line, key); }));
}

bool SetupLogText::entriesReadWhole() const {
    // Counts raw lines beginning with each key against the entries parsed, so any such line that
    // does not become an entry reports damage.
    return linesBeginning("created file (") == createdFiles().size() &&
           linesBeginning("created folder (") == createdFolders().size();
}

std::vector<std::string> SetupLogText::numbered(std::string_view stem) const {
    // One pass over the lines instead of one per number: the first line of
    // each number counts, as a lookup of "stem n):" would find it.
    std::map<long, std::string> first;
    for (std::string_view line : m_lines) {
        if (!beginsWithNoCase(line, stem)) continue;
        std::size_t at = stem.size(), digits = 0;
        long n = 0;
        // At most nine digits are read, keeping n within a long; a tenth digit then fails the "):"
        // test.
        while (at + digits < line.size() && digits < 9 &&
               std::isdigit(static_cast<unsigned char>(line[at + digits])))
            n = n * 10 + (line[at + digits++] - '0');
        at += digits;
        // Written numbers have no leading zero; "(01):" is not the key of 1.
        if (digits == 0 || line[stem.size()] == '0' || line.substr(at, 2) != "):") continue;
        // try_emplace keeps the first line for each number and ignores later ones.
        first.try_emplace(n, trimmed(line.substr(std::min(line.size(), at + 3))));
    }
    std::vector<std::string> out;
    // Entries come from 1 upward and stop at the first missing number or empty value, so a gap
    // hides every later entry.
    for (long n = 1;; ++n) {
        auto it = first.find(n);
        if (it == first.end() || it->second.empty()) break;
        out.push_back(it->second);
    }
    return out;
}

UninstallPlan planUninstall(const SetupLogText& log, const UninstallPlaces& places) {
    UninstallPlan plan;
    // A logged path that is not a clean folder ending in a slash leaves base empty, turning off
    // every rule keyed on the installation folder.
    std::string installed = log.ReadLogValue("Installation Path:");
    std::string base;
    if (isInstallationFolder(installed)) {
        plan.installFolder = installed;
        base = installed.substr(0, installed.size() - 1);
    }
    for (const auto& file : log.createdFiles()) {
        // A file is removable only when it is a clean path in a place setup writes; everything
        // else is refused.
        bool ours = isCleanPath(file) && isOurFile(file, base, places);
        (ours ? plan.files : plan.refusedFiles).push_back(file);
    }
    if (!base.empty()) {
        // The program's own files and the log in the installation folder are added without being
        // read from the log.
        for (auto name : kProgramMadeFiles) plan.ownFiles.push_back(plan.installFolder + std::string(name));
        plan.ownFiles.push_back(plan.installFolder + std::string(kLogName));
    }
    std::vector<std::string> existing;
    // Folders that existed before are never removed, even when also logged as created.
    for (const auto& folder : log.existingFolders()) existing.push_back(withoutSlash(folder));
    for (const auto& logged : log.createdFolders()) {
        const std::string folder = withoutSlash(logged);
        if (!isCleanPath(folder) || !isOurFolder(folder, base, places)) {
            plan.refusedFolders.push_back(folder);
        } else if (!contains(plan.folders, folder) && !contains(existing, folder)) {
            plan.folders.push_back(folder);
        }
    }
    // A folder goes before the folders that hold it.
    std::stable_sort(plan.folders.begin(), plan.folders.end(),
                     [](const std::string& a, const std::string& b) {
                         // Deepest first by slash count, so /opt/app/bin (3) goes before /opt/app
                         // (2) and each folder is emptied before its parent; stable_sort keeps log
                         // order among equal depths.
                         return std::count(a.begin(), a.end(), '/') > std::count(b.begin(), b.end(), '/');
                     });
    // With linkedInstallFolder set, every entry in or of the installation folder moves to the
    // refused lists.
    if (!base.empty() && places.linkedInstallFolder) refuseInstallFolder(plan, base);
    return plan;
}

EarlierRecord earlierRecord(const SetupLogText& log, std::string_view installFolder,
                            const UninstallPlaces& places) {
    auto refused = [](std::string problem) { return EarlierRecord{{}, {}, false, std::move(problem)}; };
    // The trimmed logged value must equal installFolder exactly, case included.
    if (log.ReadLogValue("Installation Path:") != installFolder)
        return refused("It names another installation folder.");
    // The log is copied only once its end is written.
    if (log.ReadLogValue("Setup End:").empty()) return refused("It is incomplete.");
    if (!log.entriesReadWhole()) return refused("Some of its entries are damaged.");
    // Entries the uninstaller would refuse are no installation's of ours.
    const UninstallPlan plan = planUninstall(log, places);
    // The log counts only when the plan refuses nothing in it.
    if (!plan.refusedFiles.empty() || !plan.refusedFolders.empty())
        return refused("It names items outside the places Setup installs to.");
    EarlierRecord record;
    for (const auto& file : log.createdFiles())
        if (!contains(record.files, file)) record.files.push_back(file);
    std::vector<std::string> existing, seen;
    for (const auto& folder : log.existingFolders()) existing.push_back(withoutSlash(folder));
    for (const auto& folder : log.createdFolders()) {
        const std::string key = withoutSlash(folder);
        // Folders are compared without a trailing slash but kept in the form logged.
        if (contains(existing, key) || contains(seen, key)) continue;
        seen.push_back(key);
        record.folders.push_back(folder);
    }
    // Only whether the association line has a non-empty value is kept.
    record.associated = !log.ReadLogValue("Created association:").empty();
    return record;
}

}  // namespace setup
