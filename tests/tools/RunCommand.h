// Running the programs the tool tests check, through the shell.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace toolstest {

// Single-quoted for the shell.
inline std::string quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct Outcome {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;  // stdout and stderr together
};

inline Outcome runCommand(const std::string& command) {
    Outcome result;
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, got);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A subcommand called in the test's own process, its output kept apart.
struct Captured {
    int status;
    std::string out, err;
};

using Subcommand = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

inline Captured capture(Subcommand command, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = command(args, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace toolstest
