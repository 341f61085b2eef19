// lorikeet-append-player EDITOR PLAYER OUT
//
// Writes the editor's program file as the player container: the editor image,
// "ApEX", the player program byte for byte, and the position of "ApEX" as a
// 32-bit little-endian number. The editor writes the player out of itself when
// it builds an autorun application. OUT is replaced whole by the platform's
// writer, so an interrupted build never leaves half a container.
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: lorikeet-append-player EDITOR PLAYER OUT\n";
        return 2;
    }
    const std::string editorPath = argv[1], playerPath = argv[2], outPath = argv[3];
    std::vector<char> editor, player;
    if (!readWhole(editorPath, editor)) {
        std::cerr << "lorikeet-append-player: cannot read " << editorPath << "\n";
        return 1;
    }
    if (!readWhole(playerPath, player) || player.empty()) {
        std::cerr << "lorikeet-append-player: cannot read " << playerPath << "\n";
        return 1;
    }
    // The tail holds the marker's position in 32 bits.
    if (editor.size() > 0x7FFFFFFFu) {
        std::cerr << "lorikeet-append-player: " << editorPath << " is too large to carry a player\n";
        return 1;
    }
    const auto marker = static_cast<std::uint32_t>(editor.size());
    char tail[4];
    platform::putLe32(tail, marker);

    // The container may be run by whoever may run the editor.
    std::error_code ec;
    const auto mode = static_cast<int>(fs::status(editorPath, ec).permissions() & fs::perms::mask);
    std::string error;
    auto out =
        platform::FileReplacement::begin(outPath, {.executable = true, .mode = ec ? -1 : mode}, &error);
    if (out) {
        out->write(editor.data(), editor.size());
        out->write("ApEX", 4);
        out->write(player.data(), player.size());
        out->write(tail, 4);
        error = out->commit();
    }
    if (!error.empty()) {
        std::cerr << "lorikeet-append-player: cannot write " << outPath << ": " << error << "\n";
        return 1;
    }
    return 0;
}
