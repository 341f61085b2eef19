/*
 * Implements MenuFile, a byte stream over a disk file, an in-memory copy or a pending file
 * replacement, with its own position, size and sticky failure flag, and the little-endian and
 * tagged value routines built on it. Reads are clamped to remaining(), so data that ends early
 * yields zeros instead of reading past the end, and the tagged readers also record a failure on
 * the file. Writes go through a FileReplacement, which commit() puts in place and abandon()
 * discards. OpenMenuStream joins folder and file name and calls openRead or OpenForSaving, which
 * asks before replacing an existing or read-only file; CloseMenuStream commits only streams still
 * writing.
 */
#include "model/MenuStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "model/CorvexUtils.h"
#include "model/mdlfilebin.h"
#include "platform/ByteOrder.h"
#include "platform/FilePaths.h"
#include "platform/WholeFiles.h"

namespace model {

namespace fs = std::filesystem;

// abandon() runs first so that a write stream never committed drops its temporary file and leaves
// the target as it was; once commit() has cleared m_writing it does nothing.
MenuFile::~MenuFile() {
    abandon();
    if (m_file) std::fclose(m_file);
}

std::unique_ptr<MenuFile> MenuFile::openRead(const std::string& path) {
    std::FILE* f = platform::openOrdinaryFile(path);
    if (!f) return nullptr;
    std::unique_ptr<MenuFile> file(new MenuFile);
    file->m_file = f;
    // The size is measured once, at open, by seeking to the end; a failed seek or a negative ftell
    // leaves it 0, so every later read finds nothing remaining.
    if (std::fseek(f, 0, SEEK_END) == 0) {
        long end = std::ftell(f);
        file->m_size = end > 0 ? static_cast<std::uint64_t>(end) : 0;
    }
    // The size probe left the stream at the end, and read() counts m_position from 0.
    std::fseek(f, 0, SEEK_SET);
    return file;
}

std::unique_ptr<MenuFile> MenuFile::openMemory(std::span<const std::uint8_t> bytes) {
    std::unique_ptr<MenuFile> file(new MenuFile);
    // The bytes are copied, so the caller's span may go away once this returns.
    file->m_memory.assign(bytes.begin(), bytes.end());
    file->m_inMemory = true;
    file->m_size = file->m_memory.size();
    return file;
}

std::unique_ptr<MenuFile> MenuFile::openWrite(const std::string& path, std::string* reason, bool followLink) {
    auto out = platform::FileReplacement::begin(path, {.followLinks = followLink}, reason);
    if (!out) return nullptr;
    std::unique_ptr<MenuFile> file(new MenuFile);
    file->m_out = std::move(out);
    file->m_writing = true;
    return file;
}

std::size_t MenuFile::read(void* out, std::size_t count) {
    if (m_inMemory) {
        // Clamped to remaining(), which also honours a sooner end set by endAt(); e.g. 10
        // requested with 4 left copies 4 and returns 4.
        const std::size_t got = static_cast<std::size_t>(std::min<std::uint64_t>(count, remaining()));
        if (got > 0) std::memcpy(out, m_memory.data() + m_position, got);
        m_position += got;
        return got;
    }
    if (m_writing || !m_file) return 0;
    // The same clamp keeps fread within the logical end even when the disk file is longer.
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, remaining()));
    std::size_t got = std::fread(out, 1, count, m_file);
    m_position += got;
    return got;
}

bool MenuFile::readExact(void* out, std::size_t count) {
    // Checked before reading, so a read that cannot complete consumes nothing: the whole buffer is
    // zeroed and the position jumps to the end, so every later read returns nothing.
    if (count > remaining()) {
        std::memset(out, 0, count);
        m_position = m_size;
        if (m_file) std::fseek(m_file, static_cast<long>(m_size), SEEK_SET);
        return false;
    }
    std::size_t got = read(out, count);
    if (got != count) {
        // A short fread zeroes only the tail it did not fill; the position has already moved by
        // the bytes actually read.
        std::memset(static_cast<char*>(out) + got, 0, count - got);
        return false;
    }
    return true;
}

void MenuFile::write(const void* bytes, std::size_t count) {
    // Failure is sticky: once set, every later write is dropped. A write on a read stream also
    // marks it failed, so commit() will not put a partial file in place.
    if (!m_writing || !m_out || m_failed) {
        m_failed = true;
        return;
    }
    if (!m_out->write(bytes, count)) {
        // Only the first failure's reason is kept, since later writes return early above.
        m_reason = m_out->error();
        m_failed = true;
        return;
    }
    m_position += count;
    // The size grows only past the old end, so after seeking back and rewriting it stays at the
    // furthest byte written.
    if (m_position > m_size) m_size = m_position;
}

bool MenuFile::seek(std::uint64_t position) {
    // Memory streams only move the index; a position equal to the size is allowed and leaves
    // nothing remaining.
    if (m_inMemory && position <= m_size) {
        m_position = position;
        return true;
    }
    // No stream seeks past its current size, so a write stream can only seek back over bytes it
    // has already written.
    if (position > m_size) return false;
    if (m_out) {
        if (!m_out->seek(position)) return false;
    } else if (!m_file || std::fseek(m_file, static_cast<long>(position), SEEK_SET) != 0) {
        return false;
    }
    m_position = position;
    return true;
}

void MenuFile::endAt(std::uint64_t end) {
    // Only read streams shrink, and only to a sooner end; a later end is ignored, so a member
    // cannot reach beyond the real file.
    if (m_writing || end >= m_size) return;
    m_size = end;
    // Pulls the position back to the new end so that position() never exceeds size() and the disk
    // file is repositioned with it.
    if (m_position > m_size) seek(m_size);
}

bool MenuFile::commit() {
    if (!m_writing || !m_out) return false;
    // Cleared first, so the destructor's abandon() does nothing afterwards, whether or not this
    // commits.
    m_writing = false;
    if (m_failed) {
        m_out->abandon();
        m_out.reset();
        return false;
    }
    if (m_executable) m_out->setExecutable();
    // The replacement reports its result as text; empty means the file was put in place.
    m_reason = m_out->commit();
    m_out.reset();
    return m_reason.empty();
}

void MenuFile::abandon() {
    if (!m_writing) return;
    if (m_out) m_out->abandon();
    m_out.reset();
    m_writing = false;
}

std::unique_ptr<MenuFile> OpenForSaving(const std::string& path, bool askOverwrite, bool& declined,
                                        std::string* reason) {
    declined = false;
    // Any answer but Yes, Cancel included, counts as declined, so the caller can tell a refusal
    // from a failure to open.
    auto ask = [&](const char* question) {
        if (ShowMessageBox(question, platform::MsgConfirmation,
                           platform::BtnYes | platform::BtnNo | platform::BtnCancel, 0, -1,
                           Program().AppTitle) == platform::ResYes)
            return true;
        declined = true;
        return false;
    };
    std::error_code ec;
    if (fs::exists(platform::fsPath(path), ec)) {
        if (askOverwrite && !ask("File exists, do you wish to overwrite it?")) return nullptr;
        // A status error sets ec and skips the read-only question.
        auto perms = fs::status(platform::fsPath(path), ec).permissions();
        if (!ec && (perms & fs::perms::owner_write) == fs::perms::none) {
            if (!ask("The menu file is marked as Read Only, would you like to save to it anyway?"))
                return nullptr;
            fs::permissions(platform::fsPath(path), fs::perms::owner_write, fs::perm_options::add, ec);
        }
    }
    // openWrite follows links by default, so a link at path has its target replaced.
    return MenuFile::openWrite(path, reason);
}

void WriteInt32(MenuFile& file, std::int32_t value) {
    std::uint8_t bytes[4];
    // Stored little-endian whatever the host's order; e.g. 258 gives the bytes 02 01 00 00.
    platform::putLe32(bytes, static_cast<std::uint32_t>(value));
    file.write(bytes, 4);
}

void WriteByte(MenuFile& file, std::uint8_t value) {
    file.write(&value, 1);
}

std::int32_t ReadInt32(MenuFile& file) {
    std::uint8_t b[4] = {0, 0, 0, 0};
    // The result of readExact is dropped: a short read gives 0 and records nothing on the file.
    file.readExact(b, 4);
    return static_cast<std::int32_t>(platform::readLe32(b));
}

std::uint8_t ReadByte(MenuFile& file) {
    std::uint8_t b = 0;
    file.readExact(&b, 1);
    return b;
}

void WriteTagged(MenuFile& file, int tag, std::int32_t value, const std::string& text) {
    WriteByte(file, static_cast<std::uint8_t>(tag));
    switch (tag) {
        case 1:
            WriteInt32(file, 1);
            // Only the low byte of value is stored for tag 1; e.g. 257 is stored as 1.
            WriteByte(file, static_cast<std::uint8_t>(value));
            break;
        case 2:
            // The length field says 2, yet four bytes follow.
            WriteInt32(file, 2);
            WriteInt32(file, value);
            break;
        case 3:
            WriteInt32(file, 4);
            WriteInt32(file, value);
            break;
        default:
            // Any other tag, the text tag 4 included, writes the text's length and its raw bytes
            // with no terminator.
            WriteInt32(file, static_cast<std::int32_t>(text.size()));
            file.write(text.data(), text.size());
            break;
    }
}

void WriteEndByte(MenuFile& file) {
    WriteByte(file, 0);
}

namespace {

// A 32-bit field of a tagged value; a value the file ends inside counts as
// damage.
bool readField(MenuFile& file, std::int32_t& value) {
    std::uint8_t b[4] = {0, 0, 0, 0};
    const bool complete = file.readExact(b, 4);
    value = static_cast<std::int32_t>(platform::readLe32(b));
    // The value is still set from the zero-filled bytes, so callers see 0 rather than stale data.
    if (!complete) file.fail();
    return complete;
}

// The tag of a value; a different one is damage.
bool readTag(MenuFile& file, std::uint8_t expected) {
    if (ReadByte(file) == expected) return true;
    file.fail();
    return false;
}

}  // namespace

std::int32_t ReadTaggedInt(MenuFile& file) {
    std::int32_t length = 0, value = 0;
    // The length field is read but not compared with anything; only the four-byte value after it
    // is returned, or 0 when any step fails.
    if (readTag(file, 2) && readField(file, length)) readField(file, value);
    return value;
}

std::string ReadTaggedText(MenuFile& file) {
    std::int32_t length = 0;
    // A length of 0 gives an empty text without reading further and is not damage.
    if (!readTag(file, 4) || !readField(file, length) || length == 0) return {};
    // The length is compared with remaining() before the string is allocated; e.g. a length of
    // 2,000,000,000 with 10 bytes left fails instead of allocating.
    if (length < 0 || static_cast<std::uint64_t>(length) > file.remaining()) {
        file.fail();
        return {};
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    file.readExact(text.data(), text.size());
    return text;
}

std::uint8_t ReadTaggedByte(MenuFile& file) {
    std::int32_t length = 0;
    std::uint8_t value = 0;
    // As with the integer, the length field is not checked, and exactly one payload byte is read.
    if (readTag(file, 1) && readField(file, length) && !file.readExact(&value, 1)) file.fail();
    return value;
}

// Opening and closing by the design's names ------------------------------------

OpenedMenuStream OpenMenuStream(const std::string& fileName, const std::string& folder, bool write,
                                bool askOverwrite) {
    OpenedMenuStream opened;
    // Plain concatenation: the folder must already end with a separator.
    const std::string path = folder + fileName;
    if (!write)
        opened.MenuStream = MenuFile::openRead(path);
    else
        opened.MenuStream = OpenForSaving(path, askOverwrite, opened.MenuStreamDeclined, &opened.reason);
    return opened;
}

bool CloseMenuStream(MenuFile& stream) {
    // A read stream reports success at once; a write stream reports what commit() returns.
    return !stream.writing() || stream.commit();
}

}  // namespace model
