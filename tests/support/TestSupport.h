// Helpers shared by the test suites.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/ByteOrder.h"

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    // The path of `name` inside, as a string.
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// A file under tests/data.
std::string fixture(const std::string& name);

// A 32-bit little-endian value as four bytes, and read back at an offset.
inline std::string le32(std::uint32_t v) {
    std::string bytes(4, '\0');
    platform::putLe32(bytes.data(), v);
    return bytes;
}
inline std::uint32_t le32At(const std::string& bytes, std::size_t at) {
    return platform::readLe32(&bytes.at(at + 3) - 3);
}
// Writes `v` little-endian over the four bytes at `at`.
inline void putLe32At(std::string& bytes, std::size_t at, std::uint32_t v) {
    platform::putLe32(&bytes.at(at + 3) - 3, v);
}

// The bytes of a string, as the in-memory files take them.
inline std::span<const std::uint8_t> byteSpan(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// While it lives, files of this process cannot grow beyond `bytes`: a write
// past it fails as on a full device (the signal it would raise is ignored).
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(std::uint64_t bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    std::uint64_t m_saved = 0;
    void (*m_previous)(int) = nullptr;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// Polls `done` until it holds or `limit` has passed, and says which. For what
// another process does: the limit is generous, since a busy machine may take
// many times longer than an idle one, and an early answer ends the wait.
bool waitUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(120));

// The names in a folder, sorted: what a save leaves beside a file.
std::vector<std::string> folderEntries(const std::filesystem::path& folder);

// The permission bits of a file (a link's target).
unsigned modeOf(const std::string& path);

// While it lives, the process's umask is `mask`.
class ScopedUmask {
public:
    explicit ScopedUmask(unsigned mask);
    ~ScopedUmask();
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    unsigned m_saved = 0;
};

}  // namespace testsupport
