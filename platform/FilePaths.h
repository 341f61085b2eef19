// Paths for std::filesystem from the UTF-8 strings the programs hold, and
// back. On Linux both are the bytes as they stand; on Windows the path is the
// UTF-16 the system takes, where a path made from a narrow string would go
// through the ANSI code page. Bytes that are not UTF-8 never throw: they
// become U+FFFD, a name no file has. Defined with the platform's file layer
// (WholeFiles.cpp).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

std::filesystem::path fsPath(std::string_view utf8);
std::string utf8Path(const std::filesystem::path& path);

}  // namespace platform
