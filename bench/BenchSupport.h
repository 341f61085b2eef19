// Clocks and memory readings the benchmarks share.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "model/MenuType.h"

namespace bench {

inline double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Processor time of all threads (or of the waited-for children), so that a
// busy machine can be told apart from a slow program.
inline double cpuSeconds(int who = RUSAGE_SELF) {
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The part of it spent in the kernel: on a virtual machine, mostly the first
// touch of fresh memory.
inline double systemSeconds(int who = RUSAGE_SELF) {
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6;
}

inline long maxRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A camera-sized picture: broad shading, soft bands and fine grain, so that
// its JPEG comes out near the size of a camera's (a few MB).
inline model::Picture cameraPicture(int width, int height, std::uint32_t seed) {
    std::mt19937 random(seed);
    model::Picture p;
    p.width = width;
    p.height = height;
    model::PixelBuffer& words = p.pixels.edit();
    words.resize(std::size_t(width) * height);
    const int shift = int(random() % 97);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto grain = std::uint32_t(random() % 8);
            const std::uint32_t r = (std::uint32_t(x * 200 / width) + grain) & 0xFF;
            const std::uint32_t g = (std::uint32_t(y * 200 / height) + grain) & 0xFF;
            const std::uint32_t b = (std::uint32_t((x + y + shift) / 40 % 128 + 40) + grain) & 0xFF;
            words[std::size_t(y) * width + x] = r << 16 | g << 8 | b;
        }
    return p;
}

inline long currentRssKiB() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace bench
