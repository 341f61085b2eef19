#include "platform/WholeFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <tuple>
#include <utility>

#include "platform/FilePaths.h"
#include "platform/WholeFilesState.h"

namespace platform {
namespace {

std::string reason() {
    return std::strerror(errno);
}

// The file a path names once symbolic links at its end are followed; a
// dangling link gives the missing file it points to, which a save creates.
bool followLinks(std::string& path, std::string* error) {
    for (int hops = 0;; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        if (hops == 40) {
            *error = std::strerror(ELOOP);
            return false;
        }
        std::optional<std::string> target = linkTarget(path);
        if (!target || target->empty()) {
            *error = target ? std::strerror(ENOENT) : reason();
            return false;
        }
        std::string next = std::move(*target);
        if (next[0] != '/') {
            std::size_t slash = path.rfind('/');
            if (slash != std::string::npos) next = path.substr(0, slash + 1) + next;
        }
        path = next;
    }
}

mode_t currentUmask() {
    if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned value = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, f))
            found = std::sscanf(line, "Umask: %o", &value) == 1;
        std::fclose(f);
        if (found) return static_cast<mode_t>(value & 0777);
    }
    // Kernels without the field: reading the umask means setting it.
    mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

std::string randomLetters() {
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[kRandomLetters];
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        static std::atomic<std::uint64_t> counter{0};
        std::uint64_t seed = static_cast<std::uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ull ^
                             static_cast<std::uint64_t>(std::time(nullptr)) ^ (++counter << 20);
        for (auto& b : bytes) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            b = static_cast<unsigned char>(seed >> 56);
        }
    }
    std::string out;
    for (unsigned char b : bytes) out += letters[b % (sizeof letters - 1)];
    return out;
}

// Removes the temporaries of `name` in the folder that no live writer holds.
void removeLeftovers(int folder, const std::string& name) {
    int scan = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (scan < 0) return;
    DIR* dir = ::fdopendir(scan);
    if (!dir) {
        ::close(scan);
        return;
    }
    while (const dirent* e = ::readdir(dir)) {
        const std::string entry = e->d_name;
        const Leftover kind = leftoverOf(entry, name);
        if (kind == Leftover::None) continue;
        struct stat before, now;
        if (::fstatat(folder, entry.c_str(), &before, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(before.st_mode))
            continue;
        if (kind == Leftover::Legacy && before.st_mtime > std::time(nullptr) - kLegacyAgeSeconds) continue;
        int fd = ::openat(folder, entry.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // Holding the lock while removing: a writer that made the file a
        // moment ago waits for it, then sees its file gone and makes another.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &before) == 0 &&
            ::fstatat(folder, entry.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == before.st_dev &&
            now.st_ino == before.st_ino)
            ::unlinkat(folder, entry.c_str(), 0);
        ::close(fd);
    }
    ::closedir(dir);
}

std::string writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? reason() : std::string("nothing written");
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return {};
}

}  // namespace

struct FileReplacement::State::System final : FileReplacement::State {
    std::string temporary;  // its name in the folder
    int folder = -1;
    int fd = -1;
    bool existed = false;
    struct stat old {};
    std::uint64_t writtenBack = 0;  // with writeBackEarly: bytes handed to the disk

    bool isOpen() const override { return fd >= 0; }
    std::string closedReason() const override { return std::strerror(EBADF); }

    std::string writeOut(const char* data, std::size_t count) override {
        std::string error = writeAll(fd, data, count);
        if (error.empty()) writeBack(flushed + count);
        return error;
    }

    // Starts writing each whole chunk out and waits for the one before it,
    // which bounds the dirty pages to two chunks and overlaps the disk with
    // the producer. Only a hint: the sync at commit still decides.
    void writeBack(std::uint64_t end) {
        constexpr std::uint64_t kChunk = std::uint64_t(8) << 20;
        if (!options.writeBackEarly) return;
        while (end >= writtenBack + kChunk) {
            ::sync_file_range(fd, static_cast<off_t>(writtenBack), kChunk, SYNC_FILE_RANGE_WRITE);
            if (writtenBack >= kChunk)
                ::sync_file_range(
                    fd, static_cast<off_t>(writtenBack - kChunk), kChunk,
                    SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
            writtenBack += kChunk;
        }
    }

    std::string moveTo(std::uint64_t to) override {
        return ::lseek(fd, static_cast<off_t>(to), SEEK_SET) < 0 ? reason() : std::string();
    }

    // The permission bits the new file takes.
    mode_t finalMode() const {
        if (options.mode >= 0) return static_cast<mode_t>(options.mode) & 07777;
        mode_t mode = existed ? old.st_mode & 07777 : (options.executable ? 0777 : 0666) & ~currentUmask();
        if (existed && options.executable) {
            if (mode & S_IRUSR) mode |= S_IXUSR;
            if (mode & S_IRGRP) mode |= S_IXGRP;
            if (mode & S_IROTH) mode |= S_IXOTH;
        }
        return mode;
    }

    std::string putInPlace() override {
        // The owner where we may (a superuser saving someone's file), the
        // group where we belong to it; neither is a reason to fail.
        if (existed && options.mode < 0 && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
            if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
                [[maybe_unused]] int ignored = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
            }
        }
        if (::fchmod(fd, finalMode()) != 0) return fail(reason());
        if (::fsync(fd) != 0) return fail(reason());
        reached(ReplaceStage::Synced, size);
        if (::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) return fail(reason());
        temporary.clear();
        reached(ReplaceStage::Renamed, size);
        // The rename itself reaches the disk only with the folder; some file
        // systems cannot sync a folder and say so with EINVAL.
        std::string late;
        if (::fsync(folder) != 0 && errno != EINVAL && errno != EROFS) late = reason();
        if (::close(fd) != 0 && late.empty() && errno != EINTR) late = reason();
        fd = -1;
        close();
        return late;
    }

    void discard() override {
        if (!temporary.empty() && folder >= 0) ::unlinkat(folder, temporary.c_str(), 0);
        temporary.clear();
        close();
    }

    void close() {
        if (fd >= 0) ::close(fd);
        if (folder >= 0) ::close(folder);
        fd = folder = -1;
    }
};

// A target's folder (".", "/" or the path before its last "/") and its name.
static std::pair<std::string, std::string> splitTarget(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    if (slash == std::string::npos) return {".", target};
    return {target.substr(0, slash == 0 ? 1 : slash), target.substr(slash + 1)};
}

void removeDeadTemporaries(const std::string& path) {
    std::string target = path, ignored;
    if (!followLinks(target, &ignored)) return;
    const auto [folderPath, name] = splitTarget(target);
    if (name.empty()) return;
    const int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    removeLeftovers(folder, name);
    ::close(folder);
}

std::unique_ptr<FileReplacement> FileReplacement::begin(const std::string& path,
                                                        const ReplaceOptions& options, std::string* reason) {
    std::string ignored;
    std::string& error = reason ? *reason : ignored;
    auto state = std::make_unique<State::System>();
    State::System& s = *state;
    std::unique_ptr<FileReplacement> out(new FileReplacement);
    out->m = std::move(state);
    s.options = options;
    s.target = path;
    if (options.followLinks && !followLinks(s.target, &error)) return nullptr;
    std::tie(s.folderPath, s.name) = splitTarget(s.target);
    s.folder = ::open(s.folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (s.folder < 0) {
        error = platform::reason();
        return nullptr;
    }
    if (s.name.empty()) {
        error = std::strerror(EISDIR);
        return nullptr;
    }
    s.existed =
        ::fstatat(s.folder, s.name.c_str(), &s.old, options.followLinks ? 0 : AT_SYMLINK_NOFOLLOW) == 0;
    removeLeftovers(s.folder, s.name);
    const std::string pattern = patternOf(s.name);
    for (int attempt = 0; attempt < 100 && s.fd < 0; ++attempt) {
        const std::string temporary = pattern + randomLetters();
        // Private while it is written; the final permissions come at commit.
        int fd =
            ::openat(s.folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            error = platform::reason();
            return nullptr;
        }
        // A save cleaning up may have taken this file for a leftover in the
        // moment before it was locked: then it is gone, and another is made.
        // Where the file system has no locks, no save removes anything, and
        // the file is written unlocked.
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat mine, named;
        if (::fstat(fd, &mine) != 0 || mine.st_nlink == 0 ||
            ::fstatat(s.folder, temporary.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            named.st_ino != mine.st_ino || named.st_dev != mine.st_dev) {
            ::close(fd);
            continue;
        }
        s.fd = fd;
        s.temporary = temporary;
        s.temporaryPath = (s.folderPath == "/" ? "" : s.folderPath) + "/" + temporary;
    }
    if (s.fd < 0) {
        error = std::strerror(EEXIST);
        return nullptr;
    }
    s.buffer.reserve(kBufferBytes);
    reached(ReplaceStage::Created, 0);
    return out;
}

std::string copyFileReplacing(const std::string& from, const std::string& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return reason();
    struct stat source, target;
    if (::fstat(in, &source) != 0 || !S_ISREG(source.st_mode)) {
        std::string error = S_ISREG(source.st_mode) ? reason() : "not a regular file";
        ::close(in);
        return error;
    }
    // Re-installing from the installed copy: the file is already in place.
    if (::stat(to.c_str(), &target) == 0 && target.st_dev == source.st_dev &&
        target.st_ino == source.st_ino) {
        ::close(in);
        return {};
    }
    std::string error;
    auto file = FileReplacement::begin(
        to, {.mode = static_cast<int>(source.st_mode & 07777), .followLinks = false}, &error);
    if (file) {
        error = copyAndCommit(*file, [in](char* into, std::size_t room, std::string& why) -> std::size_t {
            for (;;) {
                const ssize_t n = ::read(in, into, room);
                if (n >= 0) return static_cast<std::size_t>(n);
                if (errno != EINTR) {
                    why = reason();
                    return 0;
                }
            }
        });
    }
    ::close(in);
    return error;
}

bool makeFolders(const std::string& folder, std::vector<std::string>* created, std::string* error) {
    for (std::size_t at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
        std::string part = folder.substr(0, at);
        if (!part.empty() && ::mkdir(part.c_str(), 0755) == 0) {
            if (created) created->push_back(part);
        } else if (!part.empty() && errno != EEXIST) {
            if (error) *error = reason();
            return false;
        }
        if (at == std::string::npos) break;
    }
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (error) *error = "not a folder";
        return false;
    }
    return true;
}

std::optional<std::string> linkTarget(const std::string& path) {
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) return std::nullopt;
    if (static_cast<std::size_t>(n) >= target.size()) {
        errno = ENAMETOOLONG;
        return std::nullopt;
    }
    target.resize(static_cast<std::size_t>(n));
    return target;
}

std::FILE* openOrdinaryFile(const std::string& path) {
    // Opened without waiting and then looked at: a pipe named as a file
    // would otherwise hold the open until a writer came.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) ::close(fd);
    return f;
}

std::optional<std::uint64_t> fileSystemOf(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::lstat(path.c_str(), &st) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_dev);
}

std::filesystem::path fsPath(std::string_view utf8) {
    return std::filesystem::path(utf8);
}

std::string utf8Path(const std::filesystem::path& path) {
    return path.native();
}

}  // namespace platform
