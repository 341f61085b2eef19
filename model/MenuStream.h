// Menu files and packages as files that record their own failure, and the
// tagged value routines every format is built from.
//
// Tagged value:  tag (1 byte) | length field (4, LE) | payload
//   tag 1: length 1, payload 1 byte
//   tag 2: length 2, payload 4 bytes (signed LE)
//   tag 3: length 4, payload 4 bytes (signed LE)
//   tag 4: length n, payload n bytes of text (no terminator)
//
// Reading is bounds-checked: a length is compared with what is left in the
// file before anything is allocated, and short reads at the end yield zeros.
// A reader that finds damage records it on the file it reads, so that several
// files can be read at once, and the caller asks the file what happened.
// Writing goes through the platform's whole-file writer
// (platform/WholeFiles.h): commit() puts the file in place only when every
// byte was written, so a failed save never loses the old file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {
class FileReplacement;
}

namespace model {

class MenuFile {
public:
    ~MenuFile();
    MenuFile(const MenuFile&) = delete;
    MenuFile& operator=(const MenuFile&) = delete;

    // Opens for reading, shared with everyone; nullptr when it cannot.
    static std::unique_ptr<MenuFile> openRead(const std::string& path);
    // Begins replacing `path` (a link's target, keeping the file's
    // permissions); nullptr when it cannot. The target is replaced by commit().
    // With `followLink` false a link at `path` is replaced itself, as an
    // unpacked file replaces what stands in its place.
    static std::unique_ptr<MenuFile> openWrite(const std::string& path, std::string* reason = nullptr,
                                               bool followLink = true);
    // Reads a copy of `bytes` as if it were a file: the fuzzers and tests
    // feed the readers without touching the disk.
    static std::unique_ptr<MenuFile> openMemory(std::span<const std::uint8_t> bytes);

    bool writing() const { return m_writing; }
    std::uint64_t position() const { return m_position; }
    std::uint64_t size() const { return m_size; }
    std::uint64_t remaining() const { return m_position < m_size ? m_size - m_position : 0; }

    // Reads up to `count` bytes; fewer at the end of the file.
    std::size_t read(void* out, std::size_t count);
    // Reads exactly `count` bytes or fills `out` with zeros and returns false.
    bool readExact(void* out, std::size_t count);
    void write(const void* bytes, std::size_t count);
    bool seek(std::uint64_t position);
    // Reading: the file ends at `end` (when that is sooner) for every read
    // and seek after, as a packed member ends where the next one begins.
    void endAt(std::uint64_t end);
    // Damage a reader found, or a write that failed; kept while the file is open.
    bool failed() const { return m_failed; }
    void fail() { m_failed = true; }
    // Writing: the system's reason for the first failure ("No space left on
    // device"); empty when it gave none.
    const std::string& failureReason() const { return m_reason; }
    // Writing: the file is made executable when it is put in place.
    void setExecutable() { m_executable = true; }

    // Writing: flushes and renames the temporary file over the target;
    // false (and the target untouched) when any write failed.
    bool commit();
    // Writing: removes the temporary file; the target stays as it was.
    void abandon();

private:
    MenuFile() = default;
    std::FILE* m_file = nullptr;
    std::vector<std::uint8_t> m_memory;
    bool m_inMemory = false;
    bool m_writing = false;
    bool m_failed = false;
    bool m_executable = false;
    std::string m_reason;
    std::uint64_t m_position = 0;
    std::uint64_t m_size = 0;
    std::unique_ptr<platform::FileReplacement> m_out;
};

// Opens `path` for writing as a save does: asks before overwriting when told
// to, and asks about a read-only file. nullptr when a question is answered
// other than Yes (`declined` set) or the file cannot be made (the system's
// reason in `reason`, when given).
std::unique_ptr<MenuFile> OpenForSaving(const std::string& path, bool askOverwrite, bool& declined,
                                        std::string* reason = nullptr);

// Little-endian values, raw. A short read at the end gives 0 and records
// nothing.
void WriteInt32(MenuFile& file, std::int32_t value);
void WriteByte(MenuFile& file, std::uint8_t value);
std::int32_t ReadInt32(MenuFile& file);
std::uint8_t ReadByte(MenuFile& file);

// One tagged value: an integer tag ignores the text, the text tag the integer.
void WriteTagged(MenuFile& file, int tag, std::int32_t value, const std::string& text);
void WriteEndByte(MenuFile& file);

// Each reads one tagged value; a different tag records a failure on the file
// and yields 0 or an empty text, reading nothing more. A negative length, one
// past the end of the file or a value the file ends inside fails the same way.
std::int32_t ReadTaggedInt(MenuFile& file);
std::string ReadTaggedText(MenuFile& file);
std::uint8_t ReadTaggedByte(MenuFile& file);

// Opening and closing by the design's names ---------------------------------

// A stream OpenMenuStream opened, or why it could not.
struct OpenedMenuStream {
    std::unique_ptr<MenuFile> MenuStream;  // nullptr: not opened
    // Writing: a question before replacing was answered other than Yes, the
    // publisher's choice, which callers do not report as a failure.
    bool MenuStreamDeclined = false;
    std::string reason;  // not opened for writing: the system's reason, when it gave one

    explicit operator bool() const { return MenuStream != nullptr; }
    MenuFile& operator*() const { return *MenuStream; }
    MenuFile* operator->() const { return MenuStream.get(); }
};

// Opens folder + fileName. For reading it is shared with everyone; for
// writing it asks before overwriting when told to, and asks about a
// read-only file, and opens nothing when an answer is other than Yes.
OpenedMenuStream OpenMenuStream(const std::string& fileName, const std::string& folder, bool write,
                                bool askOverwrite);

// Completes a write stream: false (the old file untouched) when any write
// failed or the file could not be put in place. A read stream needs nothing
// (it closes with its MenuFile): true.
bool CloseMenuStream(MenuFile& stream);

}  // namespace model
