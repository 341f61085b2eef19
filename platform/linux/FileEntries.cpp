/*
 * Wraps POSIX calls for classifying, comparing, removing, linking, reserving and renaming
 * directory entries, for a private temporary file that is written and synced, and for a guarded
 * read of a file the effective user owns. Results come back as bool, optional or NewName, and
 * errno is left as the failing call set it so callers can report the reason. removeEntry works
 * through a descriptor on the parent folder, so the final name is checked and removed within that
 * one directory. readOwnFile checks type, owner, mode and size on the open descriptor before it
 * reads.
 */
#include "platform/FileEntries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// Only called after a slash is known to exist: "/home/u/x" gives "/home/u", and "/x" gives "/"
// rather than an empty string.
std::string parentOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Reads errno from the call just made, so it must run straight after that call. EEXIST becomes
// Taken and any other error Failed.
NewName outcome(bool made) {
    if (made) return NewName::Made;
    return errno == EEXIST ? NewName::Taken : NewName::Failed;
}

}  // namespace

// lstat does not follow a final link, so a link is reported as Link, not as its target. A missing
// path, or one through a non-folder, is None; other errors such as EACCES give nullopt.
std::optional<EntryKind> entryKind(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return EntryKind::None;
        return std::nullopt;
    }
    if (S_ISREG(st.st_mode)) return EntryKind::File;
    if (S_ISLNK(st.st_mode)) return EntryKind::Link;
    if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
    return EntryKind::Other;
}

// Compares device and inode, so two hard links to one file match, while a symbolic link and its
// target do not. Any lstat failure gives false.
bool sameEntry(const std::string& a, const std::string& b) {
    struct stat first, second;
    return ::lstat(a.c_str(), &first) == 0 && ::lstat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool removeEntry(const std::string& path, bool folder) {
    std::size_t slash = path.rfind('/');
    // A path with no slash or ending in one ("dir/") has no final name to remove.
    if (slash == std::string::npos || slash + 1 == path.size()) return false;
    // O_NOFOLLOW makes a parent that is itself a symbolic link fail to open. That error is not
    // ENOENT, so it returns false.
    int dir = ::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // Its folder gone (removed by hand), the entry is gone with it.
    if (dir < 0) return errno == ENOENT;
    std::string name = path.substr(slash + 1);
    struct stat st;
    bool ok = false;
    // The name is judged as itself, so a link is removed as a file even when it points at a
    // folder. A name already gone counts as removed.
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        ok = errno == ENOENT;
    } else if (folder && !S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
    } else if (folder) {
        // AT_REMOVEDIR removes only an empty folder.
        ok = ::unlinkat(dir, name.c_str(), AT_REMOVEDIR) == 0;
    } else if (!S_ISDIR(st.st_mode)) {
        // Read-only on Windows means no write permission for the owner here.
        if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))
            ::fchmodat(dir, name.c_str(), (st.st_mode & 07777) | S_IWUSR, 0);
        // Links and other non-folder entries are unlinked here. A failed fchmodat is not checked;
        // the unlink is attempted regardless.
        ok = ::unlinkat(dir, name.c_str(), 0) == 0;
    } else {
        errno = EISDIR;
    }
    // close may change errno, so the removal's reason is saved across it.
    int saved = errno;
    ::close(dir);
    errno = saved;
    return ok;
}

NewName makeHardLink(const std::string& existing, const std::string& name) {
    return outcome(::link(existing.c_str(), name.c_str()) == 0);
}

NewName makeSymbolicLink(const std::string& target, const std::string& name) {
    return outcome(::symlink(target.c_str(), name.c_str()) == 0);
}

NewName reserveFile(const std::string& name) {
    // O_EXCL creates the name atomically, so an existing entry, even a dangling link, gives Taken.
    // The file is left empty with mode 0600 less the umask.
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return outcome(false);
    ::close(fd);
    return NewName::Made;
}

bool removeName(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool renameEntry(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::unique_ptr<PrivateFile> PrivateFile::create(const std::string& folder, const std::string& prefix,
                                                 const std::string& suffix) {
    // The six X before the suffix are replaced, and the suffix length tells mkstemps where they
    // are: folder "/tmp", prefix "a" and suffix ".txt" give "/tmp/aXXXXXX.txt".
    std::string path = folder + "/" + prefix + "XXXXXX" + suffix;
    int fd = ::mkstemps(path.data(), static_cast<int>(suffix.size()));
    if (fd < 0) return nullptr;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    return std::unique_ptr<PrivateFile>(new PrivateFile(std::move(path), fd));
}

// Only the descriptor is closed; the file stays on disk.
PrivateFile::~PrivateFile() {
    ::close(m_descriptor);
}

// Repeats write over partial writes and EINTR; a write of zero bytes sets ENOSPC so errno names
// the failure.
bool PrivateFile::writeSynced(std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(m_descriptor, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // A file system that cannot sync has nothing to sync.
    return left == 0 && (::fdatasync(m_descriptor) == 0 || errno == EINVAL);
}

// Trailing slashes are stripped ("/tmp//" becomes "/tmp", "/" stays) so lstat sees the folder
// itself; a link to a folder gives false.
bool privateFolder(const std::string& folder) {
    struct stat st;
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path.empty() || ::lstat(path.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

OwnFileBytes readOwnFile(const std::string& path, std::size_t maxBytes) {
    using Refusal = OwnFileBytes::Refusal;
    // strerror reads errno at the time of the refusal, so each refusal happens before the
    // descriptor is closed.
    auto refuse = [](Refusal refusal) {
        OwnFileBytes out;
        out.refusal = refusal;
        if (refusal == Refusal::System) out.reason = std::strerror(errno);
        return out;
    };
    // Non-blocking, so a pipe put in its place cannot hang the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // With O_NOFOLLOW, ELOOP means the final name is a symbolic link.
    if (fd < 0) return refuse(errno == ELOOP ? Refusal::Link : Refusal::System);
    struct stat st;
    OwnFileBytes out;
    if (::fstat(fd, &st) != 0) {
        out = refuse(Refusal::System);
    } else if (!S_ISREG(st.st_mode)) {
        out = refuse(Refusal::NotRegular);
    } else if (st.st_uid != ::geteuid()) {
        out = refuse(Refusal::OtherOwner);
    } else if (st.st_mode & (S_IWGRP | S_IWOTH)) {
        out = refuse(Refusal::OthersMayWrite);
    } else if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        // The size comes from fstat before any allocation, so maxBytes bounds the buffer.
        out = refuse(Refusal::TooLarge);
    } else {
        out.bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (got < out.bytes.size()) {
            ssize_t n = ::read(fd, out.bytes.data() + got, out.bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                out = refuse(Refusal::System);
                break;
            }
            // A file shorter than fstat reported stops the loop early, and the buffer is cut to
            // what was read.
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        // After a read error the whole result was replaced, so only a good read is trimmed.
        if (out.refusal == Refusal::None) out.bytes.resize(got);
    }
    ::close(fd);
    return out;
}

}  // namespace platform
