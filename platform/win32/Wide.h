// Texts at the Win32 boundary. Inside, paths and texts are UTF-8 std::string;
// the wide (W) functions take and give UTF-16. Bytes that are not UTF-8 are
// replaced (U+FFFD), never dropped silently into another name.
#pragma once

#include <string>
#include <string_view>

namespace platform::win32 {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

// The system's message for an error code (GetLastError), in UTF-8, without
// the line break Windows ends it with.
std::string errorText(unsigned long code);
// errorText(GetLastError()).
std::string lastErrorText();

}  // namespace platform::win32
