/*
 * Implements the editor's naming, listing and path rules as functions of plain values, plus two
 * functions that reset or complete a TMenuDoc. Save names, captions and the save question are
 * built from strings alone. ListMenus and MenuDialogFolder consult the file system and turn its
 * errors into empty or fallback results instead of exceptions. The path functions work as a chain:
 * FullPathsOnDisc turns each backslash-rooted command into a slash path, PathOnDisc tests whether
 * it lies under the menu's folder, and DiscPath writes the part below that folder with
 * backslashes. NewMenu and CompleteOpenedMenu both take their blank frames from PlaceholderFrame.
 */
#include "editor/core/EditorCommands.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "editor/core/EditorDocument.h"
#include "editor/core/FrameCommands.h"
#include "model/MenuBehaviour.h"
#include "platform/AsciiText.h"

namespace fs = std::filesystem;

namespace editor {

// Example: "/a/b/m.mnf" gives the folder "/a/b/" and the name "m.mnf"; "m.mnf" with no slash gives
// an empty folder and the whole string as the name.
PathParts SplitPath(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {{}, path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string MenuSaveName(const std::string& chosenPath) {
    // Only the exact lower-case ending is kept as it is; "A.MNF" falls through, its extension is
    // replaced, and it becomes "A.mnf".
    if (chosenPath.ends_with(".mnf")) return chosenPath;
    const PathParts parts = SplitPath(chosenPath);
    // The dot is searched for in the name part only, so "/x.y/menu" becomes "/x.y/menu.mnf" rather
    // than "/x.mnf".
    const auto dot = parts.name.rfind('.');
    // A dot at the start names a hidden file, not an extension.
    if (dot == std::string::npos || dot == 0) return chosenPath + ".mnf";
    return parts.folder + parts.name.substr(0, dot) + ".mnf";
}

bool HasMenuFileName(const std::string& menuFileName) {
    return platform::asciiEndsWithNoCase(menuFileName, ".mnf");
}

std::string WindowCaption(const std::string& menuFileName, const std::string& title,
                          const std::string& appTitle) {
    return menuFileName + " (" + title + ") - " + appTitle;
}

std::vector<std::string> ListMenus(const std::string& folder, std::size_t limit) {
    // Sorted by the name in lower case, then as written.
    std::vector<std::pair<std::string, std::string>> found;
    std::error_code ec;
    // An error opening the folder or stepping through it ends the loop, and the names found so far
    // are still returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code kind;
        // If the kind check fails, is_directory gives false, so the entry is judged by its name
        // alone.
        if (it->is_directory(kind) || !platform::asciiEndsWithNoCase(name, ".mnf")) continue;
        std::string key = platform::asciiLower(name);
        found.emplace_back(std::move(key), std::move(name));
    }
    // Pairs sort by the lower-case key first, so "A.mnf" comes before "b.mnf"; two names equal but
    // for case are then ordered by the name as written.
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    // The limit applies after sorting, so the result holds the first names in order, not the first
    // names the folder returned.
    for (std::size_t i = 0; i < found.size() && i < limit; ++i) names.push_back(std::move(found[i].second));
    return names;
}

std::optional<std::string> StartupMenuPath(const std::optional<std::string>& argument,
                                           const std::string& currentFolder) {
    if (!argument || argument->empty() || *argument == "\"\"") return std::nullopt;
    if (argument->front() == '/') return *argument;
    std::string folder = currentFolder;
    // The slash is added only when it is missing, so "/data/menus" and "/data/menus/" both give
    // "/data/menus/x.mnf" for "x.mnf".
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + *argument;
}

std::string SaveChangesQuestion(const std::string& menuFileName, const std::string& title) {
    const std::string name = !menuFileName.empty() ? menuFileName : !title.empty() ? title : "the new menu";
    return "Do you want to save the changes you made to " + name;
}

std::string MenuNameFromTitle(const std::string& title) {
    constexpr std::size_t kMaxCharacters = 100;
    // Refused by the file systems of discs and of Windows; each becomes a
    // blank, and runs of blanks one.
    const std::string_view refused = "/\\:*?\"<>|";
    std::string name;
    std::size_t characters = 0;
    for (const char c : title) {
        const auto byte = static_cast<unsigned char>(c);
        const bool blank =
            byte < 0x20 || byte == 0x7F || c == ' ' || refused.find(c) != std::string_view::npos;
        // A leading "." would hide the file.
        if ((blank || c == '.') && name.empty()) continue;
        // The name is never empty here, because blanks were skipped while it was; example: "a ::
        // b" becomes "a b".
        if (blank && name.back() == ' ') continue;
        const bool starts = (byte & 0xC0) != 0x80;  // not a UTF-8 continuation byte
        // Only lead bytes are counted, so a multi-byte character is never split. The 101st lead
        // byte stops the loop before it is added, while the continuation bytes of the 100th
        // character are still appended.
        if (starts && characters++ == kMaxCharacters) break;
        name += blank ? ' ' : c;
    }
    // Nor may a name end in a blank or a ".".
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
    // A title made only of blanks and dots gives an empty result, not a bare ".mnf".
    return name.empty() ? std::string() : name + ".mnf";
}

std::string MenuDialogFolder(const std::string& menuFolder, const std::string& documentsFolder) {
    std::error_code ec;
    // An error while checking the menu folder counts as its absence, and the documents folder is
    // used instead.
    if (!menuFolder.empty() && fs::is_directory(menuFolder, ec)) return menuFolder;
    std::string folder = documentsFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    // An empty documents folder stays empty; no slash is added to it.
    return folder;
}

model::Picture PlaceholderFrame() {
    // The picture is built once, on the first call, and each call returns it by value.
    static const model::Picture blank = BlankPicture();
    return blank;
}

void NewMenu(EditorDocument& document) {
    // The current document is passed along with the default height. Frame 1 is then set to the
    // placeholder, whatever NewMenuDoc put there.
    document.doc = model::NewMenuDoc(document.DefaultHeight, document.doc);
    document.doc.Frames[0] = PlaceholderFrame();
    document.MenuFileName.clear();
    document.MenuFileFolder.clear();
    // Its one button is current, so the palettes show it and take edits.
    document.CurrentButton = 1;
    document.CurrentFrame = 1;
}

bool CompleteOpenedMenu(model::TMenuDoc& doc) {
    // Both no buttons and more than kMaxButtons are refused, and the document is left untouched in
    // either case.
    if (doc.ButtonCount < 1 || doc.ButtonCount > model::kMaxButtons) return false;
    if (doc.FrameCount < 1) {
        // A menu with no frames gets one, with its source cleared; the loop below gives that frame
        // the placeholder if its slot holds no picture.
        doc.FrameCount = 1;
        doc.FrameSources[0].clear();
    }
    // Only the slots up to FrameCount are filled; the slots after them are left as they are.
    for (int k = 0; k < doc.FrameCount; ++k) {
        auto& frame = doc.Frames[static_cast<std::size_t>(k)];
        if (frame.empty()) frame = PlaceholderFrame();
    }
    return true;
}

namespace {

std::string withSlash(const std::string& folder) {
    return !folder.empty() && folder.back() == '/' ? folder : folder + '/';
}

}  // namespace

std::string DiscPath(const std::string& path, const std::string& rootFolder) {
    // An empty root stands for the file system's root "/".
    const std::string root = withSlash(rootFolder.empty() ? std::string("/") : rootFolder);
    std::string below;
    // Example with the root "/disc/": "/disc" gives "\", "/disc/a/b.pdf" gives "\a\b.pdf", and
    // "/other/c.pdf", which is not below the root, gives "\other\c.pdf". The prefix includes the
    // slash, so "/discx/a" does not count as below "/disc/".
    if (path + '/' == root)
        below.clear();
    else if (path.compare(0, root.size(), root) == 0)
        below = path.substr(root.size());
    else
        below = !path.empty() && path.front() == '/' ? path.substr(1) : path;  // not below it: from the root
    std::string result = "\\";
    for (char c : below) result += c == '/' ? '\\' : c;
    return result;
}

std::optional<std::string> PathOnDisc(const std::string& path, const std::string& discFolder) {
    if (discFolder.empty() || path.empty()) return std::nullopt;
    auto below = [](const fs::path& file, const fs::path& folder) -> std::optional<std::string> {
        // Both paths are normalised lexically first, so "." and ".." parts and doubled separators
        // do not prevent a match.
        const std::string f = file.lexically_normal().string(),
                          root = withSlash(folder.lexically_normal().string());
        if (f + '/' == root || f.compare(0, root.size(), root) == 0) return DiscPath(f, root);
        return std::nullopt;
    };
    // The plain comparison is tried first. Only when it fails are both paths resolved through
    // links with weakly_canonical, which also accepts a path whose last parts do not exist.
    if (auto onDisc = below(path, discFolder)) return onDisc;
    std::error_code ec1, ec2;
    const fs::path file = fs::weakly_canonical(path, ec1), folder = fs::weakly_canonical(discFolder, ec2);
    // If either path cannot be resolved, the file is treated as not on the disc.
    if (ec1 || ec2) return std::nullopt;
    return below(file, folder);
}

std::vector<FullPathOnDisc> FullPathsOnDisc(const model::TMenuDoc& doc, const std::string& folder) {
    std::vector<FullPathOnDisc> out;
    if (folder.empty()) return out;
    // The loop also stops at kMaxButtons, so a larger ButtonCount is never followed beyond it.
    for (int n = 1; n <= doc.ButtonCount && n <= model::kMaxButtons; ++n) {
        const model::TMenuButton& b = doc.button(n);
        // Full paths were written "\"-rooted from the file system's root.
        if (b.Command.size() < 2 || b.Command[0] != '\\') continue;
        std::string path = b.Command;
        // Example: "\data\disc\a.pdf" is tested as "/data/disc/a.pdf".
        for (char& c : path)
            if (c == '\\') c = '/';
        std::error_code ec;
        // Commands whose file is missing, or cannot be checked, are left out.
        if (!fs::exists(path, ec)) continue;
        const std::optional<std::string> onDisc = PathOnDisc(path, folder);
        // A disc path that is also a full path outside the folder stays as it is.
        if (!onDisc || *onDisc == b.Command) continue;
        out.push_back({n, b.Caption, b.Command, *onDisc});
    }
    return out;
}

}  // namespace editor
