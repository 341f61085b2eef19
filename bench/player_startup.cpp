// Player start-up: time from program start to the first painted menu, and
// peak memory at that moment, against the toolkit's floor.
//
//   build/bench/player_startup [runs, default 9]
//
// Three packages are built in a temporary folder: (a) a first menu of one
// 270 x 220 frame, (b) one of 100 frames of 800 x 600 with photo-like
// content, (c) a hostile one of 100 frames of 4096 x 4096 that compress to a
// 6.5 MB file (each within the per-frame limit), shown within the largest
// image size. Each case runs in a fresh process (this program started again
// with a child mode) on the offscreen platform:
//   floor   the smallest Qt program that shows one window with one such
//           picture, until the picture is painted;
//   player  the player's window: program values, package index, message
//           switches, the menu read and laid out, until Image1 is painted.
// The anchor for (b) is zlib's single-thread inflate time for those frames,
// measured in this process. Reported: median time and the largest peak
// resident memory (VmHWM) over the runs, and the targets:
//   (a) player <= 1.5 x floor
//   (b) player <= floor + inflate / 2, peak <= floor peak + 1.2 x raw bytes
//   (c) peak < 300 MB
#include <zlib.h>

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/StartupMenu.h"
#include "model/UBmpArray.h"
#include "platform/linux/LinuxServices.h"
#include "player/MenuSession.h"
#include "player/frmMenu.h"
#include "tests/support/PackageBuilder.h"

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

long peakKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Records the first paint of the widget named Image1.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::int64_t start) : m_start(start) {}
    bool painted() const { return m_ms >= 0; }
    double ms() const { return m_ms; }
    long kb() const { return m_kb; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!painted() && event->type() == QEvent::Paint && watched->objectName() == "Image1") {
            m_ms = static_cast<double>(nowNs() - m_start) / 1e6;
            m_kb = peakKb();
        }
        return false;
    }

private:
    std::int64_t m_start;
    double m_ms = -1;
    long m_kb = 0;
};

int report(QApplication& app, PaintWatch& watch) {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!watch.painted() && Clock::now() < deadline) app.processEvents(QEventLoop::AllEvents, 20);
    // Memory is the peak of the whole start-up, frames decoded after the
    // first paint included.
    std::printf("%.3f %ld\n", watch.ms(), std::max(watch.kb(), peakKb()));
    return watch.painted() ? 0 : 1;
}

int childFloor(int argc, char** argv, std::int64_t start, int width, int height) {
    QApplication app(argc, argv);
    PaintWatch watch(start);
    app.installEventFilter(&watch);
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(qRgb(40, 120, 200));
    QLabel window;
    window.setObjectName("Image1");
    window.setPixmap(QPixmap::fromImage(picture));
    window.show();
    return report(app, watch);
}

// The player reads its package from `package` instead of its own file.
class PackageSystem final : public platform::System {
public:
    PackageSystem(std::string package, platform::System& real)
        : m_package(std::move(package)), m_real(real) {}
    std::string programFile() override { return m_package; }
    platform::ScreenSize primaryScreen() override { return m_real.primaryScreen(); }

private:
    std::string m_package;
    platform::System& m_real;
};

int childPlayer(int argc, char** argv, std::int64_t start, const std::string& package) {
    QApplication app(argc, argv);
    PaintWatch watch(start);
    app.installEventFilter(&watch);
    platform::LinuxServices services;
    platform::Services set = services.all();
    PackageSystem system(package, *set.system);
    set.system = &system;
    platform::install(set);
    player::MenuSession::InitPlayerValues();
    player::TfrmMenuCls window;
    window.FormCreate();
    return report(app, watch);
}

struct Package {
    std::string path;
    std::vector<std::vector<std::uint8_t>> blocks;  // one per frame (shared)
    std::int64_t rawBytes = 0;
};

// Plain bands that compress about a thousand to one.
std::vector<std::uint32_t> plain(int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                    static_cast<std::uint32_t>(y / 64 % 2 ? 0x00336699 : 0x00996633));
    return pixels;
}

Package buildPackage(const std::string& path, int frames, int width, int height, bool hostile = false) {
    const int distinct = hostile ? 1 : std::min(frames, 10);
    std::vector<std::vector<std::uint8_t>> blocks;
    for (int k = 0; k < distinct; ++k)
        blocks.push_back(
            model::CompressFrame(hostile ? plain(width, height) : bench::photo(width, height, k)));

    const std::string menu = bench::startupMenuBytes(blocks, frames, width, height);
    Package p;
    for (int j = 1; j <= frames; ++j) {
        p.blocks.push_back(blocks[static_cast<std::size_t>(j - 1) % blocks.size()]);
        p.rawBytes += static_cast<std::int64_t>(width) * height * 4;
    }
    std::ofstream out(path, std::ios::binary);
    const std::string bytes = testsupport::autorunFileBytes({{"main.mnf", menu}});
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    p.path = path;
    return p;
}

// zlib, one thread, every frame of the package.
double inflateMs(const Package& p) {
    const auto start = Clock::now();
    bench::inflateAll(p.blocks);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Result {
    double ms = 0;
    long kb = 0;
};

// Runs the cases in turns (a, b, c, a, b, c, ...) so that a busy machine
// weighs on all of them alike; per case the median time and largest peak.
std::vector<Result> runChildren(const std::string& self, const std::vector<std::string>& cases, int runs) {
    std::vector<std::vector<double>> times(cases.size());
    std::vector<Result> results(cases.size());
    for (int i = 0; i < runs; ++i)
        for (std::size_t c = 0; c < cases.size(); ++c) {
            const std::string command = "'" + self + "' " + std::to_string(nowNs()) + " " + cases[c];
            FILE* pipe = popen(command.c_str(), "r");
            double ms = -1;
            long peak = 0;
            if (pipe) {
                if (std::fscanf(pipe, "%lf %ld", &ms, &peak) != 2) ms = -1;
                pclose(pipe);
            }
            if (ms < 0) {
                std::cerr << "child failed: " << cases[c] << "\n";
                std::exit(1);
            }
            times[c].push_back(ms);
            results[c].kb = std::max(results[c].kb, peak);
        }
    for (std::size_t c = 0; c < cases.size(); ++c) {
        std::sort(times[c].begin(), times[c].end());
        results[c].ms = times[c][times[c].size() / 2];
    }
    return results;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[2], "floor") == 0)
        return childFloor(argc, argv, std::stoll(argv[1]), std::stoi(argv[3]), std::stoi(argv[4]));
    if (argc >= 4 && std::strcmp(argv[2], "player") == 0)
        return childPlayer(argc, argv, std::stoll(argv[1]), argv[3]);

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    const auto dir = std::filesystem::temp_directory_path() / ("lorikeet-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);

    const Package a = buildPackage((dir / "a.exe").string(), 1, 270, 220);
    const Package b = buildPackage((dir / "b.exe").string(), 100, 800, 600);
    const Package c = buildPackage((dir / "c.exe").string(), 100, 4096, 4096, true);
    const double inflate = inflateMs(b);
    const auto fileMb = static_cast<double>(std::filesystem::file_size(c.path)) / 1e6;

    const auto results = runChildren(
        self, {"floor 270 220", "player " + a.path, "floor 800 600", "player " + b.path, "player " + c.path},
        runs);
    const Result &floorA = results[0], &playerA = results[1], &floorB = results[2], &playerB = results[3],
                 &playerC = results[4];
    std::filesystem::remove_all(dir);

    const double rawMb = static_cast<double>(b.rawBytes) / 1e6;
    std::printf("runs per case: %d (median time, largest peak)\n", runs);
    std::printf("%-34s %10s %12s\n", "case", "ms", "peak MB");
    std::printf("%-34s %10.1f %12.1f\n", "(a) floor, one 270x220 picture", floorA.ms, floorA.kb / 1024.0);
    std::printf("%-34s %10.1f %12.1f\n", "(a) player, 1 frame 270x220", playerA.ms, playerA.kb / 1024.0);
    std::printf("%-34s %10.1f %12.1f\n", "(b) floor, one 800x600 picture", floorB.ms, floorB.kb / 1024.0);
    std::printf("%-34s %10.1f %12.1f\n", "(b) player, 100 frames 800x600", playerB.ms, playerB.kb / 1024.0);
    std::printf("%-34s %10.1f %12.1f\n", "(c) player, 100 frames 4096x4096", playerC.ms, playerC.kb / 1024.0);
    std::printf("(c) package of %.1f MB\n", fileMb);
    std::printf("(b) anchor: zlib inflate, 1 thread: %.1f ms for %.1f MB raw\n", inflate, rawMb);
    const double limitA = 1.5 * floorA.ms;
    const double limitB = floorB.ms + inflate / 2;
    const double limitMem = floorB.kb / 1024.0 + 1.2 * static_cast<double>(b.rawBytes) / (1024.0 * 1024.0);
    std::printf("target (a): %.1f <= %.1f ms: %s\n", playerA.ms, limitA,
                playerA.ms <= limitA ? "met" : "MISSED");
    std::printf("target (b): %.1f <= %.1f ms: %s\n", playerB.ms, limitB,
                playerB.ms <= limitB ? "met" : "MISSED");
    std::printf("target (b) memory: %.1f <= %.1f MB: %s\n", playerB.kb / 1024.0, limitMem,
                playerB.kb / 1024.0 <= limitMem ? "met" : "MISSED");
    std::printf("target (c) memory: %.1f < 300 MB: %s\n", playerC.kb / 1024.0,
                playerC.kb / 1024.0 < 300 ? "met" : "MISSED");
    return 0;
}
