// Our programs carry their version record as an ELF note (name "Lorikeet",
// type 1) written at build time by lorikeet_version_record() in CMake. Its
// descriptor is text, one "Key=Value" a line:
//
//   FileVersion=6.0.0.1
//   CompanyName=Lorikeet Software
//   ProductName=...
//   FileDescription=...
//
// Only section headers are read, so data appended after the image (the
// player container, a package) does not disturb it. Every offset and size
// from the file is checked against the file before it is used.
#include "platform/linux/VersionNote.h"

#include <elf.h>

#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace platform {
namespace {

constexpr std::uint32_t kNoteType = 1;
constexpr char kNoteName[] = "Lorikeet";
// Caps on the section table (1 MiB) and on any note section read (64 KiB) keep a damaged header
// from making the reader allocate huge buffers.
constexpr std::uint64_t kMaxSectionTable = 1 << 20;
constexpr std::uint64_t kMaxNoteSection = 1 << 16;

// Reads exactly size bytes at offset. The check compares size with fileSize - offset, so a huge
// offset plus size cannot wrap around. A short read also fails.
bool readAt(std::ifstream& in, std::uint64_t offset, void* out, std::size_t size, std::uint64_t fileSize) {
    if (offset > fileSize || size > fileSize - offset) return false;
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(static_cast<char*>(out), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(in.gcount()) == size;
}

struct Section {
    std::uint32_t type;
    std::uint64_t offset, size;
};

// Reads the ELF header and the section header table for one class, then returns each section's
// type, offset and size widened to 64 bits. The list is empty when the entry size differs from
// Shdr's, when the table is over the cap, or when it runs past the file's end.
template <typename Ehdr, typename Shdr>
std::vector<Section> sections(std::ifstream& in, std::uint64_t fileSize) {
    Ehdr eh;
    if (!readAt(in, 0, &eh, sizeof eh, fileSize)) return {};
    if (eh.e_shentsize != sizeof(Shdr)) return {};
    std::uint64_t tableSize = std::uint64_t(eh.e_shnum) * sizeof(Shdr);
    if (tableSize > kMaxSectionTable) return {};
    std::vector<Shdr> table(eh.e_shnum);
    if (!readAt(in, eh.e_shoff, table.data(), tableSize, fileSize)) return {};
    std::vector<Section> result;
    for (const auto& sh : table) result.push_back({sh.sh_type, sh.sh_offset, sh.sh_size});
    return result;
}

std::uint16_t part(const std::string& text, std::size_t index) {
    std::size_t begin = 0;
    for (std::size_t i = 0; i < index; ++i) {
        begin = text.find('.', begin);
        if (begin == std::string::npos) return 0;
        ++begin;
    }
    unsigned value = 0;
    auto end = text.data() + text.size();
    std::from_chars(text.data() + begin, end, value);
    return static_cast<std::uint16_t>(value);
}

// Each line splits at its first '=', so a value may itself hold '='. Lines without '=' and unknown
// keys are skipped, and a repeated key keeps its last value.
VersionRecord parseDescriptor(const std::string& desc) {
    VersionRecord record;
    std::istringstream lines(desc);
    std::string line;
    while (std::getline(lines, line)) {
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "FileVersion")
            record.fileVersion = value;
        else if (key == "CompanyName")
            record.companyName = value;
        else if (key == "ProductName")
            record.productName = value;
        else if (key == "FileDescription")
            record.fileDescription = value;
    }
    record.major = part(record.fileVersion, 0);
    record.minor = part(record.fileVersion, 1);
    record.release = part(record.fileVersion, 2);
    record.build = part(record.fileVersion, 3);
    return record;
}

}  // namespace

std::optional<VersionRecord> readVersionNote(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    auto end = in.tellg();
    // A failed tellg gives -1 and an empty file gives 0; both end here.
    if (end <= 0) return std::nullopt;
    std::uint64_t fileSize = static_cast<std::uint64_t>(end);
    unsigned char ident[EI_NIDENT];
    if (!readAt(in, 0, ident, sizeof ident, fileSize) || std::memcmp(ident, ELFMAG, SELFMAG) != 0)
        return std::nullopt;
    // Only little-endian images are read, because header fields and note words are used without
    // byte swapping.
    if (ident[EI_DATA] != ELFDATA2LSB) return std::nullopt;
    // Any class byte other than 32 or 64 bit gives no sections, and so nullopt.
    std::vector<Section> table =
        ident[EI_CLASS] == ELFCLASS64   ? sections<Elf64_Ehdr, Elf64_Shdr>(in, fileSize)
        : ident[EI_CLASS] == ELFCLASS32 ? sections<Elf32_Ehdr, Elf32_Shdr>(in, fileSize)
                                        : std::vector<Section>{};
    for (const auto& section : table) {
        // A section that cannot be read is skipped rather than ending the search.
        if (section.type != SHT_NOTE || section.size > kMaxNoteSection) continue;
        std::vector<char> bytes(section.size);
        if (!readAt(in, section.offset, bytes.data(), bytes.size(), fileSize)) continue;
        std::size_t at = 0;
        // Each note is a 12-byte header (name size, descriptor size, type) followed by the name
        // and the descriptor, each padded to four bytes.
        while (bytes.size() - at >= 12) {
            std::uint32_t namesz, descsz, type;
            std::memcpy(&namesz, &bytes[at], 4);
            std::memcpy(&descsz, &bytes[at + 4], 4);
            std::memcpy(&type, &bytes[at + 8], 4);
            at += 12;
            // Rounds up to a multiple of four: a namesz of 9 spans 12 bytes. Widening first keeps
            // sizes near 4 GiB from wrapping.
            std::uint64_t nameSpan = (std::uint64_t(namesz) + 3) & ~std::uint64_t(3);
            std::uint64_t descSpan = (std::uint64_t(descsz) + 3) & ~std::uint64_t(3);
            // The second difference is taken only after the first test passes, so neither can go
            // below zero. A note running past the section ends that section's walk.
            if (nameSpan > bytes.size() - at || descSpan > bytes.size() - at - nameSpan) break;
            // sizeof kNoteName counts the terminating zero, so namesz must be 9 and the zero must
            // match too.
            bool ours = type == kNoteType && namesz == sizeof kNoteName &&
                        std::memcmp(&bytes[at], kNoteName, sizeof kNoteName) == 0;
            if (ours) {
                std::string desc(&bytes[at + nameSpan], descsz);
                // Cuts the descriptor at its first zero byte, dropping a terminator stored within
                // descsz.
                desc = desc.substr(0, desc.find('\0'));
                return parseDescriptor(desc);
            }
            at += nameSpan + descSpan;
        }
    }
    // Also reached when the image has no sections or no note of ours.
    return std::nullopt;
}

}  // namespace platform
