/*
 * Converts between the program's UTF-8 strings and the UTF-16 that the wide Win32 calls take, and
 * turns system error codes into UTF-8 message text. Each conversion makes two calls: the first
 * asks for the length needed, and the second fills a string of exactly that size. Empty input,
 * input longer than INT_MAX and a failed conversion all give an empty string.
 */
#include "platform/win32/Wide.h"

#include <windows.h>

#include <climits>

namespace platform::win32 {

std::wstring widen(std::string_view utf8) {
    if (utf8.empty() || utf8.size() > INT_MAX) return {};
    const int size = static_cast<int>(utf8.size());
    // With a null output and a size of 0, the call only counts the UTF-16 units the whole input
    // needs.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    if (n <= 0) return {};
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), n);
    return out;
}

std::string narrow(std::wstring_view utf16) {
    if (utf16.empty() || utf16.size() > INT_MAX) return {};
    const int size = static_cast<int>(utf16.size());
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, out.data(), n, nullptr, nullptr);
    return out;
}

std::string errorText(unsigned long code) {
    wchar_t* buffer = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // FormatMessageW allocates the buffer itself because of FORMAT_MESSAGE_ALLOCATE_BUFFER, so it
    // is freed with LocalFree, even when n is 0.
    std::wstring text = n > 0 && buffer ? std::wstring(buffer, n) : std::wstring();
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    // A code the system has no message for still gives a readable text, for example "error 12345".
    if (text.empty()) return "error " + std::to_string(code);
    return narrow(text);
}

std::string lastErrorText() {
    return errorText(GetLastError());
}

}  // namespace platform::win32
