// Letter case the way file names, resource names and package members compare:
// A to Z only, whatever locale the program runs in.
#pragma once

#include <string>

namespace platform {

constexpr char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string asciiLower(std::string text) {
    for (char& c : text) c = asciiLower(c);
    return text;
}

}  // namespace platform
