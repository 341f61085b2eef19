#include "model/AnsiText.h"

#include <cstdint>

namespace model {
namespace {

// Code points of bytes 0x80..0x9F in Windows-1252; undefined ones map to the
// C1 control of the same value.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t decode1252(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
    return byte;
}

int encode1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return 0x80 + i;
    return -1;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `i`; returns its length, 0 when malformed
// (overlong forms, surrogates and values past U+10FFFF included).
std::size_t nextUtf8(const std::string& s, std::size_t i, char32_t& cp) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    std::size_t len;
    char32_t min;
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1F;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0F;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07;
        min = 0x10000;
    } else
        return 0;
    if (s.size() - i < len) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

bool hasHighByte(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return true;
    return false;
}

}  // namespace

bool IsValidUtf8(const std::string& bytes) {
    char32_t cp;
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t len = nextUtf8(bytes, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::string AnsiToUtf8(const std::string& stored) {
    if (!hasHighByte(stored) || IsValidUtf8(stored)) return stored;
    std::string out;
    out.reserve(stored.size() + stored.size() / 2);
    for (unsigned char c : stored) appendUtf8(out, decode1252(c));
    return out;
}

std::string Utf8ToAnsi(const std::string& utf8) {
    if (!hasHighByte(utf8)) return utf8;
    std::string out;
    out.reserve(utf8.size());
    char32_t cp;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t len = nextUtf8(utf8, i, cp);
        int byte = len ? encode1252(cp) : -1;
        if (byte < 0) return utf8;  // Windows-1252 cannot hold it: keep UTF-8
        out += static_cast<char>(byte);
        i += len;
    }
    // Bytes that would read back as UTF-8 would not show as typed; keep the
    // UTF-8 form, which does.
    if (IsValidUtf8(out)) return utf8;
    return out;
}

std::string ShownText(std::string utf8) {
    if (utf8.size() <= kMaxShownCharacters) return utf8;
    // Characters are counted by their first bytes; the byte bound holds
    // even for bytes that are no UTF-8, which a character count never ends.
    std::size_t characters = 0, i = 0;
    for (; i < utf8.size() && i < 4 * kMaxShownCharacters; ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
        if (characters++ == kMaxShownCharacters) break;
    }
    if (i == utf8.size()) return utf8;
    utf8.resize(i);
    utf8 += "\xE2\x80\xA6";  // …
    return utf8;
}

}  // namespace model
