#include "platform/linux/WholeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

std::string reason() {
    return std::strerror(errno);
}

// Writes everything `write` gives into a fresh temporary file beside `path`
// and renames it into place.
template <typename Fill>
std::string writeBeside(const std::string& path, mode_t mode, Fill fill) {
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary = (folder == "/" ? "" : folder) + "/." + name + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return reason();
    std::string error = fill(fd);
    if (error.empty() && ::fchmod(fd, mode & 07777) != 0) error = reason();
    if (error.empty() && ::fsync(fd) != 0) error = reason();
    if (::close(fd) != 0 && error.empty()) error = reason();
    if (error.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) error = reason();
    if (!error.empty()) ::unlink(temporary.c_str());
    return error;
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

std::string replaceFile(const std::string& path, std::string_view bytes, mode_t mode) {
    return writeBeside(path, mode, [&](int fd) { return writeAll(fd, bytes.data(), bytes.size()); });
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
    std::string error = writeBeside(to, source.st_mode, [&](int fd) -> std::string {
        char buffer[1 << 16];
        for (;;) {
            ssize_t n = ::read(in, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return reason();
            if (n == 0) return {};
            if (auto e = writeAll(fd, buffer, static_cast<std::size_t>(n)); !e.empty()) return e;
        }
    });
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

}  // namespace platform
