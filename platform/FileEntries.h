// Entries of the file system taken as themselves, for an installer working
// in folders that others may write: a link is looked at, named and removed,
// never followed. Also a private file written as it goes, and the checked
// reading of a file only its owner may change.
//
// A failed call leaves the system's reason in errno, as the C library does.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

enum class EntryKind { None, File, Link, Folder, Other };

// What lies at `path` itself. None when nothing is there (also when a folder
// on the way is missing or is no folder); nullopt when it cannot be looked at.
std::optional<EntryKind> entryKind(const std::string& path);

// True when both paths name one entry (links not followed).
bool sameEntry(const std::string& a, const std::string& b);

// Removes the entry at `path` through its folder, opened without following a
// link, so neither the entry nor the folder holding it can lead elsewhere:
// an empty folder when `folder`, otherwise anything but a folder (a file
// the owner may not write gains write permission first). A missing entry, or
// a missing folder holding it, counts as removed. errno tells a folder that
// is not empty (ENOTEMPTY or EEXIST) from an entry of the wrong kind
// (ENOTDIR, EISDIR).
bool removeEntry(const std::string& path, bool folder);

// The outcome of giving an entry a new name: Taken when that name is already
// there, so another may be tried.
enum class NewName { Made, Taken, Failed };
// A hard link `name` to the entry at `existing` (to a link itself, never to
// what it leads to).
NewName makeHardLink(const std::string& existing, const std::string& name);
// A symbolic link `name` holding `target`.
NewName makeSymbolicLink(const std::string& target, const std::string& name);
// An empty file `name` only its owner may read or write, made exclusively.
NewName reserveFile(const std::string& name);

// Removes the name `path` (a link itself, never what it leads to).
bool removeName(const std::string& path);
// Renames `from` to `to`, replacing what `to` names.
bool renameEntry(const std::string& from, const std::string& to);

// A new file only its owner may read or write, made exclusively as
// folder + "/" + prefix + six random characters + suffix, kept open for
// writing and not inherited by programs started. The file stays when the
// object goes.
class PrivateFile {
public:
    // nullptr when it cannot be made.
    static std::unique_ptr<PrivateFile> create(const std::string& folder, const std::string& prefix,
                                               const std::string& suffix);
    ~PrivateFile();
    PrivateFile(const PrivateFile&) = delete;
    PrivateFile& operator=(const PrivateFile&) = delete;

    // Writes all of `bytes` and syncs the file's data to the disk.
    bool writeSynced(std::string_view bytes);
    const std::string& path() const { return m_path; }

private:
    PrivateFile(std::string path, int descriptor) : m_path(std::move(path)), m_descriptor(descriptor) {}
    std::string m_path;
    int m_descriptor;
};

// A file read only when it is a regular file (not a link) of the running
// user, writable by nobody else, of at most `maxBytes`; opening it never
// waits on a pipe put in its place.
struct OwnFileBytes {
    enum class Refusal { None, Link, NotRegular, OtherOwner, OthersMayWrite, TooLarge, System };
    std::string bytes;
    Refusal refusal = Refusal::None;
    std::string reason;  // the system's words, for Refusal::System
};
OwnFileBytes readOwnFile(const std::string& path, std::size_t maxBytes);

// Whether `folder` is a folder (not a link) of the running user that nobody
// else may write into: where a file of the user's may be kept without another
// user putting a link in its place.
bool privateFolder(const std::string& folder);

}  // namespace platform
