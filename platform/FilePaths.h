// Paths for std::filesystem from the UTF-8 strings the programs hold, and
// back. On Linux both are the bytes as they stand; on Windows the path is the
// UTF-16 the system takes, where a path made from a narrow string would go
// through the ANSI code page and lose or refuse other characters.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

inline std::filesystem::path fsPath(std::string_view utf8) {
    return std::filesystem::path(
        std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

inline std::string utf8Path(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace platform
