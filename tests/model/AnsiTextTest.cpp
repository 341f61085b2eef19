/*
 * Checks the two conversions between menu-file bytes and on-screen UTF-8, AnsiToUtf8 and
 * Utf8ToAnsi, and ShownText, which cuts what a window shows. Stored bytes are read as UTF-8 when
 * they already form it and as Windows-1252 otherwise. Writing prefers single bytes and falls back
 * to UTF-8 only for characters that Windows-1252 lacks.
 */
#include <gtest/gtest.h>

#include "model/AnsiText.h"

namespace {

struct Case {
    const char* stored;  // bytes in a menu file
    const char* shown;   // UTF-8 on screen
};

// Each case runs both ways, so every pair must be an exact round trip; the last case shows that
// bytes with no Windows-1252 character still come back unchanged.
TEST(AnsiText, StoredBytesShowAsWindows1252OrUtf8) {
    const Case cases[] = {
        {"Plain", "Plain"},
        {"Line\xb6two", "Line\xc2\xb6two"},  // pilcrow, byte 182
        {"\x80 5", "\xe2\x82\xac 5"},        // euro sign
        {"\x81\x8d", "\xc2\x81\xc2\x8d"},    // undefined bytes survive
    };
    for (const auto& c : cases) {
        EXPECT_EQ(model::AnsiToUtf8(c.stored), c.shown) << c.stored;
        EXPECT_EQ(model::Utf8ToAnsi(c.shown), c.stored) << c.stored;
    }
}

// Reading and writing are not inverses here: text stored as UTF-8 is written back as single bytes,
// while the text on screen stays the same.
TEST(AnsiText, StoredUtf8ShowsAsUtf8AndIsStoredAgainAsWindows1252) {
    EXPECT_EQ(model::AnsiToUtf8("Caf\xc3\xa9"), "Caf\xc3\xa9");
    EXPECT_EQ(model::Utf8ToAnsi("Caf\xc3\xa9"), "Caf\xe9");
}

TEST(AnsiText, TextWindows1252CannotHoldIsStoredAsUtf8) {
    std::string typed = "Smile \xe2\x98\xba";  // U+263A
    EXPECT_EQ(model::Utf8ToAnsi(typed), typed);
    EXPECT_EQ(model::AnsiToUtf8(model::Utf8ToAnsi(typed)), typed);
}

// Only the round trip is checked: the stored bytes may differ from the typed ones, as long as
// reading them gives the typed text back.
TEST(AnsiText, Windows1252TextThatLooksLikeUtf8IsKeptAsTyped) {
    std::string typed = "\xc3\x83\xc2\xa9";  // "Ã©" typed on screen
    std::string stored = model::Utf8ToAnsi(typed);
    EXPECT_EQ(model::AnsiToUtf8(stored), typed);
}

}  // namespace

TEST(AnsiText, WhatAWindowShowsIsCutAfterItsLastCharacter) {
    constexpr std::size_t n = model::kMaxShownCharacters;
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::string e = "\xC3\xA9";  // é, two bytes
    struct Case {
        const char* name;
        std::string text, shown;
    };
    // For "cut between characters", n - 1 letters and two two-byte characters make n + 1
    // characters, so the first of those characters is kept whole, the second is dropped and the
    // ellipsis is added.
    const Case cases[] = {
        {"short", "Tour", "Tour"},
        {"exactly the most", std::string(n, 'a'), std::string(n, 'a')},
        {"one more", std::string(n + 1, 'a'), std::string(n, 'a') + ellipsis},
        {"16 MB", std::string(16 << 20, 'a'), std::string(n, 'a') + ellipsis},
        // Characters are counted, not bytes: n two-byte characters stay whole.
        {"n characters of two bytes",
         [&] {
             std::string s;
             for (std::size_t i = 0; i < n; ++i) s += e;
             return s;
         }(),
         [&] {
             std::string s;
             for (std::size_t i = 0; i < n; ++i) s += e;
             return s;
         }()},
        {"cut between characters", std::string(n - 1, 'a') + e + e, std::string(n - 1, 'a') + e + ellipsis},
        // Bytes that are no UTF-8 are cut too.
        {"no first bytes", std::string(8 * n, '\x80'), std::string(4 * n, '\x80') + ellipsis},
    };
    for (const auto& c : cases) EXPECT_EQ(model::ShownText(c.text), c.shown) << c.name;
}
