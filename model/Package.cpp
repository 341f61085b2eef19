/*
 * Builds and reads the self-running menu application, which is a player image followed by an
 * "FPAK" package of menu files. It also extracts the player images that the editor's own program
 * file carries behind "ApEX" markers. BuildAutorunFile first measures and checks every input, then
 * streams the player, a header and a name index with placeholder start fields, and the member
 * bytes. After that it seeks back to patch the starts and appends the tail. ReadPackageIndex walks
 * the same layout backwards from the tail, and SeekPackageMember, ReadMenuWhole and PackageHolder
 * then use the index it fills.
 */
#include "model/Package.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>

#include "model/CorvexUtils.h"
#include "model/MenuBehaviour.h"
#include "model/MenuFormat.h"
#include "model/MenuStream.h"
#include "model/mdlfilebin.h"
#include "platform/AsciiText.h"
#include "platform/ByteOrder.h"
#include "platform/FilePaths.h"
#include "platform/WholeFiles.h"

namespace model {

namespace fs = std::filesystem;

namespace {

// FPAK, version, empty tagged text, tagged byte, member count.
constexpr std::int64_t kPackageHeader = 4 + 3 + 5 + 6 + 1;
// With a 256-byte name field this makes each index entry 260 bytes: the space-padded name followed
// by a 4-byte little-endian start position plus one.
constexpr std::int64_t kIndexEntry = limits::kPackageNameField + 4;
// Start fields and the tail are 32-bit positions + 1.
constexpr std::int64_t kMaxApplicationSize = std::numeric_limits<std::int32_t>::max() - 1;

// Every failure message in this file goes through here as a modal error box titled with the
// application's title.
void showError(const std::string& message) {
    ShowMessageBox(message, platform::MsgError, platform::BtnOK, 0, -1, Program().AppTitle);
}

// A build that stopped: its message shown, nothing put in place.
PackageBuildResult failBuild(const std::string& message) {
    showError(message);
    PackageBuildResult result;
    result.message = message;
    return result;
}

// Appends the file at `path` to `out` in blocks; false when it cannot be read
// to its end.
bool copyInto(const std::string& path, MenuFile& out, std::vector<char>& buffer) {
    // Returns false without writing anything when the file cannot be opened, so a missing member
    // is caught before any of its bytes reach `out`.
    std::FILE* in = platform::openOrdinaryFile(path);
    if (!in) return false;
    bool ok = true;
    for (;;) {
        std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
        if (got > 0) out.write(buffer.data(), got);
        // A short block ends the copy, and ferror tells a normal end of file from a read error;
        // the one `buffer` is reused for every member.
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
    // Each embedded quote closes the quoting, adds an escaped quote and reopens it, so "it's"
    // becomes 'it'\''s'.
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
    // Treats every byte up to and including space as blank, so control characters and the space
    // padding of the 256-byte field are both trimmed.
    auto blank = [](unsigned char c) { return c <= ' '; };
    std::size_t begin = 0, end = field.size();
    while (begin < end && blank(static_cast<unsigned char>(field[begin]))) ++begin;
    while (end > begin && blank(static_cast<unsigned char>(field[end - 1]))) --end;
    // A field that is all blanks gives an empty string, which is how unused index entries look and
    // why an empty name matches no member.
    return field.substr(begin, end - begin);
}

std::string PackageEntryName(const std::string& field) {
    return platform::asciiLower(PackageStoredName(field));
}

std::string PackMemberName(const std::string& path) {
    // Both separators count, so "C:\menus/intro.mnu" and "/disc/intro.mnu" both give "intro.mnu";
    // a path without either is returned unchanged.
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

// The image behind "ApEX" in the container formed by the first `size` bytes
// of `file`: [M + 4, size - 4) where the last 4 bytes hold M.
bool readLayer(MenuFile& file, std::uint64_t size, std::uint64_t& imageStart, std::vector<char>& image) {
    // Fewer than 8 bytes cannot hold both the marker and the tail.
    if (size < 8) return false;
    unsigned char tail[4];
    char marker[4];
    if (!file.seek(size - 4) || !file.readExact(tail, 4)) return false;
    // M is a position: as an unsigned 32-bit value it can still point past the file.
    const std::uint64_t m = platform::readLe32(tail);
    // Requiring m + 8 < size rejects a tail that points past the end and also an empty image. For
    // example, size 5000 with M = 3000 puts "ApEX" at 3000 and the image at [3004, 4996).
    if (m + 8 >= size || !file.seek(m) || !file.readExact(marker, 4) || std::memcmp(marker, "ApEX", 4) != 0)
        return false;
    imageStart = m + 4;
    // With the numbers above this resizes to 5000 - 3000 - 8 = 1992 bytes, which is exactly the
    // span up to the tail.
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
    // Clearing first means a failure leaves both images empty, so ReadContainedPlayer hands back
    // an empty image when nothing was found.
    players = CarriedPlayers{};
    auto file = MenuFile::openRead(containerPath);
    std::uint64_t start = 0;
    if (!file || !readLayer(*file, file->size(), start, players.linuxPlayer)) {
        players.linuxPlayer.clear();
        return false;
    }
    // The inner container, when there is one, ends where the outer marker stands.
    std::uint64_t innerStart = 0;
    // Reading only the first start - 4 bytes (the bytes before the outer "ApEX") treats them as
    // their own container. Anything there that is not an "MZ" image is dropped, so an editor
    // without a Windows player still succeeds.
    if (!readLayer(*file, start - 4, innerStart, players.windowsPlayer) ||
        KindOfPlayer(players.windowsPlayer) != PlayerKind::Windows)
        players.windowsPlayer.clear();
    return true;
}

}  // namespace

bool ReadCarriedPlayers(const std::string& containerPath, CarriedPlayers& players) {
    if (findCarriedPlayers(containerPath, players)) return true;
    showError("Could not retrieve menu executable");
    return false;
}

// The Linux image is moved out whether or not the read succeeded; on failure it is empty.
bool ReadContainedPlayer(const std::string& containerPath, std::vector<char>& image) {
    CarriedPlayers players;
    const bool ok = ReadCarriedPlayers(containerPath, players);
    image = std::move(players.linuxPlayer);
    return ok;
}

bool EditorCarriesWindowsPlayer() {
    CarriedPlayers players;
    // Uses the silent reader, so this check shows no message even when the editor file is missing.
    return findCarriedPlayers(Program().ProgramFolder + kEditorFileName, players) &&
           !players.windowsPlayer.empty();
}

bool LoadCarriedPlayers(CarriedPlayers& players) {
    const std::string container = Program().ProgramFolder + kEditorFileName;
    std::error_code ec;
    // The existence check gives a missing editor its own message, separate from an editor that
    // carries no player.
    if (!fs::exists(platform::fsPath(container), ec)) {
        showError(
            "The wizard cannot locate the Menu Editor (Lorikeet Menu Editor.exe) which is required to create "
            "the autorun application.");
        return false;
    }
    return ReadCarriedPlayers(container, players);
}

std::string LinuxPlayerName(const std::string& exeName) {
    // The last dot ends the stem, so "Disc.Menu.exe" gives "disc.menu.bin" and "Setup" gives
    // "setup.bin".
    const std::size_t dot = exeName.rfind('.');
    return platform::asciiLower(dot == std::string::npos ? exeName : exeName.substr(0, dot)) + ".bin";
}

std::string PackageHolder(const std::string& programFile) {
    // A marked but damaged package also counts, so such a file is still chosen and its damage is
    // reported when it is read.
    auto carriesPackage = [](const std::string& path) {
        auto file = MenuFile::openRead(path);
        PackageIndex index;
        std::string message;
        return file && (ReadPackageIndex(*file, index, message) || index.marked);
    };
    // Only a program looks beside itself: a menu file named like an
    // application is no player.
    char header[4] = {};
    // The header starts zeroed, so a file that cannot be opened or is shorter than 4 bytes is
    // classed Unknown and keeps its own path.
    if (auto file = MenuFile::openRead(programFile)) file->readExact(header, sizeof header);
    if (KindOfPlayer(header) != PlayerKind::Linux || carriesPackage(programFile)) return programFile;
    const std::size_t slash = programFile.rfind('/');
    // Without a slash the program's folder is "./". For example, "/disc/autorun.bin" gives folder
    // "/disc/", name "autorun.bin" and Windows name "autorun.exe".
    const std::string folder =
        slash == std::string::npos ? std::string("./") : programFile.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? programFile : programFile.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    const std::string windowsName = (dot == std::string::npos ? name : name.substr(0, dot)) + ".exe";
    // A program already named like the Windows file would only find itself, so it keeps its own
    // path.
    if (platform::asciiEqualNoCase(windowsName, name)) return programFile;
    const std::string beside = findInFolder(folder, windowsName);
    if (beside.empty() || !carriesPackage(beside)) return programFile;
    return beside;
}

PackageBuildResult BuildAutorunFile(const std::vector<std::string>& PackFiles,
                                    std::span<const char> playerImage, const std::string& folder,
                                    const std::string& fileName, bool askOverwrite) {
    // Only the entries before the first empty string are packed, and anything after it is ignored.
    const std::size_t listed = static_cast<std::size_t>(
        std::find(PackFiles.begin(), PackFiles.end(), std::string()) - PackFiles.begin());
    // This check and the name-length and size checks below all come before the output is opened,
    // so a refused build never touches an existing file.
    if (listed > static_cast<std::size_t>(limits::kMaxPackMembers))
        return failBuild("An autorun application can hold at most 99 menus.");
    const int count = static_cast<int>(listed);
    const std::int64_t indexEnd =
        static_cast<std::int64_t>(playerImage.size()) + kPackageHeader + count * kIndexEntry;
    std::int64_t total = indexEnd + 4;
    for (int i = 0; i < count; ++i) {
        const std::string& path = PackFiles[static_cast<std::size_t>(i)];
        // A name longer than the field could not be padded, because the padding write below
        // subtracts the name length from the field size.
        if (PackMemberName(path).size() > static_cast<std::size_t>(limits::kPackageNameField))
            return failBuild(
                "The name of this menu file is longer than 256 characters, too long to pack:\r\r" + path);
    }
    std::error_code ec;
    for (int i = 0; i < count; ++i) {
        const std::string& path = PackFiles[static_cast<std::size_t>(i)];
        // Each listed path must be a regular file; its size adds to `total`, which starts at the
        // index end plus the 4-byte tail.
        if (!fs::is_regular_file(platform::fsPath(path), ec)) return failBuild("Could not find all files.");
        total += static_cast<std::int64_t>(fs::file_size(platform::fsPath(path), ec));
    }
    // Every start and the tail are stored as 32-bit values plus one, so the whole file must stay
    // within the signed 32-bit range.
    if (total > kMaxApplicationSize)
        return failBuild(
            "The autorun application would be larger than 2 GB. Please choose fewer or smaller menus.");

    // The old file stays until the new one is complete.
    OpenedMenuStream opened = OpenMenuStream(fileName, folder, true, askOverwrite);
    // A declined overwrite is not a failure: no message is shown and only `declined` is set.
    if (!opened) {
        if (opened.MenuStreamDeclined) {
            PackageBuildResult result;
            result.declined = true;
            return result;
        }
        return failBuild("Could not create " + folder + fileName + ".");
    }
    MenuFile& out = *opened;
    // The player image goes first, so the package begins at offset L, which is the size of the
    // image.
    out.setExecutable();
    out.write(playerImage.data(), playerImage.size());

    // Writes the fixed header in the order ReadPackageIndex skips it: magic, three version bytes,
    // empty tagged text, tagged byte and member count.
    out.write("FPAK", 4);
    WriteByte(out, 2);
    WriteByte(out, 0);
    WriteByte(out, 0);
    WriteTagged(out, 4, 0, "");
    WriteTagged(out, 1, 0, "");
    WriteByte(out, static_cast<std::uint8_t>(count));

    // Records where each start field lies so that it can be patched once the member offsets are
    // known.
    std::array<std::uint64_t, limits::kMaxPackageMembers> fieldAt{};
    const std::string padding(limits::kPackageNameField, ' ');
    for (int i = 0; i < count; ++i) {
        const std::string name = PackMemberName(PackFiles[static_cast<std::size_t>(i)]);
        out.write(name.data(), name.size());
        // Pads each name with spaces to exactly kPackageNameField bytes; the reader trims them off
        // again.
        out.write(padding.data(), padding.size() - name.size());
        fieldAt[static_cast<std::size_t>(i)] = out.position();
        // A placeholder that is overwritten after the copy.
        WriteInt32(out, 99999);
    }

    // A failed build abandons the partly written file as `opened` goes.
    std::array<std::int64_t, limits::kMaxPackageMembers> starts{};
    std::vector<char> buffer(std::size_t(1) << 20);
    for (int i = 0; i < count; ++i) {
        // Starts are stored one higher than the position. For example, a 1000-byte player with two
        // members puts the first member at 1000 + 19 + 520 = 1539 and stores 1540.
        starts[static_cast<std::size_t>(i)] = static_cast<std::int64_t>(out.position()) + 1;
        const std::string& path = PackFiles[static_cast<std::size_t>(i)];
        if (!copyInto(path, out, buffer)) return failBuild("Could not read " + path + ".");
    }
    const std::uint64_t end = out.position();
    // The measured sizes can differ from what was actually copied, so the real end is checked
    // again, with room left for the 4-byte tail.
    if (static_cast<std::int64_t>(end) > kMaxApplicationSize - 4)
        return failBuild(
            "The autorun application would be larger than 2 GB. Please choose fewer or smaller menus.");

    // The seeks back into the index come after the copy, and the final seek returns to the end so
    // that the tail is appended after the members.
    for (int i = 0; i < count; ++i) {
        out.seek(fieldAt[static_cast<std::size_t>(i)]);
        WriteInt32(out, static_cast<std::int32_t>(starts[static_cast<std::size_t>(i)]));
    }
    out.seek(end);
    // The tail holds L + 1, which is 1001 in the example, and the reader subtracts one to find
    // "FPAK".
    WriteInt32(out, static_cast<std::int32_t>(playerImage.size() + 1));
    if (out.failed()) return failBuild("Could not write " + folder + fileName + ".");
    PackageBuildResult result;
    // Closing is what puts the finished file in place. If closing fails, `message` stays empty and
    // only the stream's reason is passed on.
    result.ok = CloseMenuStream(out);
    if (!result.ok) result.reason = out.failureReason();
    return result;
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
    // Any byte below space, including CR and LF, could break the line structure of Autorun.inf, so
    // such a name is refused before either file is written.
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
    // The script is written executable; an empty `startName` makes it start the application named
    // in Autorun.inf.
    if (!writeTextFile(folder + "autorun.sh", script, true)) {
        showError("Could not write " + folder + "autorun.sh.");
        return false;
    }
    return true;
}

std::optional<PackageIndex> ReadPackageIndex(const std::string& fileName) {
    // The file is opened for reading relative to the program folder, without any overwrite
    // question.
    OpenedMenuStream opened = OpenMenuStream(fileName, Program().ProgramFolder, false, false);
    if (!opened) {
        showError("Could not retrieve packed files");
        return std::nullopt;
    }
    return ReadPackageIndexFromStream(*opened);
}

bool ReadPackageIndex(MenuFile& file, PackageIndex& index, std::string& message) {
    index = PackageIndex{};
    // Clears any names and offsets already read but keeps PackStart and `marked`, so a caller can
    // tell a damaged package from a file with none. It also marks the stream as failed.
    auto refuse = [&](std::string why) {
        // No half-read index: nothing may be looked up in a refused package.
        const std::int64_t start = index.PackStart;
        const bool marked = index.marked;
        index = PackageIndex{};
        index.PackStart = start;
        index.marked = marked;
        message = std::move(why);
        file.fail();
        return false;
    };
    const std::int64_t size = static_cast<std::int64_t>(file.size());
    if (size < 4 || !file.seek(static_cast<std::uint64_t>(size - 4))) return refuse("Invalid menu address.");
    // The tail is stored one higher than the position. A tail of 1 gives 0 and is refused next,
    // and a tail of 0 gives -1, which the check below refuses.
    index.PackStart = static_cast<std::int64_t>(ReadInt32(file)) - 1;
    if (index.PackStart == 0 || index.PackStart > size - 4) return refuse("Invalid menu address.");
    char magic[4];
    // The magic must actually stand at PackStart; only then does the file count as marked.
    if (index.PackStart < 0 || !file.seek(static_cast<std::uint64_t>(index.PackStart)) ||
        !file.readExact(magic, 4) || std::memcmp(magic, "FPAK", 4) != 0)
        return refuse("Could not retrieve packed files");
    index.marked = true;
    // Skips the version bytes and the two tagged fields that the builder writes empty; their
    // values are not used.
    ReadByte(file);
    ReadByte(file);
    ReadByte(file);
    ReadTaggedText(file);
    ReadTaggedByte(file);
    const int count = ReadByte(file);
    // These reads are not checked one by one: file.failed() catches a short read in any of them
    // here.
    if (file.failed()) return refuse("The menu package is damaged: its header cannot be read.");
    if (count > limits::kMaxPackageMembers)
        return refuse("The menu package is damaged: it claims " + std::to_string(count) +
                      " menus, more than the 100 a package can hold.");
    // Members lie between the index and the tail.
    const std::int64_t indexEnd = static_cast<std::int64_t>(file.position()) + count * kIndexEntry;
    // The whole index must lie before the tail, so the name and start reads in the loop stay
    // inside the file.
    if (indexEnd > size - 4) return refuse("The menu package is damaged: its index is not complete.");
    std::string field(limits::kPackageNameField, ' ');
    for (int i = 0; i < count; ++i) {
        file.readExact(field.data(), field.size());
        const std::int64_t offset = static_cast<std::int64_t>(ReadInt32(file)) - 1;
        // A start must lie between the index end and the tail. A start equal to size - 4 is
        // allowed and gives an empty member.
        if (offset < indexEnd || offset > size - 4)
            return refuse("The menu package is damaged: a menu lies outside the package.");
        index.storedNames[static_cast<std::size_t>(i)] = PackageStoredName(field);
        index.PackNames[static_cast<std::size_t>(i)] = PackageEntryName(field);
        index.PackOffsets[static_cast<std::size_t>(i)] = offset;
    }
    // Each member ends at the nearest larger start or at the tail. With starts 1539 and 2000 in a
    // 3004-byte file the ends are 2000 and 3000; members with equal starts get the same end.
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        std::int64_t end = size - 4;
        for (std::size_t j = 0; j < static_cast<std::size_t>(count); ++j)
            if (index.PackOffsets[j] > index.PackOffsets[i]) end = std::min(end, index.PackOffsets[j]);
        index.PackEnds[i] = end;
    }
    return true;
}

std::optional<PackageIndex> ReadPackageIndexFromStream(MenuFile& stream) {
    PackageIndex index;
    std::string message;
    if (ReadPackageIndex(stream, index, message)) return index;
    showError(message);
    return std::nullopt;
}

bool IsPackageMember(const PackageIndex& index, std::string& name) {
    // The name is lower-cased even when the lookup fails, because the caller's string is changed
    // in place.
    name = platform::asciiLower(std::move(name));
    // An empty name never names a member, although the unused entries are empty.
    if (name.empty()) return false;
    for (const auto& entry : index.PackNames)
        if (entry == name) return true;
    return false;
}

bool SeekPackageMember(const PackageIndex& index, MenuFile& stream, std::string& name) {
    name = platform::asciiLower(std::move(name));
    // An empty name skips the search and falls through to the warning.
    for (std::size_t i = 0; !name.empty() && i < index.PackNames.size(); ++i) {
        if (index.PackNames[i] == name) {
            // A failed seek stops the search and shows the same warning as a name that is not
            // found.
            if (!stream.seek(static_cast<std::uint64_t>(index.PackOffsets[i]))) break;
            stream.endAt(static_cast<std::uint64_t>(index.PackEnds[i]));
            return true;
        }
    }
    // The warning shows the lower-cased name.
    ShowMessageBox("Could not locate specified package:\r\r" + name, platform::MsgWarning, platform::BtnOK, 0,
                   -1, Program().AppTitle);
    return false;
}

std::optional<std::string> ReadMenuWhole(MenuFile& stream, TMenuDoc& doc, bool checkFrames) {
    MenuReadOptions options;
    options.keepFrames = checkFrames;
    // Frames are handed to a sink that drops them, so each decoded picture is discarded as soon as
    // it has been checked.
    options.threads = checkFrames ? 0 : 1;
    // Each stored block is checked as the players check it, and let go.
    options.compactFrames = true;
    options.frameSink = [](int, Picture&&, bool) {};
    const MenuReadReport report = ReadMenu(stream, doc, options);
    // Read gives no message; every other outcome gives the words that follow the menu's name.
    switch (report.outcome) {
        case MenuReadOutcome::Read:
            return std::nullopt;
        case MenuReadOutcome::NotOpened:
            return "cannot be opened";
        case MenuReadOutcome::Refused:
            return "is not a menu file this version reads: " + report.fault;
        case MenuReadOutcome::Damaged:
            break;
    }
    return "is damaged: " + report.fault;
}

std::optional<std::string> ReadMenuFileWhole(const std::string& path, TMenuDoc& doc, bool checkFrames) {
    auto file = MenuFile::openRead(path);
    // A file that cannot be opened gives the same words as the NotOpened outcome.
    if (!file) return "cannot be opened";
    return ReadMenuWhole(*file, doc, checkFrames);
}

}  // namespace model
