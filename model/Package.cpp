#include "model/Package.h"

#include <cstring>
#include <filesystem>
#include <limits>

#include "model/CorvexUtils.h"
#include "model/MenuBehaviour.h"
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
    ShowMessageBox(message, platform::MsgError, platform::BtnOK, 0, -1, Program().AppTitle);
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

namespace {

// The image behind "ApEX" in the container formed by the first `size` bytes
// of `file`: [M + 4, size - 4) where the last 4 bytes hold M.
bool readLayer(MenuFile& file, std::uint64_t size, std::uint64_t& imageStart, std::vector<char>& image) {
    if (size < 8) return false;
    unsigned char tail[4];
    char marker[4];
    if (!file.seek(size - 4) || !file.readExact(tail, 4)) return false;
    // M is a position: as an unsigned 32-bit value it can still point past the file.
    const std::uint64_t m = platform::readLe32(tail);
    if (m + 8 >= size || !file.seek(m) || !file.readExact(marker, 4) || std::memcmp(marker, "ApEX", 4) != 0)
        return false;
    imageStart = m + 4;
    image.resize(static_cast<std::size_t>(size - m - 8));
    return file.readExact(image.data(), image.size());
}

}  // namespace

PlayerKind KindOfPlayer(std::span<const char> image) {
    if (image.size() >= 4 && std::memcmp(image.data(),
                                         "\x7f"
                                         "ELF",
                                         4) == 0)
        return PlayerKind::Linux;
    if (image.size() >= 2 && std::memcmp(image.data(), "MZ", 2) == 0) return PlayerKind::Windows;
    return PlayerKind::Unknown;
}

namespace {

// ReadCarriedPlayers without its message.
bool findCarriedPlayers(const std::string& containerPath, CarriedPlayers& players) {
    players = CarriedPlayers{};
    auto file = MenuFile::openRead(containerPath);
    std::uint64_t start = 0;
    if (!file || !readLayer(*file, file->size(), start, players.linuxPlayer)) {
        players.linuxPlayer.clear();
        return false;
    }
    // The inner container, when there is one, ends where the outer marker stands.
    std::uint64_t innerStart = 0;
    if (!readLayer(*file, start - 4, innerStart, players.windowsPlayer) ||
        KindOfPlayer(players.windowsPlayer) != PlayerKind::Windows)
        players.windowsPlayer.clear();
    return true;
}

}  // namespace

bool ReadCarriedPlayers(const std::string& containerPath, CarriedPlayers& players) {
    if (findCarriedPlayers(containerPath, players)) return true;
    showError("Could not retrieve menu executable");
    FileError = true;
    return false;
}

bool ReadContainedPlayer(const std::string& containerPath, std::vector<char>& image) {
    CarriedPlayers players;
    const bool ok = ReadCarriedPlayers(containerPath, players);
    image = std::move(players.linuxPlayer);
    return ok;
}

bool EditorCarriesWindowsPlayer() {
    CarriedPlayers players;
    return findCarriedPlayers(Program().ProgramFolder + kEditorFileName, players) &&
           !players.windowsPlayer.empty();
}

bool LoadCarriedPlayers(CarriedPlayers& players) {
    const std::string container = Program().ProgramFolder + kEditorFileName;
    std::error_code ec;
    if (!fs::exists(container, ec)) {
        showError(
            "The wizard cannot locate the Menu Editor (Lorikeet Menu Editor.exe) which is required to create "
            "the autorun application.");
        FileError = true;
        return false;
    }
    return ReadCarriedPlayers(container, players);
}

std::string LinuxPlayerName(const std::string& exeName) {
    const std::size_t dot = exeName.rfind('.');
    return platform::asciiLower(dot == std::string::npos ? exeName : exeName.substr(0, dot)) + ".bin";
}

std::string PackageHolder(const std::string& programFile) {
    auto carriesPackage = [](const std::string& path) {
        auto file = MenuFile::openRead(path);
        PackageIndex index;
        std::string message;
        return file && (ReadPackageIndex(*file, index, message) || index.marked);
    };
    // Only a program looks beside itself: a menu file named like an
    // application is no player.
    char header[4] = {};
    if (auto file = MenuFile::openRead(programFile)) file->readExact(header, sizeof header);
    if (KindOfPlayer(header) != PlayerKind::Linux || carriesPackage(programFile)) return programFile;
    const std::size_t slash = programFile.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string("./") : programFile.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? programFile : programFile.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    const std::string windowsName = (dot == std::string::npos ? name : name.substr(0, dot)) + ".exe";
    if (platform::asciiEqualNoCase(windowsName, name)) return programFile;
    const std::string beside = findInFolder(folder, windowsName);
    if (beside.empty() || !carriesPackage(beside)) return programFile;
    return beside;
}

void BuildAutorunFile(const std::string& folder, const std::string& fileName, bool askOverwrite) {
    FileError = false;
    MenuStreamDeclined = false;
    const std::string container = Program().ProgramFolder + kEditorFileName;
    std::error_code ec;
    if (!fs::exists(platform::fsPath(container), ec)) {
        showError(
            "The wizard cannot locate the Menu Editor (Lorikeet Menu Editor.exe) which is required to create "
            "the autorun application.");
        FileError = true;
        return;
    }
    CarriedPlayers players;
    if (!ReadCarriedPlayers(container, players)) return;
    BuildAutorunFileFrom(folder, fileName, players.linuxPlayer, askOverwrite);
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

bool WriteLinuxPlayer(const std::string& folder, const std::string& name, std::span<const char> image) {
    if (!platform::replaceFile(folder + name, std::string_view(image.data(), image.size()),
                               {.executable = true})
             .empty()) {
        showError("Could not write " + folder + name + ".");
        return false;
    }
    return true;
}

bool WriteAutorunInf(const std::string& folder, const std::string& exeName, const std::string& startName) {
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
        shellQuoted(startName.empty() ? exeName : startName) + "\n";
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
    if (!OpenMenuStream(fileName, Program().ProgramFolder, false, false)) {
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
                   -1, Program().AppTitle);
    FileError = true;
}

}  // namespace model
