// lorikeet-append-player [--windows WINDOWS_PLAYER] EDITOR PLAYER OUT
//
// Writes the editor's program file as the player container: the editor image,
// "ApEX", the player program byte for byte, and the position of "ApEX" as a
// 32-bit little-endian number. The editor writes the player out of itself when
// it builds an autorun application. OUT is replaced whole by the platform's
// writer, so an interrupted build never leaves half a container.
//
// With --windows, when that file exists, the editor image first carries the
// Windows player the same way, and the Linux player's container is made
// around that: editor | "ApEX" | Windows player | M1 | "ApEX" | PLAYER | M2.
// A missing Windows player is left out without a word: the build makes it
// only where its cross compiler is installed.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ByteOrder.h"
#include "platform/WholeFiles.h"

namespace fs = std::filesystem;

namespace {

bool readWhole(const std::string& path, std::vector<char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Appends "ApEX", `player` and the marker's position to `base`; false when
// the position does not fit the tail's 32 bits.
bool carry(std::vector<char>& base, const std::vector<char>& player) {
    if (base.size() > 0x7FFFFFFFu) return false;
    char tail[4];
    platform::putLe32(tail, static_cast<std::uint32_t>(base.size()));
    base.insert(base.end(), {'A', 'p', 'E', 'X'});
    base.insert(base.end(), player.begin(), player.end());
    base.insert(base.end(), tail, tail + 4);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string windowsPath;
    if (argc == 6 && std::string(argv[1]) == "--windows") {
        windowsPath = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc != 4) {
        std::cerr << "usage: lorikeet-append-player [--windows WINDOWS_PLAYER] EDITOR PLAYER OUT\n";
        return 2;
    }
    const std::string editorPath = argv[1], playerPath = argv[2], outPath = argv[3];
    std::vector<char> editor, player, windows;
    if (!readWhole(editorPath, editor)) {
        std::cerr << "lorikeet-append-player: cannot read " << editorPath << "\n";
        return 1;
    }
    if (!readWhole(playerPath, player) || player.empty()) {
        std::cerr << "lorikeet-append-player: cannot read " << playerPath << "\n";
        return 1;
    }
    std::error_code ec;
    if (!windowsPath.empty() && fs::exists(windowsPath, ec)) {
        // Readers tell the players apart by their headers.
        if (!readWhole(windowsPath, windows) || windows.size() < 2 || windows[0] != 'M' ||
            windows[1] != 'Z') {
            std::cerr << "lorikeet-append-player: " << windowsPath << " is not a Windows program\n";
            return 1;
        }
        if (!carry(editor, windows)) {
            std::cerr << "lorikeet-append-player: " << editorPath << " is too large to carry a player\n";
            return 1;
        }
    }
    // The tail holds the marker's position in 32 bits.
    if (!carry(editor, player)) {
        std::cerr << "lorikeet-append-player: " << editorPath << " is too large to carry a player\n";
        return 1;
    }

    // The container may be run by whoever may run the editor.
    const auto mode = static_cast<int>(fs::status(editorPath, ec).permissions() & fs::perms::mask);
    std::string error;
    auto out =
        platform::FileReplacement::begin(outPath, {.executable = true, .mode = ec ? -1 : mode}, &error);
    if (out) {
        out->write(editor.data(), editor.size());
        error = out->commit();
    }
    if (!error.empty()) {
        std::cerr << "lorikeet-append-player: cannot write " << outPath << ": " << error << "\n";
        return 1;
    }
    return 0;
}
