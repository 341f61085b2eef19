// A hostile menu: 100 frames of 4096 x 4096, each within the per-frame limit,
// that compress to a 6.5 MB file. Opened by the editor's reader in a fresh
// process (this program with --open FILE), then its preview's first frame
// and thumbnail decoded at the size shown; reported: the open's time and the
// peak resident memory of the whole run. The player's open of the same menu
// is case (c) of player_startup.
//
// Run (Release build):
//   cmake --build build --target hostile_menu_bench
//   build/bench/hostile_menu_bench [--dir FOLDER]
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "editor/core/FrameCommands.h"
#include "editor/core/MenuFileIO.h"
#include "editor/core/PreviewFrames.h"
#include "model/CompactFrames.h"
#include "model/MenuFormat.h"
#include "model/UBmpArray.h"

namespace {

constexpr int kSide = 4096, kFrames = 100;

bool writeHostileMenu(const std::string& folder) {
    model::Picture bands;
    bands.width = bands.height = kSide;
    model::PixelBuffer& words = bands.pixels.edit();
    words.resize(std::size_t(kSide) * kSide);
    for (int y = 0; y < kSide; ++y)
        std::fill_n(words.begin() + std::ptrdiff_t(y) * kSide, kSide, y / 64 % 2 ? 0x00336699u : 0x00996633u);
    const std::vector<std::uint8_t> block = model::CompressFrame(bands.pixels);
    const model::Picture frame =
        model::StoredFrame(kSide, kSide, model::ByteBuffer(block.begin(), block.end()));
    model::TMenuDoc doc;
    doc.button(1).Caption = "Start";
    doc.FrameCount = kFrames;
    doc.ImageWidth = 800;
    doc.ImageHeight = 600;
    for (int k = 0; k < kFrames; ++k) doc.Frames[std::size_t(k)] = frame;
    // Written as the stored blocks they are.
    return model::WriteMenu(doc, "hostile.mnf", folder).saved;
}

int openOnce(int argc, char** argv, const std::string& path) {
    QApplication app(argc, argv);
    const auto start = std::chrono::steady_clock::now();
    const editor::MenuFileRead read = editor::ReadMenuFile(path);
    const double open = bench::seconds(start);
    if (read.status != editor::MenuFileRead::Status::Read) return 1;
    editor::PreviewFrames preview;
    const QImage shown = preview.image(read.doc, 0, QSize(800, 600));
    const QImage thumbnail = editor::thumbnailImage(read.doc.Frames[0], QSize(100, 100), Qt::gray);
    const double painted = bench::seconds(start);
    if (shown.isNull() || thumbnail.isNull()) return 1;
    std::printf("%f %f %ld\n", open, painted, bench::maxRssKiB());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--open") == 0) return openOnce(argc, argv, argv[2]);
    std::string base = std::filesystem::temp_directory_path().string();
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--dir") == 0) base = argv[++i];
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string folder = (std::filesystem::path(base) / "lorikeet-hostile-bench").string() + "/";
    std::filesystem::create_directories(folder);
    if (!writeHostileMenu(folder)) {
        std::printf("the menu could not be written in %s\n", folder.c_str());
        return 1;
    }
    const double fileMb = double(std::filesystem::file_size(folder + "hostile.mnf")) / 1e6;
    const std::string command = "'" + std::filesystem::read_symlink("/proc/self/exe").string() +
                                "' --open '" + folder + "hostile.mnf'";
    double open = 0, painted = 0;
    long peak = 0;
    std::FILE* child = popen(command.c_str(), "r");
    const bool ok = child && std::fscanf(child, "%lf %lf %ld", &open, &painted, &peak) == 3;
    if (child && pclose(child) != 0) std::printf("the child failed\n");
    std::filesystem::remove_all(folder);
    if (!ok) {
        std::printf("the menu could not be opened\n");
        return 1;
    }
    std::printf("%d frames %dx%d in a %.1f MB menu (%.0f MB decoded)\n", kFrames, kSide, kSide, fileMb,
                double(kFrames) * kSide * kSide * 4 / 1e6);
    std::printf("editor open: %.2f s; with frame 1 shown at 800x600 and its thumbnail: %.2f s\n", open,
                painted);
    std::printf("editor open peak memory: %.1f MB (target < 300 MB: %s)\n", peak / 1024.0,
                peak / 1024.0 < 300 ? "met" : "MISSED");
    return 0;
}
