// Saving and opening a large menu: 100 frames of 800 x 600 photo-like pixels
// (192 MB raw), against plain zlib level 9 on one thread as the anchor.
//
// Run (Release build):
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target menu_file_bench
//   build-release/bench/menu_file_bench [--frames N] [--dir FOLDER] [--no-huge-pages]
//
// Frames are held in huge-page blocks, as the programs hold them;
// --no-huge-pages keeps them in plain memory, for comparison.
//
// After the timings it prints the ratios to the anchor and the peak memory
// of an open, measured in a fresh process (this program run with
// --open-peak FILE) so that the frames made here do not count.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <libdeflate.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchSupport.h"
#include "model/MenuFormat.h"
#include "model/MenuType.h"
#include "platform/linux/HugePageBlocks.h"
#include "tests/support/SampleMenus.h"

namespace {

using bench::cpuSeconds;
using bench::currentRssKiB;
using bench::maxRssKiB;
using bench::seconds;

// Frame size in pixels; every frame of the menu and every anchor buffer is this size, 4 bytes a
// pixel.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Set from --frames in main, clamped to 1..100, and read by menu() only on its first call, so it
// must be set before that call.
int frameCount = 100;
// After main, always ends in '/', since every path here is built as folder + "bench.mnf".
std::string folder;

// Wall-clock seconds of the last iteration of each benchmark; a value left at zero means that
// benchmark did not run (for example filtered out), and main then skips the ratio line that needs
// it.
double anchorCompressSeconds = 0, anchorInflateSeconds = 0, saveSeconds = 0, openSeconds = 0;
// Processor time of all threads, so that a busy machine can be told apart.
double anchorCompressCpu = 0, anchorInflateCpu = 0, saveCpu = 0, openCpu = 0;
// The anchor again, each frame into memory of its own that is kept, as an
// open must leave every frame in memory.
double anchorKeptSeconds = 0, anchorKeptCpu = 0;
// Total bytes of the zlib anchor streams and the size of the saved menu file.
std::size_t anchorBytes = 0, fileBytes = 0;
// Wall-clock and processor seconds of BoundInflateReused.
double boundSeconds = 0, boundCpu = 0;

// Raw pixel bytes of all frames; with 100 frames, 100 x 800 x 600 x 4 = 192,000,000 bytes, the 192
// MB above. The first factor is widened so the whole product is 64-bit.
std::uint64_t rawBytes() {
    return std::uint64_t(frameCount) * kWidth * kHeight * 4;
}

// Smooth shapes with fine grain, like a scanned photograph: a sum of a few
// interpolated random fields per channel plus per-pixel noise.
model::Picture photoLike(std::uint32_t seed) {
    // Seeded per frame, so the same seed always gives the same picture.
    std::mt19937 random(seed);
    model::Picture p;
    p.width = kWidth;
    p.height = kHeight;
    model::PixelBuffer& words = p.pixels.edit();
    words.resize(std::size_t(kWidth) * kHeight);
    // Three floats per pixel, one per channel, summed over all octaves before the pixels are made.
    std::vector<float> field(std::size_t(kWidth) * kHeight * 3, 0.f);
    for (int octave = 0; octave < 4; ++octave) {
        // Grid cells of 160, 80, 40 and 20 pixels: each octave is finer and, below, weaker.
        const int cell = 160 >> octave;
        // Two spare grid points per axis keep x0 + 1 and y0 + 1 inside the grid: at cell 160, x0
        // is at most 799 / 160 = 4 and gw is 800 / 160 + 2 = 7.
        const int gw = kWidth / cell + 2, gh = kHeight / cell + 2;
        // Amplitudes 110, 55, 27.5 and 13.75; their sum can pass 128, so values are clamped later.
        const float amplitude = 110.f / float(1 << octave);
        // Each channel gets its own random grid, so the colours vary apart from each other.
        for (int c = 0; c < 3; ++c) {
            std::vector<float> grid(std::size_t(gw) * gh);
            std::uniform_real_distribution<float> d(-amplitude, amplitude);
            for (auto& g : grid) g = d(random);
            for (int y = 0; y < kHeight; ++y) {
                const float fy = float(y) / cell;
                const int y0 = int(fy);
                const float ty = fy - y0;
                for (int x = 0; x < kWidth; ++x) {
                    const float fx = float(x) / cell;
                    const int x0 = int(fx);
                    const float tx = fx - x0;
                    // Bilinear interpolation between the four grid points around the pixel,
                    // weighted by tx and ty.
                    const float a = grid[y0 * gw + x0], b = grid[y0 * gw + x0 + 1];
                    const float e = grid[(y0 + 1) * gw + x0], f = grid[(y0 + 1) * gw + x0 + 1];
                    field[(std::size_t(y) * kWidth + x) * 3 + c] +=
                        (a * (1 - tx) + b * tx) * (1 - ty) + (e * (1 - tx) + f * tx) * ty;
                }
            }
        }
    }
    // Per-pixel grain of -4..4, drawn after the fields, so it does not change the fields' random
    // draws.
    std::uniform_int_distribution<int> grain(-4, 4);
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::uint32_t word = 0;
        for (int c = 0; c < 3; ++c) {
            // int() truncates toward zero before the grain is added; the result is clamped to
            // 0..255 below.
            int v = 128 + int(field[i * 3 + c]) + grain(random);
            v = v < 0 ? 0 : v > 255 ? 255 : v;
            // Channel c goes into byte c, channel 0 in the lowest byte.
            word |= std::uint32_t(v) << (8 * c);
        }
        words[i] = word;  // fourth byte 0, as from a 24-bit source
    }
    return p;
}

// Built once, on the first call, from frameCount at that moment; later calls return the same
// document, whose frames the save and the anchors all use.
model::TMenuDoc& menu() {
    static model::TMenuDoc doc =
        testsupport::sampleMenu({.buttons = {model::TMenuButton{}},
                                 .frames = frameCount,
                                 .width = kWidth,
                                 .height = kHeight,
                                 .picture = [](int, int, std::uint32_t seed) { return photoLike(seed); }});
    return doc;
}

// Filled by AnchorZlibCompress and read by the uncompress and bound benchmarks; they run in
// registration order, so if the compress benchmark is filtered out these loop over nothing.
std::vector<std::vector<Bytef>>& anchorStreams() {
    static std::vector<std::vector<Bytef>> streams;
    return streams;
}

void AnchorZlibCompress(benchmark::State& state) {
    auto& doc = menu();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuSeconds();
        // Cleared each iteration, so after the loop it holds exactly one stream per frame.
        anchorStreams().clear();
        anchorBytes = 0;
        for (int k = 0; k < frameCount; ++k) {
            const auto& pixels = doc.Frames[std::size_t(k)].pixels;
            const uLong raw = uLong(pixels.size() * 4);
            // compressBound is the worst-case size, so compress2 has room for any input; size then
            // holds the real length.
            uLongf size = compressBound(raw);
            std::vector<Bytef> out(size);
            compress2(out.data(), &size, reinterpret_cast<const Bytef*>(pixels.data()), raw, 9);
            out.resize(size);
            anchorBytes += size;
            anchorStreams().push_back(std::move(out));
        }
        anchorCompressSeconds = seconds(start);
        anchorCompressCpu = cpuSeconds() - cpuStart;
    }
    // Throughput is counted in raw pixel bytes, the same figure for every benchmark, so their MB/s
    // compare directly.
    state.SetBytesProcessed(std::int64_t(rawBytes()) * state.iterations());
}

void AnchorZlibUncompress(benchmark::State& state) {
    // One buffer reused for every frame, so this times the inflating without allocation.
    std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuSeconds();
        for (const auto& stream : anchorStreams()) {
            // Reset per stream, since uncompress writes the output length back into size.
            uLongf size = uLongf(pixels.size() * 4);
            uncompress(reinterpret_cast<Bytef*>(pixels.data()), &size, stream.data(), uLong(stream.size()));
            benchmark::DoNotOptimize(pixels.data());
        }
        anchorInflateSeconds = seconds(start);
        anchorInflateCpu = cpuSeconds() - cpuStart;
    }
    state.SetBytesProcessed(std::int64_t(rawBytes()) * state.iterations());
}

// Frames are kept in the same kind of memory an open uses, so that the ratio
// compares the inflating and not the memory.
void AnchorZlibUncompressKept(benchmark::State& state) {
    for (auto _ : state) {
        // Made before the clock starts, but each frame's allocation below is timed, as it would be
        // in an open.
        std::vector<model::PixelBuffer> frames;
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuSeconds();
        for (const auto& stream : anchorStreams()) {
            frames.emplace_back(std::size_t(kWidth) * kHeight);
            uLongf size = uLongf(frames.back().size() * 4);
            uncompress(reinterpret_cast<Bytef*>(frames.back().data()), &size, stream.data(),
                       uLong(stream.size()));
        }
        anchorKeptSeconds = seconds(start);
        anchorKeptCpu = cpuSeconds() - cpuStart;
        benchmark::DoNotOptimize(frames.data());
    }
    state.SetBytesProcessed(std::int64_t(rawBytes()) * state.iterations());
}

// What two threads of the open's inflater make with nothing else to do: no
// file, each thread into one buffer it reuses, nothing kept. An open that
// keeps its frames cannot be faster than this.
void BoundInflateReused(benchmark::State& state) {
    // hardware_concurrency may return 0, hence at least one thread.
    const int threads = int(std::max(1u, std::thread::hardware_concurrency()));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuSeconds();
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([t, threads] {
                // Each thread makes and frees its own decompressor, so none is shared.
                libdeflate_decompressor* d = libdeflate_alloc_decompressor();
                std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight);
                const auto& streams = anchorStreams();
                // Frames are striped over threads: with 4 threads, thread 1 takes frames 1, 5, 9
                // and so on.
                for (std::size_t k = std::size_t(t); k < streams.size(); k += std::size_t(threads))
                    libdeflate_zlib_decompress(d, streams[k].data(), streams[k].size(), pixels.data(),
                                               pixels.size() * 4, nullptr);
                benchmark::DoNotOptimize(pixels.data());
                libdeflate_free_decompressor(d);
            });
        for (auto& w : workers) w.join();
        boundSeconds = seconds(start);
        boundCpu = cpuSeconds() - cpuStart;
    }
    state.SetBytesProcessed(std::int64_t(rawBytes()) * state.iterations());
}

void SaveMenu(benchmark::State& state) {
    auto& doc = menu();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuSeconds();
        model::MenuWriteOptions options;
        options.allowExternal = false;
        // Writes bench.mnf into folder; OpenMenu and the child's peak measurement read this same
        // file, so the save must run before them.
        const auto result = model::WriteMenu(doc, "bench.mnf", folder, options);
        saveSeconds = seconds(start);
        saveCpu = cpuSeconds() - cpuStart;
        if (!result.saved) state.SkipWithError("the menu could not be saved");
    }
    // Measured once after the loop, for the file_MB counter and main's summary.
    fileBytes = std::filesystem::file_size(folder + "bench.mnf");
    state.SetBytesProcessed(std::int64_t(rawBytes()) * state.iterations());
    state.counters["file_MB"] = double(fileBytes) / 1e6;
}

// The saved file goes to disk before the open is timed, so that the save's
// write-back does not run during it.
void flushToDisk(const std::string& path) {
    // A read-only descriptor is enough for fdatasync; if the file cannot be opened, nothing is
    // flushed.
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return;
    fdatasync(fd);
    ::close(fd);
}

void OpenMenu(benchmark::State& state) {
    flushToDisk(folder + "bench.mnf");
    for (auto _ : state) {
        // A fresh document each iteration, so every open allocates all frames again.
        model::TMenuDoc doc;
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuSeconds();
        const bool ok =
            model::ReadMenuFile(folder + "bench.mnf", doc).outcome == model::MenuReadOutcome::Read;
        openSeconds = seconds(start);
        openCpu = cpuSeconds() - cpuStart;
        if (!ok) state.SkipWithError("the menu could not be read");
        // Only the last frame is compared with the source, as a check that the whole file was
        // read.
        if (doc.Frames[std::size_t(frameCount - 1)] != menu().Frames[std::size_t(frameCount - 1)])
            state.SkipWithError("the last frame did not read back");
    }
    state.SetBytesProcessed(std::int64_t(rawBytes()) * state.iterations());
}

// Child: opens FILE once and prints the memory it took.
int openPeak(const std::string& path, bool hugePages) {
    // Installed before the read, as in the parent, so the child's frames land in the same kind of
    // memory.
    if (hugePages) platform::installHugePageBlocks();
    const long before = currentRssKiB();
    model::TMenuDoc doc;
    if (model::ReadMenuFile(path, doc).outcome != model::MenuReadOutcome::Read) return 1;
    // Resident KiB before the read and peak KiB after it; the parent prints the difference.
    std::printf("%ld %ld\n", before, maxRssKiB());
    return 0;
}

}  // namespace

BENCHMARK(AnchorZlibCompress)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AnchorZlibUncompress)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AnchorZlibUncompressKept)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BoundInflateReused)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SaveMenu)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OpenMenu)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    // Child mode: huge pages stay on unless the only extra argument is exactly --no-huge-pages.
    if (argc >= 3 && std::strcmp(argv[1], "--open-peak") == 0)
        return openPeak(argv[2], !(argc == 4 && std::strcmp(argv[3], "--no-huge-pages") == 0));
    // Arguments not taken here go on to benchmark::Initialize, such as --benchmark_filter; argv[0]
    // stays first.
    std::vector<char*> rest{argv[0]};
    bool hugePages = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-huge-pages") == 0)
            hugePages = false;
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frameCount = std::max(1, std::min(100, std::atoi(argv[++i])));
        else if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc)
            folder = argv[++i];
        else
            rest.push_back(argv[i]);
    }
    if (folder.empty()) folder = std::filesystem::temp_directory_path().string();
    if (folder.back() != '/') folder += '/';
    // Installed before menu() builds the frames, so they are held in huge-page blocks.
    if (hugePages) platform::installHugePageBlocks();
    int count = int(rest.size());
    // Initialize may remove the flags it knows, updating count.
    benchmark::Initialize(&count, rest.data());
    menu();  // the frames are made before any timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double raw = double(rawBytes());
    std::printf("\n%d frames of %d x %d, %.0f MB raw; file %.1f MB, zlib anchor %.1f MB; frames in %s\n",
                frameCount, kWidth, kHeight, raw / 1e6, fileBytes / 1e6, anchorBytes / 1e6,
                hugePages ? "huge-page blocks" : "plain memory");
    // The ratio is anchor time over save time, so above 1 the save is faster: anchor 20 s and save
    // 4 s give 5.00, meeting the target.
    if (anchorCompressSeconds > 0 && saveSeconds > 0)
        std::printf("save: %.1f MB/s, anchor compress2: %.1f MB/s, ratio %.2f (target >= 4)\n",
                    raw / saveSeconds / 1e6, raw / anchorCompressSeconds / 1e6,
                    anchorCompressSeconds / saveSeconds);
    // The same kind of ratio for the open, against one reused buffer and against kept frames.
    if (anchorInflateSeconds > 0 && openSeconds > 0)
        std::printf(
            "open: %.1f MB/s, anchor uncompress into one buffer: %.1f MB/s, ratio %.2f (target >= 3); "
            "into kept frames: %.1f MB/s, ratio %.2f\n",
            raw / openSeconds / 1e6, raw / anchorInflateSeconds / 1e6, anchorInflateSeconds / openSeconds,
            raw / anchorKeptSeconds / 1e6, anchorKeptSeconds / openSeconds);
    // The percentage is bound time over open time: bound 1 s and open 1.25 s give 80%.
    if (anchorInflateSeconds > 0 && boundSeconds > 0)
        std::printf(
            "bound: %u threads of libdeflate, each into one reused buffer, no file: %.1f MB/s, ratio %.2f; "
            "the open reaches %.0f%% of it\n",
            std::thread::hardware_concurrency(), raw / boundSeconds / 1e6,
            anchorInflateSeconds / boundSeconds, 100.0 * boundSeconds / openSeconds);
    if (saveCpu > 0 && openCpu > 0)
        std::printf(
            "processor time (all threads): compress2 %.2f s, save %.2f s, uncompress %.2f s (kept frames "
            "%.2f s), "
            "open %.2f s\n",
            anchorCompressCpu, saveCpu, anchorInflateCpu, anchorKeptCpu, openCpu);
    std::printf("wall clock: compress2 %.2f s, save %.2f s, uncompress %.2f s, open %.2f s on %u threads\n",
                anchorCompressSeconds, saveSeconds, anchorInflateSeconds, openSeconds,
                std::thread::hardware_concurrency());

    // The child is this same executable, found through /proc/self/exe, with paths in single quotes
    // so spaces survive the shell.
    std::string command = "'";
    command += std::filesystem::read_symlink("/proc/self/exe").string();
    command += "' --open-peak '";
    command += folder;
    command += "bench.mnf'";
    if (!hugePages) command += " --no-huge-pages";
    if (std::FILE* child = popen(command.c_str(), "r")) {
        long before = 0, peak = 0;
        // Reads the child's "before peak" line; both values are KiB.
        const bool read = std::fscanf(child, "%ld %ld", &before, &peak) == 2;
        // KiB times 1024 gives bytes: 230,000 KiB above before against 192 MB raw gives about 1.23
        // x raw.
        if (pclose(child) == 0 && read)
            std::printf(
                "open peak memory: %.1f MB above the %.1f MB the process held before, %.2f x raw (target <= "
                "1.3)\n",
                (peak - before) * 1024.0 / 1e6, before * 1024.0 / 1e6, (peak - before) * 1024.0 / raw);
    }
    // Only the saved file is removed, since the folder may be the shared temporary folder.
    std::filesystem::remove(folder + "bench.mnf");
    return 0;
}
