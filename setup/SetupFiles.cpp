#include "setup/SetupFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/WholeFiles.h"
#include "setup/SetupLogic.h"

namespace setup {
namespace {

std::string parentOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Runs `once` until it succeeds or the tries are spent.
bool withRetries(int retries, const std::function<void()>& between, const std::function<bool()>& once) {
    for (int attempt = 0;; ++attempt) {
        if (once()) return true;
        if (attempt >= retries) return false;
        if (between) between();
    }
}

// Removes the entry `path` through its folder, opened without following a
// link, so neither the entry nor the folder holding it can lead elsewhere.
bool removeEntry(const std::string& path, bool folder) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 == path.size()) return false;
    int dir = ::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // Its folder gone (removed by hand), the entry is gone with it.
    if (dir < 0) return errno == ENOENT;
    std::string name = path.substr(slash + 1);
    struct stat st;
    bool ok = false;
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        ok = errno == ENOENT;
    } else if (folder) {
        ok = S_ISDIR(st.st_mode) && ::unlinkat(dir, name.c_str(), AT_REMOVEDIR) == 0;
    } else if (!S_ISDIR(st.st_mode)) {
        // Read-only on Windows means no write permission for the owner here.
        if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))
            ::fchmodat(dir, name.c_str(), (st.st_mode & 07777) | S_IWUSR, 0);
        ok = ::unlinkat(dir, name.c_str(), 0) == 0;
    } else {
        errno = EISDIR;
    }
    int saved = errno;
    ::close(dir);
    errno = saved;
    return ok;
}

// A name ending that nothing in the folder is likely to have; the kept
// entries end in it, so no desktop tool reads them for what they were.
std::string keptSuffix() {
    static std::mt19937 random{std::random_device{}()};
    static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string out = ".kept-";
    for (int i = 0; i < 8; ++i) out += kDigits[random() % (sizeof kDigits - 1)];
    return out;
}

}  // namespace

std::string KeptFiles::keep(const std::string& path) {
    if (std::find(m_seen.begin(), m_seen.end(), path) != m_seen.end()) return {};
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) return systemReason();
        m_seen.push_back(path);
        return {};
    }
    // A folder in the way makes the write fail by itself.
    if (S_ISDIR(st.st_mode)) return {};
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return "It is not a regular file.";
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "It has no folder.";
    std::string leadsTo;
    if (S_ISLNK(st.st_mode)) {
        std::optional<std::string> target = platform::linkTarget(path);
        if (!target) return systemReason();
        leadsTo = std::move(*target);
    }
    const std::string stem = path.substr(0, slash + 1) + "." + path.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string kept = stem + keptSuffix();
        // A hard link to the entry itself (never what a link leads to).
        bool made = ::link(path.c_str(), kept.c_str()) == 0;
        if (!made && errno == EEXIST) continue;
        if (!made && S_ISLNK(st.st_mode)) {
            made = ::symlink(leadsTo.c_str(), kept.c_str()) == 0;
            if (!made && errno == EEXIST) continue;
            if (!made) return systemReason();
        } else if (!made) {
            // No hard links on this file system: a copy, its name reserved first.
            int fd = ::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0 && errno == EEXIST) continue;
            if (fd < 0) return systemReason();
            ::close(fd);
            if (std::string error = platform::copyFileReplacing(path, kept); !error.empty()) {
                ::unlink(kept.c_str());
                return error;
            }
        }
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
        struct stat now, kept;
        // Never replaced (copied onto itself): only the second name goes.
        const bool same = ::lstat(it->path.c_str(), &now) == 0 && ::lstat(it->kept.c_str(), &kept) == 0 &&
                          now.st_dev == kept.st_dev && now.st_ino == kept.st_ino;
        const bool ok =
            same ? ::unlink(it->kept.c_str()) == 0 : ::rename(it->kept.c_str(), it->path.c_str()) == 0;
        if (!ok) failed.push_back({it->path, it->kept});
    }
    m_kept.clear();
    m_seen.clear();
    return failed;
}

void KeptFiles::discard() {
    for (const auto& e : m_kept) ::unlink(e.kept.c_str());
    m_kept.clear();
    m_seen.clear();
}

std::string systemReason() {
    return std::strerror(errno);
}

PrivateLog::PrivateLog(const std::string& folder, std::string* error) {
    auto open = [this](const std::string& base) {
        m_path = base + "/lorikeet-setup-XXXXXX.log";
        m_fd = ::mkstemps(m_path.data(), 4);
    };
    // A new account may have no cache folder yet; the system's temporary
    // folder serves then, the file being private all the same.
    if (!folder.empty()) open(folder);
    if (m_fd < 0 && (folder.empty() || errno == ENOENT)) {
        const char* tmp = std::getenv("TMPDIR");
        open(tmp && *tmp == '/' ? tmp : "/tmp");
    }
    if (m_fd < 0) {
        *error = systemReason();
        m_path.clear();
        return;
    }
    ::fcntl(m_fd, F_SETFD, FD_CLOEXEC);
    error->clear();
}

PrivateLog::~PrivateLog() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_path.empty()) ::unlink(m_path.c_str());
}

bool PrivateLog::write(const std::string& bytes) {
    m_text += bytes;
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(m_fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    bool ok = left == 0 && (::fdatasync(m_fd) == 0 || errno == EINVAL);
    if (!ok && m_error.empty()) m_error = systemReason();
    return ok;
}

std::string PrivateLog::copyInto(const std::string& path) const {
    return platform::copyFileReplacing(m_path, path);
}

LogBytes readSetupLog(const std::string& path) {
    auto refuse = [&](const std::string& reason) {
        return LogBytes{{}, "Cannot open file \"" + path + "\". " + reason};
    };
    // Non-blocking, so a pipe put in its place cannot hang the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return refuse(errno == ELOOP ? "It is a symbolic link." : systemReason());
    struct stat st;
    LogBytes out;
    if (::fstat(fd, &st) != 0) {
        out = refuse(systemReason());
    } else if (!S_ISREG(st.st_mode)) {
        out = refuse("It is not a regular file.");
    } else if (st.st_uid != ::geteuid()) {
        out = refuse("It belongs to another user.");
    } else if (st.st_mode & (S_IWGRP | S_IWOTH)) {
        out = refuse("Other users can change it.");
    } else if (static_cast<std::size_t>(st.st_size) > SetupLogText::kMaxBytes) {
        out = refuse("It is larger than 1 MB.");
    } else {
        out.bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (got < out.bytes.size()) {
            ssize_t n = ::read(fd, out.bytes.data() + got, out.bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                out = refuse(systemReason());
                break;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (out.error.empty()) out.bytes.resize(got);
    }
    ::close(fd);
    return out;
}

bool isRealFolder(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool existsNoFollow(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool deleteFile(const std::string& path, int retries, const std::function<void()>& between) {
    return withRetries(retries, between, [&] { return removeEntry(path, false); });
}

bool removeFolder(const std::string& path, int retries, const std::function<void()>& between) {
    return withRetries(retries, between, [&] { return removeEntry(path, true); });
}

}  // namespace setup
