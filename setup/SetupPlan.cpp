/*
 * Turns the wizard's choices and the platform's places into ordered step lists for an installation
 * and an uninstallation, and gives each step a one-line text for tables. planInstall queues the
 * log lines first and stops early on a refused folder. Otherwise it queues the kept record,
 * folders, copies, icons, starters, group, shortcuts and file type, with progress marks between
 * them, and ends with the log's copy into the installation folder. uninstallSteps turns an
 * UninstallPlan into deletions, refusals and part marks in a fixed order. The describe overloads
 * render single steps, and nothing here touches a file.
 */
#include "setup/SetupPlan.h"

#include "platform/AsciiText.h"
#include "platform/DesktopEntry.h"

namespace setup {

InstallPlan planInstall(const InstallChoices& choices, const InstallPlaces& places) {
    using K = InstallStep::Kind;
    InstallPlan plan;
    auto& steps = plan.steps;
    // Each progress step carries only its percent; its texts stay empty.
    auto progress = [&steps](int percent) { steps.push_back({.kind = K::Progress, .percent = percent}); };
    const std::string desktop = NormaliseFolder(places.desktop);
    // Normalising once lets every destination join with exactly one "/": "/opt/L" and "/opt/L/"
    // both give "/opt/L/Tourbook.exe".
    const std::string install = NormaliseFolder(choices.path);
    plan.installFolder = install;

    steps.push_back({.kind = K::LogStart});
    steps.push_back({.kind = K::LogLine, .text = "Desktop directory detected as: " + desktop});
    steps.push_back({.kind = K::LogLine, .text = "Installation Path: " + install});
    // The desktop and path lines are queued before the check, so a refused path is still logged;
    // Refuse is then the last step and no progress step is queued.
    if (!isInstallationFolder(install)) {
        steps.push_back({.kind = K::Refuse, .text = "Invalid installation path entered."});
        return plan;
    }
    // A re-installation keeps what the earlier one made, so one uninstallation
    // removes both.
    steps.push_back({.kind = K::KeepRecord, .source = install + std::string(kLogName)});
    progress(5);
    steps.push_back({.kind = K::MakeFolders, .destination = install});
    progress(20);
    // kShortcuts[2] targets "Tourbook.exe"; this is set only past the check, so a refused plan
    // leaves samplePath empty.
    plan.samplePath = install + std::string(kShortcuts[2].target);
    for (auto item : kInstallItems)
        steps.push_back({.kind = K::CopyFile,
                         .source = places.setupFolder + std::string(item),
                         .destination = install + std::string(item)});
    // The icons the entries name, where the desktop's icon theme finds them.
    // Run from the installed copy, whose folder holds no icons, the setup
    // copies those in the theme onto themselves, as it does the five files.
    if (!places.dataHome.empty()) {
        const std::string icons = platform::iconsFolder(places.dataHome) + "/";
        // Compared as texts: the setup folder must equal the normalised installation folder
        // exactly, and then each icon's source is its own destination.
        const bool fromInstalledCopy = places.setupFolder == install;
        for (const auto& item : iconItems()) {
            const std::string destination = icons + item;
            steps.push_back(
                {.kind = K::MakeFolders, .destination = destination.substr(0, destination.rfind('/'))});
            steps.push_back({.kind = K::CopyFile,
                             .source = fromInstalledCopy
                                           ? destination
                                           : places.setupFolder + std::string(kSetupIcons) + item,
                             .destination = destination});
        }
    }
    progress(40);
    // Starters without blanks in their paths, so that every opener can run
    // the programs the entries start.
    for (auto item : kInstallItems)
        if (platform::asciiEndsWithNoCase(item, ".exe"))
            steps.push_back({.kind = K::MakeStarter, .source = install + std::string(item)});
    if (!places.applications.empty()) {
        // Normalised twice so the group folder ends in one "/": "/home/u/apps" and "Lorikeet" give
        // "/home/u/apps/Lorikeet/"; an empty group gives the applications folder itself.
        const std::string groupFolder = NormaliseFolder(NormaliseFolder(places.applications) + choices.group);
        steps.push_back({.kind = K::MakeGroup, .destination = groupFolder, .text = choices.group});
        progress(60);
        for (std::size_t i = 0; i < kShortcuts.size(); ++i) {
            const ShortcutSpec& s = kShortcuts[i];
            const std::string name(s.name);
            const std::string link = groupFolder + name + std::string(platform::kLinkSuffix);
            steps.push_back({.kind = K::MakeShortcut,
                             .source = install + std::string(s.target),
                             .destination = link,
                             .text = name,
                             .arguments = std::string(s.arguments)});
            // The uninstall shortcut is never copied to the desktop, whatever its onDesktop entry
            // says, since offeredOnDesktop is false for it.
            if (!desktop.empty() && s.offeredOnDesktop && choices.onDesktop[i])
                steps.push_back({.kind = K::CopyShortcut,
                                 .source = link,
                                 .destination = desktop + name + std::string(platform::kLinkSuffix)});
            // Shortcuts 0 to 4 give 70, 75, 80, 85 and 90.
            progress(65 + 5 * static_cast<int>(i + 1));
        }
    } else {
        steps.push_back({.kind = K::Trace, .text = "No applications folder: no group and no shortcuts"});
        // Without shortcuts the bar goes straight to 90, the value the last shortcut would have
        // given.
        progress(90);
    }
    if (choices.associate)
        steps.push_back({.kind = K::Associate,
                         .source = install + std::string(kEditorProgram),
                         .destination = ".mnf",
                         .text = "Lorikeet Menu"});
    progress(100);
    steps.push_back({.kind = K::LogEnd});
    // The copy comes after LogEnd so the copied log holds the end line.
    steps.push_back({.kind = K::CopyLog, .destination = install + std::string(kLogName)});
    return plan;
}

std::vector<UninstallStep> uninstallSteps(const UninstallPlan& plan) {
    using K = UninstallStep::Kind;
    using P = UninstallPart;
    std::vector<UninstallStep> steps;
    auto fileFailure = [](const std::string& file) { return "Error Deleting File: \"" + file + "\""; };
    auto folderFailure = [](const std::string& f) { return "Error Removing Folder: \"" + f + "\""; };
    // Logged files first, then refused ones, then the programs' own files; every failure text is
    // built now and listed when the Files mark follows.
    for (const auto& file : plan.files) steps.push_back({K::DeleteFile, P::Files, file, fileFailure(file)});
    for (const auto& file : plan.refusedFiles)
        steps.push_back({K::Refuse, P::Files, file, fileFailure(file)});
    for (const auto& file : plan.ownFiles)
        steps.push_back({K::DeleteFileIfThere, P::Files, file, fileFailure(file)});
    steps.push_back({.kind = K::PartDone, .part = P::Files});
    // The file type goes before the folders: its files live in one of them.
    steps.push_back({K::RemoveFileType, P::FileType, ".mnf", "Error removing file association"});
    for (const auto& folder : plan.folders)
        steps.push_back({K::RemoveFolder, P::Folders, folder, folderFailure(folder)});
    for (const auto& folder : plan.refusedFolders)
        steps.push_back({K::Refuse, P::Folders, folder, folderFailure(folder)});
    // The FileType mark comes last even though its step ran before the folders, so the three marks
    // show in the order files, folders, file type.
    steps.push_back({.kind = K::PartDone, .part = P::Folders});
    steps.push_back({.kind = K::PartDone, .part = P::FileType});
    return steps;
}

std::string describe(const InstallStep& s) {
    using K = InstallStep::Kind;
    switch (s.kind) {
        case K::LogStart:
            return "log start";
        case K::LogLine:
            return "log " + s.text;
        case K::Refuse:
            return "refuse " + s.text;
        case K::KeepRecord:
            return "keep record " + s.source;
        case K::Progress:
            return "progress " + std::to_string(s.percent);
        case K::MakeFolders:
            return "folders " + s.destination;
        case K::CopyFile:
            return "copy " + s.source + " > " + s.destination;
        case K::MakeStarter:
            return "starter " + s.source;
        case K::MakeGroup:
            return "group " + s.text + " at " + s.destination;
        case K::MakeShortcut:
            return "shortcut " + s.destination + " > " + s.source +
                   (s.arguments.empty() ? "" : " " + s.arguments);
        case K::CopyShortcut:
            return "desktop " + s.source + " > " + s.destination;
        case K::Trace:
            return "trace " + s.text;
        case K::Associate:
            return "associate " + s.destination + " > " + s.source + " as " + s.text;
        case K::LogEnd:
            return "log end";
        case K::CopyLog:
            return "copy log > " + s.destination;
    }
    // Reached only by a kind value outside the enumerators, which gives an empty text.
    return {};
}

std::string describe(const UninstallStep& s) {
    using K = UninstallStep::Kind;
    // Indexed by the UninstallPart value, so the order must stay Files = 0, Folders = 1, FileType
    // = 2.
    static constexpr const char* kParts[] = {"files", "folders", "file type"};
    switch (s.kind) {
        case K::DeleteFile:
            return "delete " + s.path;
        case K::DeleteFileIfThere:
            return "delete if there " + s.path;
        case K::Refuse:
            return "refuse " + s.path;
        case K::RemoveFileType:
            return "remove type " + s.path;
        case K::RemoveFolder:
            return "remove if empty " + s.path;
        case K::PartDone:
            return std::string(kParts[static_cast<int>(s.part)]) + " done";
    }
    return {};
}

}  // namespace setup
