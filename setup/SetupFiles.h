// The file steps of installing and uninstalling, on the platform's calls that
// make them safe (platform/FileEntries.h): the private log written as it
// goes, the checked reading of a log, and removal that never follows a link
// and never recurses.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileEntries.h"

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
    // Copies the log so far to `path`, replacing it whole; an error text or empty.
    std::string copyInto(const std::string& path) const;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    std::string m_error;
    std::unique_ptr<platform::PrivateFile> m_file;
};

// The earlier files an installation replaces, each kept beside itself
// under a hidden name until the installation is over: put back when it is
// undone, deleted when it succeeds. A hard link keeps the file exactly; where
// the file system has none, a copy (of a link: a like link) serves.
class KeptFiles {
public:
    struct Unrestored {
        std::string path;
        std::string kept;  // where the earlier one stays
    };

    // Keeps what is at `path` (a file or a link) before it is replaced; a
    // missing entry or a folder needs nothing. An error text or empty.
    std::string keep(const std::string& path);
    bool kept(const std::string& path) const;
    bool empty() const { return m_kept.empty(); }
    // Puts every kept entry back, the last kept first; what could not be.
    std::vector<Unrestored> restore();
    // Deletes the kept entries: the new ones stay.
    void discard();

private:
    struct Entry {
        std::string path, kept;
    };
    std::vector<Entry> m_kept;
    // Every path asked about: one this run made itself is never kept later.
    std::vector<std::string> m_seen;
};

// The bytes of a log the uninstaller may act on: a regular file (not a link)
// of the running user, writable by nobody else, at most 1 MB. Otherwise the
// message to show, in the system's words for a file that cannot be opened.
struct LogBytes {
    std::string bytes;
    std::string error;   // empty when read
    std::string reason;  // the error's reason alone, a sentence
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

// Removes a folder when it is empty (never a link, never its contents),
// with retries as deleteFile. A missing folder counts as removed; one that
// holds anything is left at once, as it will not empty itself.
enum class FolderRemoval { Removed, HoldsEntries, Failed };
FolderRemoval removeFolder(const std::string& path, int retries, const std::function<void()>& between);

// The reason of the last failed call, in the system's words.
std::string systemReason();

}  // namespace setup
