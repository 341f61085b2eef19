/*
 * Plain functions behind the two wizards' choices: page and step flow, shaping the destination
 * name, ordering and checking the menus to pack, and building the command string a button stores.
 * None of them keeps state; each takes what a dialog gathered and returns a value for the dialog
 * to apply. The command helpers work as a chain: CommandNextStep moves the step, CommandPageFor
 * turns the step into a page, and CommandFor builds the command once the Finish page is reached.
 */
#include "editor/wizards/WizardLogic.h"

#include <algorithm>
#include <filesystem>

#include "editor/core/EditorCommands.h"
#include "platform/AsciiText.h"

namespace editor::wizards {

namespace fs = std::filesystem;

namespace {

using platform::asciiLower;

// Only the text's tail is lowered, so `tail` must already be lower case: "Menu.MNF" matches
// ".mnf", but nothing matches ".MNF". The size test runs first so the subtraction never wraps
// below zero.
bool endsWithNoCase(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && asciiLower(text.substr(text.size() - tail.size())) == tail;
}

}  // namespace

// Create Autorun Application ---------------------------------------------------

int AutorunNextPage(int page, int direction) {
    // Any direction other than 1 counts as Back. The max keeps page 1 in place on Back: max(1, 0)
    // gives 1.
    return std::max(1, page + (direction == 1 ? 1 : -1));
}

AutorunButtons AutorunButtonsFor(int page) {
    AutorunButtons buttons;
    buttons.backVisible = page > 1;
    // Page 1 (or lower) shows the create caption and hides Back. Next is disabled only from page
    // kAutorunPages (4) on.
    buttons.nextCaption = page > 1 ? "N&ext >" : "&Create Autorun >";
    buttons.nextEnabled = page < kAutorunPages;
    return buttons;
}

std::string WithExeSuffix(const std::string& path) {
    // The test ignores letter case, so "App.EXE" is kept and "App" becomes "App.exe".
    // "App.exe.txt" becomes "App.exe.txt.exe".
    return endsWithNoCase(path, ".exe") ? path : path + ".exe";
}

std::string BrowsedDestination(const std::string& path) {
    std::string result = WithExeSuffix(path);
    // nameStart is where the last name part begins, taken from the length of the name SplitPath
    // reports. This limits the ".mnf" search to that part. For example, "/x/Menu.mnf" becomes
    // "/x/Menu.mnf.exe", the name starts at 3, ".mnf" is found at 7 and erased, leaving
    // "/x/Menu.exe". rfind is case-sensitive, so ".MNF" is left in place.
    const std::size_t nameStart = result.size() - SplitPath(result).name.size();
    const std::size_t at = result.rfind(".mnf");
    if (at != std::string::npos && at >= nameStart) result.erase(at, 4);
    return result;
}

std::string WithSlash(const std::string& folder) {
    // An empty folder stays empty rather than becoming "/". BareNameDestination supplies "/"
    // itself.
    return folder.empty() || folder.back() == '/' ? folder : folder + '/';
}

std::vector<NameQuestion> NameQuestions(const std::string& fileName) {
    std::vector<NameQuestion> questions;
    // The limit of 12 counts the whole name, extension included. For example, "MyDiscMenu.exe" (14
    // characters) raises Length. The questions always come Length first, then Spaces.
    if (fileName.size() > 12) questions.push_back(NameQuestion::Length);
    if (fileName.find(' ') != std::string::npos) questions.push_back(NameQuestion::Spaces);
    return questions;
}

std::string NameQuestionText(NameQuestion question) {
    // Any question other than Length gets the spaces wording. The breaks are "\r", as in the other
    // message box texts.
    const std::string opening =
        "For compatibility with all Microsoft\xAE Windows\xAE operating systems we recommend\rthe "
        "application "
        "name ";
    const std::string closing = "\r\rWould you like to continue?";
    return opening +
           (question == NameQuestion::Length ? "is no longer than eight characters."
                                             : "does not contain spaces.") +
           closing;
}

std::string BareNameDestination(const std::optional<std::string>& chosenFolder,
                                const std::string& currentMountPoint, const std::string& fileName) {
    // A chosen folder that is an empty string still wins over the mount point, and then falls to
    // "/". For example, nullopt, "/media/cd" and "Run.exe" give "/media/cd/Run.exe".
    const std::string folder = chosenFolder ? *chosenFolder : currentMountPoint;
    return WithSlash(folder.empty() ? std::string("/") : folder) + fileName;
}

std::vector<std::string> MenuBoxFiles(const std::vector<std::string>& folderFiles,
                                      const std::string& menuFileName) {
    std::vector<std::string> files = folderFiles;
    // With no files in the folder the result is empty, even when a menu name is given.
    if (files.empty()) return files;
    // With no menu name, the first file counts as open; it is found at the front and the swap
    // changes nothing.
    const std::string open = menuFileName.empty() ? files.front() : menuFileName;
    // The open menu under the name the folder gives it, exactly or else in
    // another letter case; it changes places with the folder's first file.
    auto at = std::find(files.begin(), files.end(), open);
    if (at == files.end())
        at = std::find_if(files.begin(), files.end(),
                          [&](const std::string& name) { return asciiLower(name) == asciiLower(open); });
    if (at == files.end()) {
        // When no file matches, the open menu overwrites the first file, which drops out. For
        // example, {"a.mnf","b.mnf"} with "c.mnf" gives {"c.mnf","b.mnf"}, while {"a","b","c"}
        // with "C" swaps to {"c","b","a"}.
        files.front() = open;
    } else {
        std::iter_swap(files.begin(), at);
    }
    return files;
}

std::string MenuCaption(const std::string& fileName) {
    // The last four characters are dropped whatever they are, and names shorter than four give an
    // empty caption. For example, "A&B.mnf" gives "A&&B".
    const std::string name = fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
    std::string caption;
    for (char c : name) {
        caption += c;
        if (c == '&') caption += '&';
    }
    return caption;
}

std::optional<Refusal> MenuSelectionRefusal(const std::vector<std::string>& tickedFiles) {
    // The checks run in order (none ticked, more than 99, then names equal apart from case), and
    // the first failure is returned. Every refusal here has kind 1.
    if (tickedFiles.empty()) return Refusal{"You must select your saved settings file.", 1};
    if (tickedFiles.size() > 99)
        return Refusal{"An autorun application can hold at most 99 menus.\r\rPlease select fewer menus.", 1};
    // The pairwise scan stays small because of the 99 limit. Exact duplicates are caught too,
    // since their lowered forms are equal.
    for (std::size_t i = 0; i < tickedFiles.size(); ++i)
        for (std::size_t j = i + 1; j < tickedFiles.size(); ++j)
            if (asciiLower(tickedFiles[i]) == asciiLower(tickedFiles[j]))
                return Refusal{"The menus \"" + tickedFiles[i] + "\" and \"" + tickedFiles[j] +
                                   "\" differ only in letter case, so the autorun application cannot tell "
                                   "them apart.\r\rPlease select only one of them.",
                               1};
    return std::nullopt;
}

std::size_t DefaultMenuIndex(const std::vector<std::string>& chosen, const std::string& before,
                             const std::string& openMenu) {
    // An empty name never matches, so an empty `before` or `openMenu` cannot pick an empty entry.
    auto indexOf = [&](const std::string& name, bool anyCase) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < chosen.size() && !name.empty(); ++i)
            if (chosen[i] == name || (anyCase && asciiLower(chosen[i]) == asciiLower(name))) return i;
        return std::nullopt;
    };
    // Preference runs: `before` exactly, then `openMenu` exactly, then `openMenu` in any case,
    // else 0. For example, with {"a.mnf","Main.mnf"}, an empty `before` and "main.mnf" as the open
    // menu, the result is 1. An empty `chosen` still yields 0.
    if (auto at = indexOf(before, false)) return *at;
    if (auto at = indexOf(openMenu, false)) return *at;
    return indexOf(openMenu, true).value_or(0);
}

std::vector<std::string> PackOrder(std::vector<std::string> tickedFiles, const std::string& defaultFile) {
    // The list is taken by value, so the swap works on a copy. The comparison is exact. A default
    // that is absent leaves the order unchanged, and {"a","b","c"} with "c" gives {"c","b","a"}.
    if (tickedFiles.empty() || tickedFiles.front() == defaultFile) return tickedFiles;
    auto at = std::find(tickedFiles.begin() + 1, tickedFiles.end(), defaultFile);
    if (at != tickedFiles.end()) std::iter_swap(tickedFiles.begin(), at);
    return tickedFiles;
}

// Button Command wizard ---------------------------------------------------------

int CommandNextStep(ButtonAction action, int step, int direction) {
    const bool next = direction == 1;
    step += next ? 1 : -1;
    // The no-action kinds skip the target step, so Next from step 1 lands on 3 (Finish).
    if ((action == ButtonAction::NoActionSound || action == ButtonAction::NoAction) && step == 2) step = 3;
    // A sub-menu skips the menu-action step both ways: Next from 0 goes to 2, and Back from 2 goes
    // to 0. The clamp turns Back from 0 (-1) into 0.
    if (action == ButtonAction::SubMenu && step == 1) step = next ? 2 : 0;
    return std::clamp(step, 0, 3);
}

CommandPage CommandPageFor(ButtonAction action, int step) {
    // Steps 3 and above are Finish. Step 2 picks its page by action; the no-action kinds map to
    // Target even though they never reach step 2.
    switch (step) {
        case 0:
            return CommandPage::Action;
        case 1:
            return CommandPage::MenuAction;
        case 2:
            switch (action) {
                case ButtonAction::InternetSite:
                case ButtonAction::Email:
                    return CommandPage::Address;
                case ButtonAction::Message:
                    return CommandPage::Message;
                default:
                    return CommandPage::Target;
            }
        default:
            return CommandPage::Finish;
    }
}

std::string MessageLine(const std::string& text) {
    std::string line;
    // A CR directly followed by LF is consumed as one break. For example, "a\r\nb\nc" gives "a", a
    // break character, "b", a break character, "c".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            line += '\xB6';
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += text[i];
        }
    }
    return line;
}

std::string CommandFor(ButtonAction action, const std::string& target, const std::string& address,
                       const std::string& message, const std::string& subject) {
    switch (action) {
        case ButtonAction::Document:
        case ButtonAction::Application:
            return target;
        case ButtonAction::Folder:
            return !target.empty() && target.back() == '\\' ? target : target + '\\';
        case ButtonAction::InternetSite:
            return address;
        case ButtonAction::SubMenu:
            return endsWithNoCase(target, ".mnf") ? target : target + ".mnf";
        case ButtonAction::Message:
            return "$" + MessageLine(message);
        case ButtonAction::NoActionSound:
            return "*";
        case ButtonAction::Email:
            return "mailto:" + address + (subject.empty() ? std::string() : "?Subject=" + subject);
        case ButtonAction::NoAction:
        case ButtonAction::ExitButton:
            break;
    }
    return {};
}

MenuFlags MenuFlagsFor(int menuAction) {
    // Argument order is exitMenu, then minimiseMenu: 2 sets exit only, 1 sets minimise only, and
    // any other value sets neither.
    return MenuFlags{menuAction == 2, menuAction == 1};
}

bool ShowsPathAdvice(ButtonAction action) {
    // These are the three kinds whose command is a file system path.
    return action == ButtonAction::Document || action == ButtonAction::Application ||
           action == ButtonAction::Folder;
}

TargetBrowser TargetBrowserFor(ButtonAction action) {
    // Only Folder uses the folder browser, and only SubMenu keeps the bare name. Kinds that never
    // browse fall to the all-files default.
    switch (action) {
        case ButtonAction::Folder:
            return {true, false, "Open Target Folder", ""};
        case ButtonAction::SubMenu:
            return {false, true, "Open Target Menu", kMenuFileFilterOpen};
        case ButtonAction::Application:
            return {false, false, "Open Target Application", "Applications (*.exe)|*.EXE"};
        default:
            return {false, false, "Open Target File", "All Files (*.*)|*.*"};
    }
}

bool MenuNameMissing(const std::string& target) {
    // One ".mnf" is stripped in any case, and the name counts as missing when only spaces and tabs
    // remain. For example, "  .MNF" and "" are both missing.
    std::string name = target;
    if (endsWithNoCase(name, ".mnf")) name.resize(name.size() - 4);
    return name.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace editor::wizards
