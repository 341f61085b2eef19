// A menu whose 100 frames come from 4000 x 3000 JPEG sources, through the
// editor's reader and writer (editor/core/MenuFileIO.h):
//  - save: each frame scaled to 800 x 600 in the writer's compression workers,
//    compressed and written, with each scaling method, against the anchor of
//    menu_file_bench: zlib compress2 level 9 on one thread of the same
//    800 x 600 frames, their scaling not counted;
//  - open: the menu reloading every frame from its source, against djpeg
//    decoding the same files one after the other (skipped when djpeg is not
//    installed), three runs each, and the open's peak memory against the raw
//    size of the decoded frames, then a save of what the open gave by each
//    method (open followed by save). The open runs in a fresh process (this program with
//    --open FILE) so that the frames made here do not count.
// The sources are made first (not timed) in a temporary folder, removed after.
// Frames are held in huge-page blocks, as the editor holds them.
//
// Run (Release build):
//   cmake --build build --target menu_sources_bench
//   build/bench/menu_sources_bench [--frames N] [--dir FOLDER] [--keep]
// --keep leaves the sources and the menu in FOLDER/lorikeet-sources-bench, so
// that the open can be profiled on its own: menu_sources_bench --open FILE.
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
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchSupport.h"
#include "editor/core/FrameCommands.h"
#include "editor/core/MenuFileIO.h"
#include "editor/core/PreviewFrames.h"
#include "model/FrameScaling.h"
#include "platform/linux/HugePageBlocks.h"

extern char** environ;

namespace {

using bench::cpuSeconds;
using bench::currentRssKiB;
using bench::maxRssKiB;
using bench::seconds;
using bench::systemSeconds;

constexpr int kWidth = 4000, kHeight = 3000, kToWidth = 800, kToHeight = 600;

// Makes the frames and their JPEG sources on every core.
bool makeSources(model::TMenuDoc& doc, const std::string& folder) {
    std::atomic<int> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        for (int k; (k = next++) < doc.FrameCount;) {
            auto& frame = doc.Frames[std::size_t(k)];
            frame = bench::cameraPicture(kWidth, kHeight, std::uint32_t(k + 1));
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
    double wall = -1, cpu = 0, system = 0;
    double saveFast = -1, saveArea = -1;  // after an open: its save by each method
    double painted = -1;                  // the open with frame 1 and its thumbnail made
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

constexpr int kRuns = 3;

Timing fastest(const std::vector<Timing>& runs) {
    return *std::min_element(runs.begin(), runs.end(),
                             [](const Timing& a, const Timing& b) { return a.wall < b.wall; });
}

Timing median(std::vector<Timing> runs) {
    std::sort(runs.begin(), runs.end(), [](const Timing& a, const Timing& b) { return a.wall < b.wall; });
    return runs[runs.size() / 2];
}

std::string runList(const std::vector<Timing>& runs) {
    std::string list;
    for (const Timing& t : runs) {
        char text[24];
        std::snprintf(text, sizeof text, "%s%.2f", list.empty() ? "" : ", ", t.wall);
        list += text;
    }
    return list + " s";
}

// djpeg on each source in turn, as a person's script would run it.
Timing djpeg(const std::vector<std::string>& files) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds(RUSAGE_CHILDREN), systemStart = systemSeconds(RUSAGE_CHILDREN);
    for (const auto& file : files) {
        std::string path = file;
        char program[] = "djpeg", outfile[] = "-outfile", null[] = "/dev/null";
        char* args[] = {program, outfile, null, path.data(), nullptr};
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, "djpeg", nullptr, nullptr, args, environ) != 0) return {};
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    }
    return {seconds(start), cpuSeconds(RUSAGE_CHILDREN) - cpuStart,
            systemSeconds(RUSAGE_CHILDREN) - systemStart};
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

// Child: opens FILE once; prints its wall, processor and system seconds, the memory
// held before and the peak, and how many frames came from their sources.
int openOnce(const std::string& path) {
    platform::installHugePageBlocks();
    const long before = currentRssKiB();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds(), systemStart = systemSeconds();
    const editor::MenuFileRead read = editor::ReadMenuFile(path);
    const double wall = seconds(start), cpu = cpuSeconds() - cpuStart, system = systemSeconds() - systemStart;
    if (read.status != editor::MenuFileRead::Status::Read) return 1;
    // What the editor paints first: frame 1 in the preview at the image
    // size, and its thumbnail.
    editor::PreviewFrames preview;
    const bool shown = !preview.image(read.doc, 0, QSize(kToWidth, kToHeight)).isNull() &&
                       !editor::thumbnailImage(read.doc.Frames[0], QSize(100, 100), Qt::gray).isNull();
    const double painted = shown ? seconds(start) : -1;
    int reloaded = 0;
    for (int k = 0; k < read.doc.FrameCount; ++k) reloaded += read.doc.Frames[std::size_t(k)].width == kWidth;
    const long peak = maxRssKiB();  // of the open and the first paint
    // The open followed by a save, as a person who opens a menu and saves it
    // does: each method from the frames as the open left them.
    const std::string folder = std::filesystem::path(path).parent_path().string() + "/";
    double saved[2] = {-1, -1};
    for (const bool fast : {true, false}) {
        editor::MenuFileWrite how;
        how.fastScaling = fast;
        const auto saveStart = std::chrono::steady_clock::now();
        if (editor::WriteMenuFile(read.doc, "resaved.mnf", folder, how).saved)
            saved[fast ? 0 : 1] = seconds(saveStart);
    }
    std::printf("%f %f %f %ld %ld %d %f %f %f\n", wall, cpu, system, before, peak, reloaded, saved[0],
                saved[1], painted);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--open") == 0) return openOnce(argv[2]);
    int frames = 100;
    bool keep = false;
    std::string base = std::filesystem::temp_directory_path().string();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--keep") == 0) keep = true;
        if (i + 1 >= argc) continue;
        if (std::strcmp(argv[i], "--frames") == 0)
            frames = std::clamp(std::atoi(argv[++i]), 1, 100);
        else if (std::strcmp(argv[i], "--dir") == 0)
            base = argv[++i];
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

    // Each side runs three times, taking turns, and is reported by its best
    // and its median run: on a virtual machine the first touch of memory the
    // host has taken back can cost several times the open itself, and that
    // varies from run to run.
    const bool haveDjpeg = djpegInstalled();
    if (!haveDjpeg)
        std::printf("djpeg not found (package libjpeg-turbo-progs): no comparison for the open\n");
    const std::string command =
        "'" + std::filesystem::read_symlink("/proc/self/exe").string() + "' --open '" + folder + "bench.mnf'";
    std::vector<Timing> opens, decodes;
    long before = 0, peak = 0;
    int reloaded = 0;
    bool opened = true;
    for (int run = 0; run < kRuns && opened; ++run) {
        if (haveDjpeg) decodes.push_back(djpeg(sources));
        Timing t;
        std::FILE* child = popen(command.c_str(), "r");
        opened = child && std::fscanf(child, "%lf %lf %lf %ld %ld %d %lf %lf %lf", &t.wall, &t.cpu, &t.system,
                                      &before, &peak, &reloaded, &t.saveFast, &t.saveArea, &t.painted) == 9;
        if (child && pclose(child) != 0) opened = false;
        if (opened) opens.push_back(t);
    }
    if (!opened) {
        std::printf("the menu could not be opened\n");
    } else {
        const Timing best = fastest(opens), middle = median(opens);
        std::printf(
            "open: best %.2f s (processor %.2f s, of it system %.2f s), median %.2f s, of %s; %d of %d "
            "frames reloaded from their sources\n",
            best.wall, best.cpu, best.system, middle.wall, runList(opens).c_str(), reloaded, frames);
        std::printf("open to frame 1 in the preview and its thumbnail, median run: %.2f s\n", middle.painted);
        std::printf(
            "open then save, median run: open %.2f s + save nearest pixel %.2f s, area averaging %.2f s\n",
            middle.wall, middle.saveFast, middle.saveArea);
        for (const Timing& t : opens)
            std::printf("  run: open %.2f s, painted %.2f s, save nearest %.2f s, save area %.2f s\n", t.wall,
                        t.painted, t.saveFast, t.saveArea);
        const bool djpegOk = haveDjpeg && std::none_of(decodes.begin(), decodes.end(),
                                                       [](const Timing& d) { return d.wall < 0; });
        if (haveDjpeg && !djpegOk) std::printf("djpeg failed on a source: no comparison for the open\n");
        if (djpegOk) {
            const Timing dBest = fastest(decodes), dMiddle = median(decodes);
            std::printf(
                "djpeg one after the other: best %.2f s (processor %.2f s, of it system %.2f s), median "
                "%.2f s, of %s\n",
                dBest.wall, dBest.cpu, dBest.system, dMiddle.wall, runList(decodes).c_str());
            std::printf(
                "open at %.2f of djpeg, best against best; %.2f, median against median (target <= 0.6)\n",
                best.wall / dBest.wall, middle.wall / dMiddle.wall);
        }
        std::printf("open peak memory: %.1f MB above the %.1f MB held before, %.2f x the %.0f MB raw\n",
                    (peak - before) * 1024.0 / 1e6, before * 1024.0 / 1e6, (peak - before) * 1024.0 / raw,
                    raw / 1e6);
    }
    std::printf("on %u threads\n", std::thread::hardware_concurrency());
    if (keep)
        std::printf("kept: %s\n", folder.c_str());
    else
        std::filesystem::remove_all(folder);
    return 0;
}
