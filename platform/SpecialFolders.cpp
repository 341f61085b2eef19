/*
 * Works out where the desktop's special folders are from an Environment value alone, never from
 * the running process. Environment::path treats a variable that is missing, empty or relative as
 * empty text. configHome and dataHome use their XDG variable or fall back to a folder under HOME,
 * and userDir reads user-dirs.dirs from the config home and parses one entry with userDirEntry.
 * specialFolderPath picks the rule for each folder and returns fixed system paths, when root is
 * set, for Applications, DataHome, ProgramFiles, MenuConfig and Commands; empty text means the
 * folder cannot be found.
 */
#include "platform/SpecialFolders.h"

#include <fstream>
#include <sstream>

namespace platform {
namespace {

// user-dirs.dirs is a few lines; anything longer is not one.
constexpr std::streamsize kUserDirsLimit = 64 * 1024;

// Trailing separators go; "/" alone is no folder of the user's.
std::string folderPath(std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

// Empty when base is empty or only slashes, so a missing HOME never turns into "/.config";
// otherwise "/home/a/" and ".config" give "/home/a/.config".
std::string under(const std::string& base, const std::string& rest) {
    if (folderPath(base).empty()) return {};
    return folderPath(folderPath(base) + "/" + rest);
}

std::string readUserDirs(const std::string& configHome) {
    // With no config home or no file the text is empty, which userDirEntry reads as holding no
    // entry.
    if (configHome.empty()) return {};
    std::ifstream in(configHome + "/user-dirs.dirs", std::ios::binary);
    if (!in) return {};
    std::string text(static_cast<std::size_t>(kUserDirsLimit), '\0');
    in.read(text.data(), kUserDirsLimit);
    // The text is cut to the bytes read, so a short file leaves no trailing zeros; a longer file
    // is cut at 64 KiB.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

std::string configHome(const Environment& env) {
    const std::string config = env.path("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME when it is absolute, else HOME/.config; empty when neither is set.
    return config.empty() ? under(env.path("HOME"), ".config") : folderPath(config);
}

std::string dataHome(const Environment& env) {
    const std::string data = env.path("XDG_DATA_HOME");
    return data.empty() ? under(env.path("HOME"), ".local/share") : folderPath(data);
}

std::string userDir(const Environment& env, const std::string& key) {
    return folderPath(userDirEntry(readUserDirs(configHome(env)), key, env.path("HOME")));
}

}  // namespace

std::string Environment::path(const std::string& name) const {
    auto it = variables.find(name);
    // A relative value such as "x/y" counts as unset, the same as a missing one.
    if (it == variables.end() || it->second.empty() || it->second.front() != '/') return {};
    return it->second;
}

std::string userDirEntry(const std::string& text, const std::string& key, const std::string& home) {
    const std::string name = "XDG_" + key + "_DIR";
    std::istringstream lines(text);
    std::string found;
    for (std::string line; std::getline(lines, line);) {
        std::size_t at = line.find_first_not_of(" \t");
        // Leading blanks are allowed, and the name must be followed, past blanks, by "=" and then
        // a quote, so a line starting "XDG_DESKTOP_DIRS=" or a "#" comment line is skipped.
        if (at == std::string::npos || line.compare(at, name.size(), name) != 0) continue;
        at = line.find_first_not_of(" \t", at + name.size());
        if (at == std::string::npos || line[at] != '=') continue;
        at = line.find_first_not_of(" \t", at + 1);
        if (at == std::string::npos || line[at] != '"') continue;
        // The value is written as a shell string: a backslash quotes the next
        // character.
        std::string value;
        bool closed = false;
        for (std::size_t i = at + 1; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                value += line[++i];
            } else if (line[i] == '"') {
                closed = true;
                break;
            } else {
                value += line[i];
            }
        }
        // A value without its closing quote drops the whole line; anything after the closing quote
        // is ignored.
        if (!closed) continue;
        // Only a leading "$HOME" that forms a whole component is expanded: with home "/home/a",
        // "$HOME/Desktop" gives "/home/a/Desktop", while "$HOMEX" is relative and skipped.
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
            if (home.empty()) continue;
            value = home + value.substr(5);
        } else if (value.empty() || value.front() != '/') {
            continue;
        }
        found = value;  // the last assignment wins, as when the file is sourced
    }
    return found;
}

std::string specialFolderPath(SpecialFolder folder, const Environment& env, bool root) {
    const std::string home = env.path("HOME");
    switch (folder) {
        case SpecialFolder::Desktop: {
            const std::string desktop = userDir(env, "DESKTOP");
            return desktop.empty() ? under(home, "Desktop") : desktop;
        }
        case SpecialFolder::Applications:
            return root ? "/usr/local/share/applications" : under(dataHome(env), "applications");
        case SpecialFolder::DataHome:
            return root ? "/usr/local/share" : dataHome(env);
        case SpecialFolder::ProgramFiles:
            return root ? "/opt" : under(home, ".local/opt");
        case SpecialFolder::Documents: {
            const std::string documents = userDir(env, "DOCUMENTS");
            // Without a documents entry, the home folder itself is the answer.
            return documents.empty() ? folderPath(home) : documents;
        }
        case SpecialFolder::Config:
            return configHome(env);
        case SpecialFolder::MenuConfig:
            return root ? "/etc/xdg" : configHome(env);
        case SpecialFolder::Commands:
            return root ? "/usr/local/bin" : under(home, ".local/bin");
        case SpecialFolder::Scratch: {
            // The runtime folder comes first, then XDG_CACHE_HOME, then HOME/.cache.
            const std::string runtime = env.path("XDG_RUNTIME_DIR");
            if (!runtime.empty()) return folderPath(runtime);
            const std::string cache = env.path("XDG_CACHE_HOME");
            return cache.empty() ? under(home, ".cache") : folderPath(cache);
        }
    }
    // Reached only for a value outside the listed folders.
    return {};
}

}  // namespace platform
