// Letter case the way file names, resource names and package members compare:
// A to Z only, whatever locale the program runs in.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace platform {

constexpr char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string asciiLower(std::string text) {
    for (char& c : text) c = asciiLower(c);
    return text;
}

constexpr bool asciiEqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

constexpr bool asciiStartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && asciiEqualNoCase(text.substr(0, prefix.size()), prefix);
}

constexpr bool asciiEndsWithNoCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && asciiEqualNoCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace platform
