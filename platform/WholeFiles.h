// Files written whole or not at all. The bytes go to a temporary file made
// exclusively beside the target, named ".NAME.lorikeet-XXXXXXXX"; it is
// synced and renamed over the target only when every byte is out, and the
// folder is synced after the rename. A failure leaves the old file as it was.
//
// A replacement keeps what the file was: through a symbolic link it replaces
// the file the link points to (the temporary beside that file), and an
// existing file keeps its permission bits and group. A new file gets what
// the umask allows (0666, or 0777 for a program).
//
// The writer holds a lock on its temporary file while it lives. The next
// replacement of the same file removes the temporaries of that file's own
// pattern whose lock is free, which only a writer that died leaves behind;
// one still being written is never touched.
//
// Results are an error text (the system's reason), empty on success.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ReplaceOptions {
    // A new file may be run by whoever may read it; an existing one gains
    // the same.
    bool executable = false;
    // A new file of ours with exactly these permission bits, whatever the
    // old one had (its owner and group included); -1: as above.
    int mode = -1;
    // False: a link in the path's place is replaced itself, never followed,
    // as an installer writing into a folder others may own needs.
    bool followLinks = true;
    // A large file written in order (a disc image): what is out goes to the
    // disk while more comes, so the sync before the rename finds little left.
    bool writeBackEarly = false;
};

// One replacement written as it goes; abandoned (the target untouched, no
// temporary left) unless commit() succeeds.
class FileReplacement {
public:
    // nullptr, with the reason, when no temporary file can be made.
    static std::unique_ptr<FileReplacement> begin(const std::string& path, const ReplaceOptions& options = {},
                                                  std::string* reason = nullptr);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False once any write failed; the first failure's reason is kept.
    bool write(const void* bytes, std::size_t count);
    // Moves within what was written, to patch a field written earlier.
    bool seek(std::uint64_t position);
    void setExecutable();
    const std::string& error() const;
    // The temporary file being written, beside the file it will replace (a
    // link's target when the path named a link).
    const std::string& temporaryPath() const;

    // Puts the file in place; empty on success. Any earlier failure is
    // returned instead and the target stays as it was.
    std::string commit();
    void abandon();

private:
    FileReplacement();
    struct State;
    std::unique_ptr<State> m;
};

std::string replaceFile(const std::string& path, std::string_view bytes, const ReplaceOptions& options = {});

// Removes what writers of `path` (through a link, of the file it points to)
// that died left behind, as the next replacement would: a large file killed
// mid-save need not wait for its next save to give its space back.
void removeDeadTemporaries(const std::string& path);

// Copies `from` over `to` with the source's permission bits; a link at `to`
// is replaced, not followed. Copying a file onto itself is a success that
// writes nothing.
std::string copyFileReplacing(const std::string& from, const std::string& to);

// Creates `folder` and the folders above it that are missing; `created`
// receives each one made, parents first. False when one could not be made.
bool makeFolders(const std::string& folder, std::vector<std::string>* created, std::string* error = nullptr);

// What the symbolic link at `path` holds, not followed further; nullopt (errno
// telling why) when `path` is no link or cannot be read.
std::optional<std::string> linkTarget(const std::string& path);

// Opens an ordinary file for reading ("rb"); nullptr for anything else (a
// folder, a pipe, a device) or when it cannot be opened. A pipe never holds
// the open waiting for a writer.
std::FILE* openOrdinaryFile(const std::string& path);

// The file system holding `path` (the entry itself, a link not followed), as
// a number that two entries share only when they lie on the same one;
// nullopt when it cannot be looked at.
std::optional<std::uint64_t> fileSystemOf(const std::string& path);

// The moments of a replacement, for tests that end a process at each one: the
// temporary file made, a block of bytes written to it (`bytes` so far), its
// data synced, the rename done. nullptr: no hook.
enum class ReplaceStage { Created, Written, Synced, Renamed };
using ReplaceStageHook = void (*)(ReplaceStage stage, std::uint64_t bytes);
void setReplaceStageHook(ReplaceStageHook hook);

}  // namespace platform
