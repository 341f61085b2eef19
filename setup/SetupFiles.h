// The file steps of installing and uninstalling, on the POSIX calls that make
// them safe: the private log written as it goes, the checked reading of a
// log, and removal that never follows a link and never recurses.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace setup {

// "setup.log" written as the installation goes: a new private file (mode
// 0600) in `folder`, or in the system's temporary folder when `folder` does
// not exist, each line flushed at once. It is copied into the
// installation folder whole (copyInto) and removed with the object.
class PrivateLog {
public:
    // Empty `error` on success.
    PrivateLog(const std::string& folder, std::string* error);
    ~PrivateLog();
    PrivateLog(const PrivateLog&) = delete;
    PrivateLog& operator=(const PrivateLog&) = delete;

    // A failed write is kept: error() names the first, so the installation
    // can say its record is incomplete.
    bool write(const std::string& bytes);
    const std::string& error() const { return m_error; }
    // Everything given to write, also what failed to reach the file: the
    // record an undo works from.
    const std::string& text() const { return m_text; }
    // Copies the log so far to `path`, replacing it whole; an error text or empty.
    std::string copyInto(const std::string& path) const;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    std::string m_error;
    std::string m_text;
    int m_fd = -1;
};

// The bytes of a log the uninstaller may act on: a regular file (not a link)
// of the running user, writable by nobody else, at most 1 MB. Otherwise the
// message to show, in the system's words for a file that cannot be opened.
struct LogBytes {
    std::string bytes;
    std::string error;  // empty when read
};
LogBytes readSetupLog(const std::string& path);

// True when `path` is a folder itself, not a link to one.
bool isRealFolder(const std::string& path);
bool existsNoFollow(const std::string& path);

// Deletes a file (or a link, never what it points to) after giving its owner
// write permission, trying again `retries` more times with `between` called
// before each try. A missing file counts as deleted, also when its folder is
// gone; a folder is refused.
bool deleteFile(const std::string& path, int retries, const std::function<void()>& between);

// Removes an empty folder (never a link, never its contents), with retries
// as deleteFile. A missing folder counts as removed.
bool removeFolder(const std::string& path, int retries, const std::function<void()>& between);

// The reason of the last failed call, in the system's words.
std::string systemReason();

}  // namespace setup
