// A menu whose 100 frames come from 4000 x 3000 JPEG sources, through the
// editor's reader and writer (editor/MenuFileIO.h):
//  - save: each frame scaled to 800 x 600 in the writer's compression workers,
//    compressed and written, with each scaling method, against the anchor of
//    menu_file_bench: zlib compress2 level 9 on one thread of the same
//    800 x 600 frames, their scaling not counted;
//  - open: the menu reloading every frame from its source, against djpeg
//    decoding the same files one after the other (skipped when djpeg is not
//    installed), and the open's peak memory against the raw size of the
//    decoded frames. The open runs in a fresh process (this program with
//    --open FILE) so that the frames made here do not count.
// The sources are made first (not timed) in a temporary folder, removed after.
// Frames are held in huge-page blocks, as the editor holds them.
//
// Run (Release build):
//   cmake --build build --target menu_sources_bench
//   build/bench/menu_sources_bench [--frames N] [--dir FOLDER]
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <QImage>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchSupport.h"
#include "editor/MenuFileIO.h"
#include "model/FrameScaling.h"
#include "platform/linux/HugePageBlocks.h"

extern char** environ;

namespace {

using bench::cpuSeconds;
using bench::currentRssKiB;
using bench::maxRssKiB;
using bench::seconds;

constexpr int kWidth = 4000, kHeight = 3000, kToWidth = 800, kToHeight = 600;

// Broad shading, a few soft bands and fine grain, so that the JPEG files
// come out near the size of a camera's (a few MB).
model::Picture photo(std::uint32_t seed) {
    std::mt19937 random(seed);
    model::Picture p;
    p.width = kWidth;
    p.height = kHeight;
    p.pixels.resize(std::size_t(kWidth) * kHeight);
    const int shift = int(random() % 97);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto grain = std::uint32_t(random() % 8);
            const std::uint32_t r = (std::uint32_t(x * 200 / kWidth) + grain) & 0xFF;
            const std::uint32_t g = (std::uint32_t(y * 200 / kHeight) + grain) & 0xFF;
            const std::uint32_t b = (std::uint32_t((x + y + shift) / 40 % 128 + 40) + grain) & 0xFF;
            p.pixels[std::size_t(y) * kWidth + x] = r << 16 | g << 8 | b;
        }
    return p;
}

// Makes the frames and their JPEG sources on every core.
bool makeSources(model::TMenuDoc& doc, const std::string& folder) {
    std::atomic<int> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        for (int k; (k = next++) < doc.FrameCount;) {
            auto& frame = doc.Frames[std::size_t(k)];
            frame = photo(std::uint32_t(k + 1));
            const QImage image(reinterpret_cast<const uchar*>(frame.pixels.data()), kWidth, kHeight,
                               QImage::Format_RGB32);
            char name[24];
            std::snprintf(name, sizeof name, "f%03d.jpg", k + 1);
            doc.FrameSources[std::size_t(k)] = folder + name;
            if (!image.save(QString::fromStdString(folder + name), "JPG", 90)) ok = false;
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < std::max(1u, std::thread::hardware_concurrency()); ++t)
        workers.emplace_back(worker);
    worker();
    for (auto& t : workers) t.join();
    return ok;
}

// menu_file_bench's anchor on the frames a save with this method stores.
double anchorSeconds(const model::TMenuDoc& doc, bool fast) {
    std::vector<model::Picture> scaled;
    for (int k = 0; k < doc.FrameCount; ++k)
        scaled.push_back(model::ScaleFrame(doc.Frames[std::size_t(k)], kToWidth, kToHeight, fast));
    const auto start = std::chrono::steady_clock::now();
    for (const auto& p : scaled) {
        const uLong raw = uLong(p.pixels.size() * 4);
        uLongf size = compressBound(raw);
        std::vector<Bytef> out(size);
        compress2(out.data(), &size, reinterpret_cast<const Bytef*>(p.pixels.data()), raw, 9);
    }
    return seconds(start);
}

struct Timing {
    double wall = -1, cpu = 0;
};

Timing save(const model::TMenuDoc& doc, const std::string& folder, bool fast) {
    editor::MenuFileWrite how;
    how.fastScaling = fast;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    const bool saved = editor::WriteMenuFile(doc, "bench.mnf", folder, how).saved;
    Timing t{seconds(start), cpuSeconds() - cpuStart};
    if (!saved) t.wall = -1;
    return t;
}

// djpeg on each source in turn, as a person's script would run it.
Timing djpeg(const std::vector<std::string>& files) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds(RUSAGE_CHILDREN);
    for (const auto& file : files) {
        std::string path = file;
        char program[] = "djpeg", outfile[] = "-outfile", null[] = "/dev/null";
        char* args[] = {program, outfile, null, path.data(), nullptr};
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, "djpeg", nullptr, nullptr, args, environ) != 0) return {};
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    }
    return {seconds(start), cpuSeconds(RUSAGE_CHILDREN) - cpuStart};
}

bool djpegInstalled() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin";
    for (std::size_t at = 0; at <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', at), dirs.size());
        if (::access((dirs.substr(at, end - at) + "/djpeg").c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}

// Child: opens FILE once; prints its wall and processor seconds, the memory
// held before and the peak, and how many frames came from their sources.
int openOnce(const std::string& path) {
    platform::installHugePageBlocks();
    const long before = currentRssKiB();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    const editor::MenuFileRead read = editor::ReadMenuFile(path);
    const double wall = seconds(start), cpu = cpuSeconds() - cpuStart;
    if (read.status != editor::MenuFileRead::Status::Read) return 1;
    int reloaded = 0;
    for (int k = 0; k < read.doc.FrameCount; ++k) reloaded += read.doc.Frames[std::size_t(k)].width == kWidth;
    std::printf("%f %f %ld %ld %d\n", wall, cpu, before, maxRssKiB(), reloaded);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--open") == 0) return openOnce(argv[2]);
    int frames = 100;
    std::string base = std::filesystem::temp_directory_path().string();
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::clamp(std::atoi(argv[i + 1]), 1, 100);
        if (std::strcmp(argv[i], "--dir") == 0) base = argv[i + 1];
    }
    platform::installHugePageBlocks();
    const std::string folder = (std::filesystem::path(base) / "lorikeet-sources-bench").string() + "/";
    std::filesystem::create_directories(folder);
    const double raw = double(frames) * kWidth * kHeight * 4;
    std::vector<std::string> sources;
    {
        auto doc = std::make_unique<model::TMenuDoc>();
        doc->FrameCount = frames;
        doc->ImageWidth = kToWidth;
        doc->ImageHeight = kToHeight;
        doc->button(1).Caption = "Start";
        if (!makeSources(*doc, folder)) {
            std::printf("the JPEG sources could not be written in %s\n", folder.c_str());
            std::filesystem::remove_all(folder);
            return 1;
        }
        std::uintmax_t jpegBytes = 0;
        for (int k = 0; k < frames; ++k) {
            sources.push_back(doc->FrameSources[std::size_t(k)]);
            jpegBytes += std::filesystem::file_size(sources.back());
        }
        std::printf("%d frames %dx%d from JPEG sources (%.1f MB in all, %.0f MB decoded), stored as %dx%d\n",
                    frames, kWidth, kHeight, double(jpegBytes) / 1e6, raw / 1e6, kToWidth, kToHeight);
        // Area averaging last: its file is the one opened below.
        for (const bool fast : {true, false}) {
            const double anchor = anchorSeconds(*doc, fast);
            const Timing t = save(*doc, folder, fast);
            if (t.wall < 0) {
                std::printf("the menu could not be saved\n");
                std::filesystem::remove_all(folder);
                return 1;
            }
            std::printf(
                "save, %s: %.2f s (processor %.2f s), file %.1f MB; anchor compress2 -9 of the scaled frames "
                "%.2f s; ratio anchor / save %.2f\n",
                fast ? "nearest pixel " : "area averaging", t.wall, t.cpu,
                double(std::filesystem::file_size(folder + "bench.mnf")) / 1e6, anchor, anchor / t.wall);
        }
    }

    const bool haveDjpeg = djpegInstalled();
    const Timing decoded = haveDjpeg ? djpeg(sources) : Timing{};
    if (!haveDjpeg)
        std::printf("djpeg not found (package libjpeg-turbo-progs): no comparison for the open\n");
    else if (decoded.wall < 0)
        std::printf("djpeg failed on a source: no comparison for the open\n");

    std::string command =
        "'" + std::filesystem::read_symlink("/proc/self/exe").string() + "' --open '" + folder + "bench.mnf'";
    if (std::FILE* child = popen(command.c_str(), "r")) {
        double wall = 0, cpu = 0;
        long before = 0, peak = 0;
        int reloaded = 0;
        const bool read =
            std::fscanf(child, "%lf %lf %ld %ld %d", &wall, &cpu, &before, &peak, &reloaded) == 5;
        if (pclose(child) != 0 || !read) {
            std::printf("the menu could not be opened\n");
        } else {
            std::printf("open: %.2f s (processor %.2f s), %d of %d frames reloaded from their sources\n",
                        wall, cpu, reloaded, frames);
            if (decoded.wall > 0)
                std::printf(
                    "djpeg one after the other: %.2f s (processor %.2f s); open at %.2f of it (target <= "
                    "0.6)\n",
                    decoded.wall, decoded.cpu, wall / decoded.wall);
            std::printf("open peak memory: %.1f MB above the %.1f MB held before, %.2f x the %.0f MB raw\n",
                        (peak - before) * 1024.0 / 1e6, before * 1024.0 / 1e6, (peak - before) * 1024.0 / raw,
                        raw / 1e6);
        }
    }
    std::printf("on %u threads\n", std::thread::hardware_concurrency());
    std::filesystem::remove_all(folder);
    return 0;
}
