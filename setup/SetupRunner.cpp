#include "setup/SetupRunner.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <set>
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

// A folder as the log's lines compare: without its trailing "/".
std::string folderKey(std::string path) {
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// One installation: the private log, the earlier files kept for an undo.
// The log may keep an earlier installation's entries too; this run's own
// record, numbered on its own, is what an undo removes.
class InstallRun {
public:
    InstallRun(RunReport& report, std::function<std::string()> now)
        : m_report(report), m_now(std::move(now)) {}
    ~InstallRun() { platform::desktop().setKeeper({}); }

    InstallOutcome run(const InstallPlan& plan);

private:
    // Carries out one step; an error text stops the run.
    std::string step(const InstallStep& s);
    void log(const std::string& text);
    void logFile(const std::string& path);
    // False when the log names the folder already.
    bool logFolder(const std::string& path);
    void logMade(const platform::ShellCreated& made);
    void keepRecord(const std::string& logPath);
    bool keepEarlier(const std::string& path);
    InstallOutcome fail(const std::string& what);
    std::vector<std::string> undo(std::vector<std::string>* notPutBack);

    RunReport& m_report;
    std::function<std::string()> m_now;
    SetupLogLines m_lines;
    std::unique_ptr<PrivateLog> m_log;
    // This run's own record, and the folders it names.
    SetupLogLines m_ownLines;
    std::string m_own;
    std::set<std::string> m_ownFolders;
    // The entries the log names, earlier ones included; folders without
    // their trailing "/".
    std::set<std::string> m_loggedFiles, m_loggedFolders;
    std::unique_ptr<KeptFiles> m_kept;
    std::string m_keepError;
    std::string m_notice;
    bool m_associationTried = false;
    bool m_associated = false;
    bool m_earlierAssociated = false;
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
    return {InstallOutcome::Result::Installed, {}, m_notice};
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
        case K::KeepRecord:
            keepRecord(s.source);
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
            logFile(s.destination);
            break;
        case K::MakeStarter:
            logMade(platform::desktop().CreateStarter(s.source));
            break;
        case K::MakeGroup: {
            // Logged whether it was there or not; one that was there before
            // this installation is named as existing, so it is never removed.
            const std::string key = folderKey(s.destination);
            const bool wasThere = !m_ownFolders.contains(key) && existsNoFollow(key);
            const bool newToLog = logFolder(s.destination);
            if (wasThere) {
                m_own += SetupLogLines::existingFolder(s.destination);
                if (newToLog) m_log->write(SetupLogLines::existingFolder(s.destination));
            }
            logMade(platform::desktop().CreateGroupFolder(s.text));
            break;
        }
        case K::MakeShortcut:
            error = platform::desktop().CreateShortcut(s.source, s.destination, s.text, s.arguments);
            if (!error.empty()) return error;
            if (existsNoFollow(s.destination)) logFile(s.destination);
            break;
        case K::Trace:
            platform::services().trace->write(s.text);
            break;
        case K::Associate:
            m_associationTried = true;
            error = platform::desktop().AssociateFileType(s.destination, s.source, s.text);
            if (!error.empty()) return "Setup could not associate menu files with the editor: " + error;
            log("Created association: " + s.destination);
            m_associated = true;
            break;
        case K::LogEnd:
            // The earlier installation's file type stays when this one leaves it alone.
            if (m_earlierAssociated && !m_associated)
                m_log->write(SetupLogLines::line("Created association: .mnf"));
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

void InstallRun::log(const std::string& text) {
    m_own += SetupLogLines::line(text);
    m_log->write(SetupLogLines::line(text));
}

void InstallRun::logFile(const std::string& path) {
    m_own += m_ownLines.createdFile(path);
    if (m_loggedFiles.insert(path).second) m_log->write(m_lines.createdFile(path));
}

bool InstallRun::logFolder(const std::string& path) {
    m_own += m_ownLines.createdFolder(path);
    m_ownFolders.insert(folderKey(path));
    if (!m_loggedFolders.insert(folderKey(path)).second) return false;
    m_log->write(m_lines.createdFolder(path));
    return true;
}

void InstallRun::logMade(const platform::ShellCreated& made) {
    for (const auto& f : made.folders) logFolder(f);
    for (const auto& f : made.files) logFile(f);
}

// The earlier installation's entries go into the log before this run's, so
// its uninstallation removes what both made. A log that cannot be kept
// whole is left out, and the person is told once the installation is done.
void InstallRun::keepRecord(const std::string& logPath) {
    if (platform::entryKind(logPath) == platform::EntryKind::None) return;  // a first installation
    const std::string folder = logPath.substr(0, logPath.rfind('/') + 1);
    const LogBytes bytes = readSetupLog(logPath);
    EarlierRecord record;
    if (bytes.error.empty())
        record = earlierRecord(SetupLogText(bytes.bytes), folder, uninstallPlaces(folder));
    const std::string problem = bytes.error.empty() ? record.problem : bytes.reason;
    if (!problem.empty()) {
        platform::services().trace->write("Earlier record not kept: " + problem);
        m_notice = "Setup could not use the record of the earlier installation, \"" + logPath +
                   "\": " + problem +
                   "\r\rSetup started a new record: uninstalling removes only what this installation made.";
        return;
    }
    // What is gone since needs no removing.
    for (const auto& f : record.folders)
        if (isRealFolder(folderKey(f)) && m_loggedFolders.insert(folderKey(f)).second)
            m_log->write(m_lines.createdFolder(f));
    for (const auto& f : record.files)
        if (existsNoFollow(f) && m_loggedFiles.insert(f).second) m_log->write(m_lines.createdFile(f));
    m_earlierAssociated = record.associated;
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
    // An undo removes what this run made, in a linked folder too, and
    // nothing of an earlier installation the log keeps.
    const UninstallPlan plan = planUninstall(SetupLogText(m_own), uninstallPlaces({}));
    // A file that replaced an earlier one is replaced in turn when the
    // earlier one is put back.
    auto putBackLater = [this](const std::string& file) { return m_kept && m_kept->kept(file); };
    for (const auto& file : plan.files)
        if (!putBackLater(file) && !deleteFile(file, 0, {})) stayed.push_back(file);
    for (const auto& file : plan.refusedFiles)
        if (!putBackLater(file)) stayed.push_back(file);
    // The type's files live in the applications folder, which may go next.
    if (m_associationTried) platform::desktop().RemoveFileType(".mnf");
    if (m_kept) {
        const bool putBack = !m_kept->empty();
        for (const auto& item : m_kept->restore())
            notPutBack->push_back(item.path + " (kept as " + item.kept + ")");
        // An earlier installation's type files are back: the databases follow.
        if (m_associationTried && putBack) platform::desktop().RefreshFileTypes();
        m_kept.reset();
    }
    // A folder this run made that holds anything now stays.
    for (const auto& folder : plan.folders) removeFolder(folder, 0, {});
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
                ok = removeFolder(s.path, kRetries, pump) != FolderRemoval::Failed;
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
