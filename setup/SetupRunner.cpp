#include "setup/SetupRunner.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ShellLinks.h"
#include "platform/WholeFiles.h"
#include "setup/SetupFiles.h"

namespace setup {
namespace {

constexpr int kRetries = 100;

void pump() {
    platform::events().processEvents();
}

// One installation: the private log, the earlier files kept for an undo.
class InstallRun {
public:
    InstallRun(RunReport& report, std::function<std::string()> now)
        : m_report(report), m_now(std::move(now)) {}
    ~InstallRun() { platform::desktop().setKeeper({}); }

    InstallOutcome run(const InstallPlan& plan);

private:
    // Carries out one step; an error text stops the run.
    std::string step(const InstallStep& s);
    void log(const std::string& line) { m_log->write(SetupLogLines::line(line)); }
    void logMade(const platform::ShellCreated& made);
    bool keepEarlier(const std::string& path);
    InstallOutcome fail(const std::string& what);
    std::vector<std::string> undo(std::vector<std::string>* notPutBack);

    RunReport& m_report;
    std::function<std::string()> m_now;
    SetupLogLines m_lines;
    std::unique_ptr<PrivateLog> m_log;
    std::unique_ptr<KeptFiles> m_kept;
    std::string m_keepError;
    bool m_associationTried = false;
};

InstallOutcome InstallRun::run(const InstallPlan& plan) {
    pump();
    std::string error;
    m_log = std::make_unique<PrivateLog>(platform::folders().specialFolder(platform::SpecialFolder::Scratch),
                                         &error);
    if (!error.empty()) {
        m_log.reset();
        return fail("Setup could not create its log: " + error);
    }
    // Every earlier file this run replaces is kept, so a failed re-install
    // leaves the earlier installation as it was.
    m_kept = std::make_unique<KeptFiles>();
    platform::desktop().setKeeper(
        [this](const std::string& path) { return keepEarlier(path) ? std::string() : m_keepError; });
    for (const auto& s : plan.steps) {
        if (s.kind == InstallStep::Kind::Refuse) {
            log(s.text);
            m_log.reset();
            return {InstallOutcome::Result::Refused, s.text};
        }
        std::string stop = step(s);
        // An earlier file that could not be kept stops the run, whatever the
        // step made of the refusal.
        if (!m_keepError.empty()) stop = m_keepError;
        if (!stop.empty()) return fail(stop);
    }
    m_log.reset();
    platform::desktop().setKeeper({});
    m_kept->discard();
    m_kept.reset();
    return {};
}

std::string InstallRun::step(const InstallStep& s) {
    using K = InstallStep::Kind;
    std::string error;
    switch (s.kind) {
        case K::LogStart:
            log("Setup start: " + m_now());
            break;
        case K::LogLine:
            log(s.text);
            break;
        case K::Refuse:  // run() ends the run before it comes here
            break;
        case K::Progress:
            m_report.progress(s.percent);
            pump();
            break;
        case K::MakeFolders: {
            // Those made before a failure are still logged, so they are undone.
            platform::ShellCreated made;
            const bool madeAll = platform::makeFolders(s.destination, &made.folders, &error);
            logMade(made);
            if (!madeAll) return "Setup could not create the folder \"" + s.destination + "\": " + error;
            break;
        }
        case K::CopyFile:
        case K::CopyShortcut:
            // A desktop copy follows its shortcut only when that was made.
            if (s.kind == K::CopyShortcut && !existsNoFollow(s.source)) break;
            if (!keepEarlier(s.destination)) break;
            error = platform::copyFileReplacing(s.source, s.destination);
            if (!error.empty())
                return "Setup could not copy \"" + s.source + "\" to \"" + s.destination + "\": " + error;
            m_log->write(m_lines.createdFile(s.destination));
            break;
        case K::MakeStarter:
            logMade(platform::desktop().CreateStarter(s.source));
            break;
        case K::MakeGroup:
            m_log->write(m_lines.createdFolder(s.destination));
            logMade(platform::desktop().CreateGroupFolder(s.text));
            break;
        case K::MakeShortcut:
            error = platform::desktop().CreateShortcut(s.source, s.destination, s.text, s.arguments);
            if (!error.empty()) return error;
            if (existsNoFollow(s.destination)) m_log->write(m_lines.createdFile(s.destination));
            break;
        case K::Trace:
            platform::services().trace->write(s.text);
            break;
        case K::Associate:
            m_associationTried = true;
            error = platform::desktop().AssociateFileType(s.destination, s.source, s.text);
            if (!error.empty()) return "Setup could not associate menu files with the editor: " + error;
            log("Created association: " + s.destination);
            break;
        case K::LogEnd:
            log("Setup End: " + m_now());
            if (!m_log->error().empty()) return "Setup could not write its log: " + m_log->error();
            break;
        case K::CopyLog:
            error = m_log->copyInto(s.destination);
            if (!error.empty()) return "Setup could not copy its log to \"" + s.destination + "\": " + error;
            break;
    }
    return {};
}

void InstallRun::logMade(const platform::ShellCreated& made) {
    for (const auto& f : made.folders) m_log->write(m_lines.createdFolder(f));
    for (const auto& f : made.files) m_log->write(m_lines.createdFile(f));
}

bool InstallRun::keepEarlier(const std::string& path) {
    std::string error = m_kept ? m_kept->keep(path) : std::string();
    if (!error.empty() && m_keepError.empty())
        m_keepError = "Setup could not keep the earlier \"" + path + "\": " + error;
    return error.empty();
}

// Removes the files, folders and file type the log so far names and puts
// back the earlier files this run replaced; what stays is returned, and in
// `notPutBack` what could not be put back, with where it is kept.
std::vector<std::string> InstallRun::undo(std::vector<std::string>* notPutBack) {
    std::vector<std::string> stayed;
    platform::desktop().setKeeper({});
    std::optional<UninstallPlan> plan;
    // An undo removes what this run made, in a linked folder too.
    if (m_log) plan = planUninstall(SetupLogText(m_log->text()), uninstallPlaces({}));
    if (plan) {
        // A file that replaced an earlier one is replaced in turn when the
        // earlier one is put back.
        auto putBackLater = [this](const std::string& file) { return m_kept && m_kept->kept(file); };
        for (const auto& file : plan->files)
            if (!putBackLater(file) && !deleteFile(file, 0, {})) stayed.push_back(file);
        for (const auto& file : plan->refusedFiles)
            if (!putBackLater(file)) stayed.push_back(file);
        // The type's files live in the applications folder, which may go next.
        if (m_associationTried) platform::desktop().RemoveFileType(".mnf");
    }
    if (m_kept) {
        const bool putBack = !m_kept->empty();
        for (const auto& item : m_kept->restore())
            notPutBack->push_back(item.path + " (kept as " + item.kept + ")");
        // An earlier installation's type files are back: the databases follow.
        if (m_associationTried && putBack) platform::desktop().RefreshFileTypes();
        m_kept.reset();
    }
    // A logged folder that is not empty held things before this run (the
    // group folder is logged even when it was there): it stays.
    if (plan)
        for (const auto& folder : plan->folders)
            if (std::find(plan->quietFolders.begin(), plan->quietFolders.end(), folder) ==
                plan->quietFolders.end())
                removeFolder(folder, 0, {});
    return stayed;
}

InstallOutcome InstallRun::fail(const std::string& what) {
    std::vector<std::string> notPutBack;
    std::vector<std::string> stayed = undo(&notPutBack);
    m_log.reset();
    std::string text = what;
    if (stayed.empty() && notPutBack.empty()) text += "\r\rNothing was installed.";
    if (!stayed.empty()) {
        text += "\r\rSetup could not remove everything it had made; these items may be removed manually:";
        for (const auto& item : stayed) text += "\r" + item;
    }
    if (!notPutBack.empty()) {
        text +=
            "\r\rSetup could not put back these items as they were before this run; each earlier one is "
            "kept under the name given:";
        for (const auto& item : notPutBack) text += "\r" + item;
    }
    return {InstallOutcome::Result::Failed, text};
}

}  // namespace

InstallOutcome runInstall(const InstallPlan& plan, RunReport& report,
                          const std::function<std::string()>& now) {
    return InstallRun(report, now).run(plan);
}

UninstallOutcome runUninstall(const std::string& logPath, RunReport& report) {
    LogBytes bytes = readSetupLog(logPath);
    if (!bytes.error.empty()) return {bytes.error, false};
    const SetupLogText text(bytes.bytes);
    const UninstallPlan plan = planUninstall(text, uninstallPlaces(text.ReadLogValue("Installation Path:")));

    using K = UninstallStep::Kind;
    std::array<bool, 3> failed{};
    std::array<std::vector<std::string>, 3> unremoved;
    for (const auto& s : uninstallSteps(plan)) {
        const auto part = static_cast<std::size_t>(s.part);
        bool ok = true;
        switch (s.kind) {
            case K::DeleteFile:
                ok = deleteFile(s.path, kRetries, pump);
                break;
            case K::DeleteFileIfThere:
                ok = !existsNoFollow(s.path) || deleteFile(s.path, kRetries, pump);
                break;
            case K::Refuse:
                ok = false;
                break;
            case K::RemoveFileType:
                ok = !platform::desktop().RemoveFileType(s.path);
                break;
            case K::RemoveFolder:
                ok = removeFolder(s.path, kRetries, pump);
                break;
            case K::RemoveFolderIfEmpty:
                removeFolder(s.path, 0, {});  // only when empty, as rmdir does
                break;
            case K::PartDone:
                for (const auto& line : unremoved[part]) report.unremoved(line);
                report.partDone(s.part, failed[part]);
                pump();
                break;
        }
        if (!ok) {
            failed[part] = true;
            unremoved[part].push_back(s.failure);
        }
    }
    deleteFile(logPath, 0, {});
    return {{}, failed[0] || failed[1] || failed[2]};
}

InstallPlaces installPlaces(const std::string& setupFolder) {
    auto special = [](platform::SpecialFolder f) { return platform::folders().specialFolder(f); };
    return {setupFolder, special(platform::SpecialFolder::Desktop),
            special(platform::SpecialFolder::Applications), special(platform::SpecialFolder::DataHome)};
}

UninstallPlaces uninstallPlaces(std::string_view installFolder) {
    UninstallPlaces places;
    const char* home = std::getenv("HOME");
    places.home = NormaliseFolder(home ? home : "");
    if (places.home.size() > 1) places.home.pop_back();
    auto special = [](platform::SpecialFolder f) { return platform::folders().specialFolder(f); };
    places.desktop = special(platform::SpecialFolder::Desktop);
    places.applications = special(platform::SpecialFolder::Applications);
    places.dataHome = special(platform::SpecialFolder::DataHome);
    places.config = special(platform::SpecialFolder::MenuConfig);
    places.commands = special(platform::SpecialFolder::Commands);
    if (isInstallationFolder(installFolder))
        places.linkedInstallFolder =
            !isRealFolder(std::string(installFolder.substr(0, installFolder.size() - 1)));
    return places;
}

}  // namespace setup
