// Building an autorun application against plain concatenation.
//
//   build/bench/pack_bench [runs] [menus] [menu MB]
//
// Makes a player image (4 MB) and `menus` menu files (99 of 2 MB by default,
// incompressible bytes) in a temporary folder, then times, alternately and
// `runs` times each (5 by default), `cat` of the player and the menus into one
// output and BuildAutorunFile writing the application from the same
// files. Prints the best and median times of both and their ratio (target:
// at most 1.2). The page cache is warm for both; neither syncs to disk.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "model/Package.h"
#include "model/mdlfilebin.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

void writeRandom(const fs::path& path, std::size_t size, unsigned seed) {
    std::mt19937_64 gen(seed);
    std::vector<std::uint64_t> words(size / 8 + 1);
    for (auto& w : words) w = gen();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(size));
}

std::string quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    const int menus = argc > 2 ? std::atoi(argv[2]) : 99;
    const std::size_t menuBytes =
        static_cast<std::size_t>((argc > 3 ? std::atof(argv[3]) : 2.0) * 1024 * 1024);
    if (runs < 1 || menus < 0 || menus > 99) {
        std::cerr << "usage: pack_bench [runs] [menus (0..99)] [menu MB]\n";
        return 2;
    }
    const fs::path dir =
        fs::temp_directory_path() / ("lorikeet-pack-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    writeRandom(dir / "player", 4 << 20, 1);
    std::string catCommand = "cat " + quoted((dir / "player").string());
    std::vector<std::string> packFiles;
    for (int i = 0; i < menus; ++i) {
        const fs::path menu = dir / ("menu" + std::to_string(i + 1) + ".mnf");
        writeRandom(menu, menuBytes, static_cast<unsigned>(i + 2));
        catCommand += ' ';
        catCommand += quoted(menu.string());
        packFiles.push_back(menu.string());
    }
    catCommand += " > " + quoted((dir / "cat.out").string());

    std::vector<double> catTimes, buildTimes;
    for (int run = 0; run < runs; ++run) {
        fs::remove(dir / "cat.out");
        fs::remove(dir / "Autorun.exe");
        auto start = Clock::now();
        if (std::system(catCommand.c_str()) != 0) {
            std::cerr << "cat failed\n";
            return 1;
        }
        catTimes.push_back(seconds(Clock::now() - start));

        start = Clock::now();
        std::ifstream in(dir / "player", std::ios::binary);
        std::vector<char> player((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const model::PackageBuildResult built =
            model::BuildAutorunFile(packFiles, player, dir.string() + "/", "Autorun.exe");
        buildTimes.push_back(seconds(Clock::now() - start));
        if (!built.ok) {
            std::cerr << "build failed\n";
            return 1;
        }
    }
    const auto size = fs::file_size(dir / "Autorun.exe");
    fs::remove_all(dir);

    std::sort(catTimes.begin(), catTimes.end());
    std::sort(buildTimes.begin(), buildTimes.end());
    const double catBest = catTimes.front(), buildBest = buildTimes.front();
    const double catMedian = catTimes[catTimes.size() / 2], buildMedian = buildTimes[buildTimes.size() / 2];
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%d menus of %.1f MB, application %.1f MB, %d runs each\n", menus, menuBytes / 1048576.0,
                static_cast<double>(size) / 1048576.0, runs);
    std::printf("cat:   best %.3f s, median %.3f s\n", catBest, catMedian);
    std::printf("build: best %.3f s, median %.3f s\n", buildBest, buildMedian);
    std::printf("ratio build/cat: best %.2f, median %.2f (target at most 1.2)\n", buildBest / catBest,
                buildMedian / catMedian);
    std::printf("peak memory of the benchmark process: %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
