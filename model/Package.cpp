#include "model/Package.h"

#include <cstring>
#include <filesystem>
#include <limits>

#include "model/CorvexUtils.h"
#include "model/MenuStream.h"
#include "model/mdlfilebin.h"
#include "platform/AsciiText.h"
#include "platform/ByteOrder.h"
#include "platform/FilePaths.h"
#include "platform/WholeFiles.h"

namespace model {

std::int64_t PackStart = 0;
std::array<std::string, limits::kMaxPackageMembers> PackNames;
std::array<std::int64_t, limits::kMaxPackageMembers> PackOffsets;
std::array<std::string, limits::kMaxPackageMembers> PackFiles;

namespace fs = std::filesystem;

namespace {

// FPAK, version, empty tagged text, tagged byte, member count.
constexpr std::int64_t kPackageHeader = 4 + 3 + 5 + 6 + 1;
constexpr std::int64_t kIndexEntry = limits::kPackageNameField + 4;
// Start fields and the tail are 32-bit positions + 1.
constexpr std::int64_t kMaxApplicationSize = std::numeric_limits<std::int32_t>::max() - 1;

void showError(const std::string& message) {
    ShowMessageBox(message, platform::MsgError, platform::BtnOK, 0, -1, AppTitle);
}

void fail(const std::string& message) {
    showError(message);
    CloseMenuStream();
    FileError = true;
}

// A failed build: the partly written destination is discarded, so the
// caller's CloseMenuStream has nothing to put in place.
void failBuild(const std::string& message) {
    showError(message);
    AbandonMenuStream();
    FileError = true;
}

// Appends the file at `path` to MenuStream in blocks; false when it cannot be
// read to its end.
bool copyInto(const std::string& path, std::vector<char>& buffer) {
    std::FILE* in = platform::openOrdinaryFile(path);
    if (!in) return false;
    bool ok = true;
    for (;;) {
        std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
        if (got > 0) WriteBytes(buffer.data(), got);
        if (got < buffer.size()) {
            ok = std::ferror(in) == 0;
            break;
        }
    }
    std::fclose(in);
    return ok;
}

// Replaces the file at `path` whole with `text`.
bool writeTextFile(const std::string& path, const std::string& text, bool executable) {
    return platform::replaceFile(path, text, {.executable = executable}).empty();
}

// Single-quoted for a POSIX shell: nothing inside is expanded.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

}  // namespace

std::string PackageStoredName(const std::string& field) {
    auto blank = [](unsigned char c) { return c <= ' '; };
    std::size_t begin = 0, end = field.size();
    while (begin < end && blank(static_cast<unsigned char>(field[begin]))) ++begin;
    while (end > begin && blank(static_cast<unsigned char>(field[end - 1]))) --end;
    return field.substr(begin, end - begin);
}

std::string PackageEntryName(const std::string& field) {
    return platform::asciiLower(PackageStoredName(field));
}

std::string PackMemberName(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ReadContainedPlayer(const std::string& containerPath, std::vector<char>& image) {
    image.clear();
    auto file = MenuFile::openRead(containerPath);
    bool ok = false;
    if (file && file->size() >= 8) {
        const std::uint64_t size = file->size();
        unsigned char tail[4];
        char marker[4];
        file->seek(size - 4);
        file->readExact(tail, 4);
        // M is a position: as an unsigned 32-bit value it can still point past the file.
        const std::uint64_t m = platform::readLe32(tail);
        if (m + 8 < size && file->seek(m) && file->readExact(marker, 4) &&
            std::memcmp(marker, "ApEX", 4) == 0) {
            image.resize(static_cast<std::size_t>(size - m - 8));
            ok = file->readExact(image.data(), image.size());
        }
    }
    if (!ok) {
        image.clear();
        showError("Could not retrieve menu executable");
        FileError = true;
    }
    return ok;
}

void BuildAutorunFile(const std::string& folder, const std::string& fileName, bool askOverwrite) {
    FileError = false;
    MenuStreamDeclined = false;
    const std::string container = ProgramFolder + kEditorFileName;
    std::error_code ec;
    if (!fs::exists(platform::fsPath(container), ec)) {
        showError(
            "The wizard cannot locate the Menu Editor (Lorikeet Menu Editor.exe) which is required to create "
            "the autorun application.");
        FileError = true;
        return;
    }
    std::vector<char> player;
    if (!ReadContainedPlayer(container, player)) return;
    BuildAutorunFileFrom(folder, fileName, player, askOverwrite);
}

void BuildAutorunFileFrom(const std::string& folder, const std::string& fileName,
                          std::span<const char> playerImage, bool askOverwrite) {
    FileError = false;
    MenuStreamDeclined = false;
    int count = 0;
    while (count < limits::kMaxPackageMembers && !PackFiles[static_cast<std::size_t>(count)].empty()) ++count;
    if (count > limits::kMaxPackMembers) {
        showError("An autorun application can hold at most 99 menus.");
        FileError = true;
        return;
    }
    const std::int64_t indexEnd =
        static_cast<std::int64_t>(playerImage.size()) + kPackageHeader + count * kIndexEntry;
    std::int64_t total = indexEnd + 4;
    for (int i = 0; i < count; ++i) {
        const std::string& path = PackFiles[static_cast<std::size_t>(i)];
        if (PackMemberName(path).size() > static_cast<std::size_t>(limits::kPackageNameField)) {
            showError("The name of this menu file is longer than 256 characters, too long to pack:\r\r" +
                      path);
            FileError = true;
            return;
        }
    }
    std::error_code ec;
    for (int i = 0; i < count; ++i) {
        const std::string& path = PackFiles[static_cast<std::size_t>(i)];
        if (!fs::is_regular_file(platform::fsPath(path), ec)) {
            showError("Could not find all files.");
            FileError = true;
            return;
        }
        total += static_cast<std::int64_t>(fs::file_size(platform::fsPath(path), ec));
    }
    if (total > kMaxApplicationSize) {
        showError("The autorun application would be larger than 2 GB. Please choose fewer or smaller menus.");
        FileError = true;
        return;
    }

    // The old file stays until the new one is complete.
    if (!OpenMenuStream(fileName, folder, true, askOverwrite)) {
        if (!FileError) {
            showError("Could not create " + folder + fileName + ".");
            FileError = true;
        }
        return;
    }
    MenuStream->setExecutable();
    WriteBytes(playerImage.data(), playerImage.size());

    WriteBytes("FPAK", 4);
    WriteByte(2);
    WriteByte(0);
    WriteByte(0);
    WriteTagged(4, 0, "");
    WriteTagged(1, 0, "");
    WriteByte(static_cast<std::uint8_t>(count));

    std::array<std::uint64_t, limits::kMaxPackageMembers> fieldAt{};
    const std::string padding(limits::kPackageNameField, ' ');
    for (int i = 0; i < count; ++i) {
        const std::string name = PackMemberName(PackFiles[static_cast<std::size_t>(i)]);
        WriteBytes(name.data(), name.size());
        WriteBytes(padding.data(), padding.size() - name.size());
        fieldAt[static_cast<std::size_t>(i)] = MenuStream->position();
        WriteInt32(99999);
    }

    std::array<std::int64_t, limits::kMaxPackageMembers> starts{};
    std::vector<char> buffer(std::size_t(1) << 20);
    for (int i = 0; i < count; ++i) {
        starts[static_cast<std::size_t>(i)] = static_cast<std::int64_t>(MenuStream->position()) + 1;
        const std::string& path = PackFiles[static_cast<std::size_t>(i)];
        if (!copyInto(path, buffer)) {
            failBuild("Could not read " + path + ".");
            return;
        }
    }
    const std::uint64_t end = MenuStream->position();
    if (static_cast<std::int64_t>(end) > kMaxApplicationSize - 4) {
        failBuild("The autorun application would be larger than 2 GB. Please choose fewer or smaller menus.");
        return;
    }

    for (int i = 0; i < count; ++i) {
        MenuStream->seek(fieldAt[static_cast<std::size_t>(i)]);
        WriteInt32(static_cast<std::int32_t>(starts[static_cast<std::size_t>(i)]));
    }
    MenuStream->seek(end);
    WriteInt32(static_cast<std::int32_t>(playerImage.size() + 1));
    if (MenuStream->failed()) failBuild("Could not write " + folder + fileName + ".");
}

bool WriteAutorunInf(const std::string& folder, const std::string& exeName) {
    for (unsigned char c : exeName) {
        if (c < ' ') {
            showError("The application name \"" + exeName + "\" cannot be written to Autorun.inf.");
            return false;
        }
    }
    const std::string inf = "[autorun]\r\nopen=" + exeName + "\r\nicon=" + exeName + "\r\n";
    if (!writeTextFile(folder + "Autorun.inf", inf, false)) {
        showError("Could not write " + folder + "Autorun.inf.");
        return false;
    }
    // Linux file managers offer to run this from the root of a medium.
    const std::string script =
        "#!/bin/sh\n"
        "# Starts the menu of this medium.\n"
        "cd \"$(dirname \"$0\")\" || exit 1\n"
        "exec ./" +
        shellQuoted(exeName) + "\n";
    if (!writeTextFile(folder + "autorun.sh", script, true)) {
        showError("Could not write " + folder + "autorun.sh.");
        return false;
    }
    return true;
}

void ReadPackageIndex(const std::string& fileName) {
    FileError = false;
    PackNames.fill({});
    PackOffsets.fill(0);
    if (!OpenMenuStream(fileName, ProgramFolder, false, false)) {
        fail("Could not retrieve packed files");
        return;
    }
    ReadPackageIndexFromStream();
}

bool ReadPackageIndex(MenuFile& file, PackageIndex& index, std::string& message) {
    index = PackageIndex{};
    auto refuse = [&](std::string why) {
        // No half-read index: nothing may be looked up in a refused package.
        const std::int64_t start = index.start;
        const bool marked = index.marked;
        index = PackageIndex{};
        index.start = start;
        index.marked = marked;
        message = std::move(why);
        file.fail();
        return false;
    };
    const std::int64_t size = static_cast<std::int64_t>(file.size());
    if (size < 4 || !file.seek(static_cast<std::uint64_t>(size - 4))) return refuse("Invalid menu address.");
    index.start = static_cast<std::int64_t>(ReadInt32(file)) - 1;
    if (index.start == 0 || index.start > size - 4) return refuse("Invalid menu address.");
    char magic[4];
    if (index.start < 0 || !file.seek(static_cast<std::uint64_t>(index.start)) || !file.readExact(magic, 4) ||
        std::memcmp(magic, "FPAK", 4) != 0)
        return refuse("Could not retrieve packed files");
    index.marked = true;
    ReadByte(file);
    ReadByte(file);
    ReadByte(file);
    ReadTaggedText(file);
    ReadTaggedByte(file);
    const int count = ReadByte(file);
    if (file.failed()) return refuse("The menu package is damaged: its header cannot be read.");
    if (count > limits::kMaxPackageMembers)
        return refuse("The menu package is damaged: it claims " + std::to_string(count) +
                      " menus, more than the 100 a package can hold.");
    // Members lie between the index and the tail.
    const std::int64_t indexEnd = static_cast<std::int64_t>(file.position()) + count * kIndexEntry;
    if (indexEnd > size - 4) return refuse("The menu package is damaged: its index is not complete.");
    std::string field(limits::kPackageNameField, ' ');
    for (int i = 0; i < count; ++i) {
        file.readExact(field.data(), field.size());
        const std::int64_t offset = static_cast<std::int64_t>(ReadInt32(file)) - 1;
        if (offset < indexEnd || offset > size - 4)
            return refuse("The menu package is damaged: a menu lies outside the package.");
        index.storedNames[static_cast<std::size_t>(i)] = PackageStoredName(field);
        index.names[static_cast<std::size_t>(i)] = PackageEntryName(field);
        index.offsets[static_cast<std::size_t>(i)] = offset;
    }
    return true;
}

void ReadPackageIndexFromStream() {
    FileError = false;
    PackNames.fill({});
    PackOffsets.fill(0);
    if (!MenuStream) {
        fail("Could not retrieve packed files");
        return;
    }
    PackageIndex index;
    std::string message;
    const bool read = ReadPackageIndex(*MenuStream, index, message);
    PackStart = index.start;
    if (!read) {
        fail(message);
        return;
    }
    PackNames = index.names;
    PackOffsets = index.offsets;
    CloseMenuStream();
}

bool IsPackageMember(std::string& name) {
    name = platform::asciiLower(std::move(name));
    // An empty name never names a member, although the unused entries are empty.
    if (name.empty()) return false;
    for (const auto& entry : PackNames)
        if (entry == name) return true;
    return false;
}

void SeekPackageMember(std::string& name) {
    name = platform::asciiLower(std::move(name));
    for (std::size_t i = 0; !name.empty() && i < PackNames.size(); ++i) {
        if (PackNames[i] == name) {
            if (MenuStream && MenuStream->seek(static_cast<std::uint64_t>(PackOffsets[i]))) return;
            break;
        }
    }
    ShowMessageBox("Could not locate specified package:\r\r" + name, platform::MsgWarning, platform::BtnOK, 0,
                   -1, AppTitle);
    FileError = true;
}

}  // namespace model
