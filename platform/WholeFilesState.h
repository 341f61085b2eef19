// What a file replacement is whatever system writes it: the bytes gathered
// for the next write, where the next byte goes, the first failure. The
// system's own part (its handles on the temporary file, the raw write, the
// sync and the rename) is State::System in platform/<system>/WholeFiles.cpp;
// those and platform/WholeFiles.cpp alone include this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/WholeFiles.h"

namespace platform {

inline constexpr std::size_t kRandomLetters = 8;
inline constexpr std::size_t kBufferBytes = std::size_t(1) << 16;
// Earlier versions named a menu's temporary file NAME.part-N and took no
// lock; one untouched this long is taken for a leftover.
inline constexpr int kLegacyAgeSeconds = 60 * 60;

// Tells the test hook, if one is set, that a replacement reached `stage`.
void reached(ReplaceStage stage, std::uint64_t bytes);

// The start of the temporaries' names for the file `name`; kRandomLetters
// letters follow it.
std::string patternOf(const std::string& name);

// What the folder entry `entry` is to the file `name`.
enum class Leftover { None, Ours, Legacy };
Leftover leftoverOf(const std::string& entry, const std::string& name);

struct FileReplacement::State {
    virtual ~State() = default;

    std::string target, folderPath, name;
    std::string temporaryPath;
    ReplaceOptions options;
    std::string error;
    std::vector<char> buffer;
    std::uint64_t position = 0;  // where the next byte goes
    std::uint64_t flushed = 0;   // the file's position after the last flush
    std::uint64_t size = 0;

    bool flush();
    // Writes `count` bytes at the file's position; false (the reason kept)
    // when they could not all go.
    bool send(const char* data, std::size_t count);
    // Keeps the first failure's reason, abandons the replacement and returns
    // the reason.
    std::string fail(std::string why);
    void abandon();

    // The system's part; texts are its reasons, empty on success.
    struct System;
    virtual bool isOpen() const = 0;
    // The system's reason for writing when the file is closed.
    virtual std::string closedReason() const = 0;
    // Every byte at the file's position.
    virtual std::string writeOut(const char* data, std::size_t count) = 0;
    virtual std::string moveTo(std::uint64_t position) = 0;
    // With every byte out: the temporary synced and renamed over the target.
    virtual std::string putInPlace() = 0;
    // Closes the temporary file and removes it unless it is in place.
    virtual void discard() = 0;
};

// Writes what `read` gives (a count, 0 at the end or when it failed, telling
// why in its last argument) into `file` and commits it; a failed read's
// reason is returned instead, the file left uncommitted.
using ReadInto = std::function<std::size_t(char* into, std::size_t room, std::string& error)>;
std::string copyAndCommit(FileReplacement& file, const ReadInto& read);

}  // namespace platform
