// How a menu's 8-bit texts meet the screen.
//
// Files keep their bytes exactly: a text read and written back without an
// edit is the same bytes. Menus come from Windows machines, so a text is
// shown and edited as Windows-1252 ("¶" is byte 182 there), with one
// exception: a text whose bytes are valid UTF-8 and include a byte above 127
// was written here, and shows as UTF-8. Going back, a text that Windows-1252
// can hold is stored as Windows-1252; one it cannot hold (typed here, say
// "€ 5 – ☺") is stored as UTF-8 rather than lost, and by the rule above it
// shows again as typed.
//
// The five byte values Windows-1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) show as the C1 controls of the same number, so they too come
// back unchanged.
#pragma once

#include <cstddef>
#include <string>

namespace model {

// Stored bytes to UTF-8 for the screen.
std::string AnsiToUtf8(const std::string& stored);

// UTF-8 from the screen to stored bytes.
std::string Utf8ToAnsi(const std::string& utf8);

// Whether the bytes are well-formed UTF-8 (any ASCII text is).
bool IsValidUtf8(const std::string& bytes);

// The most characters of one text a window shows. A display takes requests
// of limited size (a title of megabytes ends the X connection), and nobody
// reads further anyway.
constexpr std::size_t kMaxShownCharacters = 4000;

// A UTF-8 text as a window shows it: past kMaxShownCharacters characters it
// is cut and "…" added (and past 4 bytes a character for bytes that are no
// UTF-8). Only what reaches the screen is cut; the text stays whole in the
// menu.
std::string ShownText(std::string utf8);

}  // namespace model
