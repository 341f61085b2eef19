// Stands in for an installed program (and for the desktop's opener): appends
// the program file it runs as and each argument, one a line, then "--end", to
// the file named by PROBE_OUT.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const char* out = std::getenv("PROBE_OUT");
    if (!out) return 2;
    char self[PATH_MAX] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n < 0) return 2;
    std::FILE* f = std::fopen(out, "a");
    if (!f) return 2;
    std::fprintf(f, "%s\n", self);
    for (int i = 1; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
    std::fprintf(f, "--end\n");
    return std::fclose(f) == 0 ? 0 : 2;
}
