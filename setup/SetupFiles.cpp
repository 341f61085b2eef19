/*
 * Carries out the file steps of installing and uninstalling on the platform calls. KeptFiles holds
 * aside, under a second name beside it, each entry an installation is about to replace, then
 * either renames those back newest first (restore) or deletes them (discard); both clear its
 * lists. PrivateLog creates its private file when constructed, writes synced bytes, keeps the
 * first write failure and removes the file when destroyed. readSetupLog turns a refused read into
 * a message and a sentence. deleteFile and removeFolder repeat a removal with a caller-supplied
 * pause between tries.
 */
#include "setup/SetupFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>

#include "platform/WholeFiles.h"
#include "setup/SetupLogic.h"

namespace setup {
namespace {

// Runs `once` until it succeeds or the tries are spent.
bool withRetries(int retries, const std::function<void()>& between, const std::function<bool()>& once) {
    // With retries = 2, once runs at most three times and between runs twice, only between failed
    // tries; a negative retries still allows one try.
    for (int attempt = 0;; ++attempt) {
        if (once()) return true;
        if (attempt >= retries) return false;
        if (between) between();
    }
}

// A name ending that nothing in the folder is likely to have; the kept
// entries end in it, so no desktop tool reads them for what they were.
std::string keptSuffix() {
    // Seeded once and shared by every call, so later calls continue one sequence instead of
    // reseeding.
    static std::mt19937 random{std::random_device{}()};
    static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string out = ".kept-";
    // sizeof kDigits counts the terminating null, so subtracting one keeps each index within the
    // 36 letters and digits.
    for (int i = 0; i < 8; ++i) out += kDigits[random() % (sizeof kDigits - 1)];
    return out;
}

}  // namespace

std::string KeptFiles::keep(const std::string& path) {
    // A path asked about before needs no work: either it was kept already, or it was missing then
    // and so was made by this run.
    if (std::find(m_seen.begin(), m_seen.end(), path) != m_seen.end()) return {};
    const std::optional<platform::EntryKind> kind = platform::entryKind(path);
    if (!kind) return systemReason();
    if (*kind == platform::EntryKind::None) {
        // A missing entry is recorded so that, once the installation creates it, a later keep call
        // does not hold aside the new file.
        m_seen.push_back(path);
        return {};
    }
    // A folder in the way makes the write fail by itself.
    if (*kind == platform::EntryKind::Folder) return {};
    if (*kind == platform::EntryKind::Other) return "It is not a regular file.";
    // The hidden name is made in the entry's own folder, so a path without a slash cannot be given
    // one.
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "It has no folder.";
    const bool link = *kind == platform::EntryKind::Link;
    std::string leadsTo;
    // A link's target is read before any name is made, because a symbolic copy needs it if a hard
    // link fails.
    if (link) {
        std::optional<std::string> target = platform::linkTarget(path);
        if (!target) return systemReason();
        leadsTo = std::move(*target);
    }
    using platform::NewName;
    // For /opt/app/tool the stem is /opt/app/.tool, and each try adds ".kept-" and eight random
    // characters to it.
    const std::string stem = path.substr(0, slash + 1) + "." + path.substr(slash + 1);
    // Up to 100 names are tried; Taken moves on to a new random name.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string kept = stem + keptSuffix();
        // A hard link to the entry itself (never what a link leads to).
        NewName made = platform::makeHardLink(path, kept);
        if (made == NewName::Taken) continue;
        // When a hard link to a link fails, a new symbolic link with the same target stands in; a
        // regular file falls to the copy below.
        if (made == NewName::Failed && link) {
            made = platform::makeSymbolicLink(leadsTo, kept);
            if (made == NewName::Taken) continue;
            if (made == NewName::Failed) return systemReason();
        } else if (made == NewName::Failed) {
            // No hard links on this file system: a copy, its name reserved first.
            made = platform::reserveFile(kept);
            if (made == NewName::Taken) continue;
            if (made == NewName::Failed) return systemReason();
            // On a failed copy the reserved name is removed again, so no partial file stays beside
            // the original.
            if (std::string error = platform::copyFileReplacing(path, kept); !error.empty()) {
                platform::removeName(kept);
                return error;
            }
        }
        // Recorded in the order of keeping, which restore walks backwards.
        m_kept.push_back({path, kept});
        m_seen.push_back(path);
        return {};
    }
    return "No free name was found beside it.";
}

bool KeptFiles::kept(const std::string& path) const {
    return std::any_of(m_kept.begin(), m_kept.end(), [&](const Entry& e) { return e.path == path; });
}

std::vector<KeptFiles::Unrestored> KeptFiles::restore() {
    std::vector<Unrestored> failed;
    for (auto it = m_kept.rbegin(); it != m_kept.rend(); ++it) {
        // Never replaced (copied onto itself): only the second name goes.
        const bool ok = platform::sameEntry(it->path, it->kept) ? platform::removeName(it->kept)
                                                                : platform::renameEntry(it->kept, it->path);
        if (!ok) failed.push_back({it->path, it->kept});
    }
    // Both lists are cleared even when some entries failed, so those are only reported, never
    // tried again by a later call.
    m_kept.clear();
    m_seen.clear();
    return failed;
}

void KeptFiles::discard() {
    for (const auto& e : m_kept) platform::removeName(e.kept);
    m_kept.clear();
    m_seen.clear();
}

std::string systemReason() {
    // Reads errno when called, so it must come before any other call that can change it.
    return std::strerror(errno);
}

PrivateLog::PrivateLog(const std::string& folder, std::string* error) {
    auto open = [this](const std::string& base) {
        m_file = platform::PrivateFile::create(base, "lorikeet-setup-", ".log");
    };
    // A new account may have no cache folder yet; the system's temporary
    // folder serves then, the file being private all the same.
    if (!folder.empty()) open(folder);
    // The fallback is tried only when no folder was given or creation failed with ENOENT; any
    // other failure, such as a permission error, is reported instead.
    if (!m_file && (folder.empty() || errno == ENOENT)) {
        const char* tmp = std::getenv("TMPDIR");
        // TMPDIR is used only when it is an absolute path; an unset, empty or relative value gives
        // /tmp.
        open(tmp && *tmp == '/' ? tmp : "/tmp");
    }
    // error must not be null; on failure it gets the reason and the object stays without a file.
    if (!m_file) {
        *error = systemReason();
        return;
    }
    m_path = m_file->path();
    error->clear();
}

PrivateLog::~PrivateLog() {
    // The file is closed before its name is removed.
    m_file.reset();
    if (!m_path.empty()) platform::removeName(m_path);
}

bool PrivateLog::write(const std::string& bytes) {
    // With no file, errno is set so systemReason reports a bad file descriptor instead of some
    // earlier reason.
    if (!m_file) errno = EBADF;
    bool ok = m_file && m_file->writeSynced(bytes);
    // Only the first failure's reason is kept; later failures still return false.
    if (!ok && m_error.empty()) m_error = systemReason();
    return ok;
}

std::string PrivateLog::copyInto(const std::string& path) const {
    return platform::copyFileReplacing(m_path, path);
}

LogBytes readSetupLog(const std::string& path) {
    using Refusal = platform::OwnFileBytes::Refusal;
    platform::OwnFileBytes read = platform::readOwnFile(path, SetupLogText::kMaxBytes);
    std::string reason;
    switch (read.refusal) {
        case Refusal::None:
            return LogBytes{std::move(read.bytes), {}, {}};
        case Refusal::Link:
            reason = "It is a symbolic link.";
            break;
        case Refusal::NotRegular:
            reason = "It is not a regular file.";
            break;
        case Refusal::OtherOwner:
            reason = "It belongs to another user.";
            break;
        case Refusal::OthersMayWrite:
            reason = "Other users can change it.";
            break;
        case Refusal::TooLarge:
            reason = "It is larger than 1 MB.";
            break;
        case Refusal::System:
            reason = std::move(read.reason);
            break;
    }
    std::string sentence = reason;
    // The sentence gets a final period when the reason lacks one, as in "No such file or
    // directory.", while the message keeps the reason as given.
    if (!sentence.empty() && sentence.back() != '.') sentence += '.';
    return LogBytes{{}, "Cannot open file \"" + path + "\". " + reason, sentence};
}

bool isRealFolder(const std::string& path) {
    return platform::entryKind(path) == platform::EntryKind::Folder;
}

bool existsNoFollow(const std::string& path) {
    const std::optional<platform::EntryKind> kind = platform::entryKind(path);
    // An entry whose kind cannot be read counts as absent; a link counts as present even when it
    // leads nowhere.
    return kind && *kind != platform::EntryKind::None;
}

bool deleteFile(const std::string& path, int retries, const std::function<void()>& between) {
    return withRetries(retries, between, [&] { return platform::removeEntry(path, false); });
}

FolderRemoval removeFolder(const std::string& path, int retries, const std::function<void()>& between) {
    for (int attempt = 0;; ++attempt) {
        if (platform::removeEntry(path, true)) return FolderRemoval::Removed;
        // A folder that still holds entries is reported at once without retrying; systems report
        // that case as ENOTEMPTY or EEXIST.
        if (errno == ENOTEMPTY || errno == EEXIST) return FolderRemoval::HoldsEntries;
        if (attempt >= retries) return FolderRemoval::Failed;
        if (between) between();
    }
}

}  // namespace setup
