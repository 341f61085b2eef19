// Scaling frames as a save does: 100 frames of 4000 x 3000 photo-like pixels
// to 800 x 600 with each method, the frames spread over the cores as the
// save's compression workers take them, against ImageMagick on the same
// pixels in the same run (its default threads):
//   area averaging: convert src.ppm -filter Box -resize 800x600! out.ppm
//   nearest pixel:  convert src.ppm -sample 800x600! out.ppm
// ImageMagick's time includes starting it and reading its source file (in
// the page cache) for every frame.
//
// Run (Release build):
//   cmake --build build --target frame_scaling_bench
//   build/bench/frame_scaling_bench [--frames N] [--convert PATH]

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchSupport.h"
#include "model/FrameScaling.h"

namespace {

using bench::seconds;

constexpr int kWidth = 4000, kHeight = 3000, kToWidth = 800, kToHeight = 600;

double scaleAll(const model::Picture& source, int frames, bool fast) {
    const auto start = std::chrono::steady_clock::now();
    std::atomic<int> next{0};
    auto worker = [&] {
        while (next++ < frames) {
            const model::Picture scaled = model::ScaleFrame(source, kToWidth, kToHeight, fast);
            if (scaled.width != kToWidth) std::abort();
        }
    };
    std::vector<std::thread> workers;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned t = 1; t < cores; ++t) workers.emplace_back(worker);
    worker();
    for (auto& t : workers) t.join();
    return seconds(start);
}

void writePpm(const model::Picture& p, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << p.width << " " << p.height << "\n255\n";
    std::vector<char> row(static_cast<std::size_t>(p.width) * 3);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const std::uint32_t v = p.at(x, y);
            row[static_cast<std::size_t>(x) * 3] = static_cast<char>((v >> 16) & 0xFF);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<char>((v >> 8) & 0xFF);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<char>(v & 0xFF);
        }
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
}

double runConvert(const std::string& command, int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        if (std::system(command.c_str()) != 0) return -1;
    return seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 100;
    std::string convert = "/usr/bin/convert";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--convert") == 0) convert = argv[i + 1];
    }
    const model::Picture source = bench::cameraPicture(kWidth, kHeight, 7);
    const double nearest = scaleAll(source, frames, true);
    const double area = scaleAll(source, frames, false);
    std::printf("%d frames %dx%d -> %dx%d\n", frames, kWidth, kHeight, kToWidth, kToHeight);
    std::printf("nearest pixel:  %.3f s\n", nearest);
    std::printf("area averaging: %.3f s\n", area);
    if (!std::filesystem::exists(convert)) {
        std::printf("%s not found: no ImageMagick figures\n", convert.c_str());
        return 0;
    }
    const auto folder = std::filesystem::temp_directory_path() / "lorikeet-scaling-bench";
    std::filesystem::create_directories(folder);
    const std::string src = (folder / "src.ppm").string(), dst = (folder / "out.ppm").string();
    writePpm(source, src);
    const std::string head = convert + " '" + src + "' ";
    const double imSample = runConvert(head + "-sample 800x600! '" + dst + "'", frames);
    const double imBox = runConvert(head + "-filter Box -resize 800x600! '" + dst + "'", frames);
    std::printf("convert -sample:    %.3f s; nearest pixel at %.2f of it\n", imSample, nearest / imSample);
    std::printf("convert Box resize: %.3f s; area averaging at %.2f of it\n", imBox, area / imBox);
    std::filesystem::remove_all(folder);
    return 0;
}
