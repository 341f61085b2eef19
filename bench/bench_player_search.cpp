// The target search's tree walk against `find ROOT -iname NAME` on a generated
// tree of 20,420 folders and 204,200 files (20 x 20 x 50 folders, 10 files in
// each leaf, 1 in each other folder), warm page cache.
//
//   build/bench/bench_player_search [--benchmark_filter=...]
//
// The tree is made once under the temporary folder (LORIKEET_BENCH_TREE names
// another place) and kept for later runs. Compare SearchTree/Full with
// Find/Full (a name that is not there: the whole walk) and SearchTree/Deep
// with Find/Deep (a name in one of the last folders; find stops at its first
// hit with -quit).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "model/mdlfilebin.h"
#include "player/DiscPath.h"
#include "player/TargetSearch.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path& tree() {
    static fs::path root = [] {
        const char* env = std::getenv("LORIKEET_BENCH_TREE");
        fs::path r = env ? fs::path(env) : fs::temp_directory_path() / "lorikeet-bench-tree";
        if (fs::exists(r / "complete")) return r;
        fs::remove_all(r);
        for (int a = 0; a < 20; ++a) {
            for (int b = 0; b < 20; ++b) {
                for (int c = 0; c < 50; ++c) {
                    fs::path leaf = r / ("Dir" + std::to_string(a)) / ("Sub" + std::to_string(b)) /
                                    ("Leaf" + std::to_string(c));
                    fs::create_directories(leaf);
                    for (int f = 0; f < 10; ++f)
                        std::ofstream(leaf / ("File" + std::to_string(f) + ".dat")).put('x');
                }
                std::ofstream(r / ("Dir" + std::to_string(a)) / ("Sub" + std::to_string(b)) / "index.htm")
                    .put('x');
            }
            std::ofstream(r / ("Dir" + std::to_string(a)) / "readme.txt").put('x');
        }
        std::ofstream(r / "Dir19/Sub19/Leaf49/Deep Target.PDF").put('x');
        std::ofstream(r / "complete").put('x');
        return r;
    }();
    return root;
}

// The walk as the launcher runs it: the tree's root as a working path on a
// drive mounted at "/" (the null shell's answer).
std::string workingRoot() {
    return player::WorkingFolder(tree().string() + "/", "/");
}

void runFind(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    if (posix_spawnp(&pid, "find", &actions, nullptr, argv.data(), environ) == 0) {
        int status;
        waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}

void SearchTreeFull(benchmark::State& state) {
    std::string root = workingRoot();
    for (auto _ : state) benchmark::DoNotOptimize(player::SearchTree("missing.pdf", false, root));
}

void FindFull(benchmark::State& state) {
    std::string root = tree().string();
    for (auto _ : state) runFind({"find", root, "-iname", "missing.pdf"});
}

void SearchTreeDeep(benchmark::State& state) {
    std::string root = workingRoot();
    for (auto _ : state) {
        auto hit = player::SearchTree("deep target.pdf", false, root);
        if (hit == "-1") state.SkipWithError("not found");
    }
}

void FindDeep(benchmark::State& state) {
    std::string root = tree().string();
    for (auto _ : state) runFind({"find", root, "-iname", "deep target.pdf", "-print", "-quit"});
}

}  // namespace

BENCHMARK(SearchTreeFull)->Name("SearchTree/Full")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FindFull)->Name("Find/Full")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SearchTreeDeep)->Name("SearchTree/Deep")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FindDeep)->Name("Find/Deep")->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
