/*
 * Checks three ASCII comparisons that ignore letter case (whole-string equality, prefix and
 * suffix) against one table, in which only the letters A to Z match across case.
 */
#include <gtest/gtest.h>

#include "platform/AsciiText.h"

namespace {

TEST(AsciiText, LetterCaseComparesAToZOnly) {
    struct Case {
        const char* text;
        const char* other;
        bool equal, startsWith, endsWith;  // other as the whole, the start, the end of text
    };
    // An empty other is a prefix and a suffix of any text, and a longer other matches nothing. The
    // bracket and brace rows differ only by the 0x20 bit, so folding must test for a letter first.
    // Bytes above 127 are compared exactly.
    const Case cases[] = {
        {"Menu.MNF", "menu.mnf", true, true, true},
        {"Menu.MNF", ".mnf", false, false, true},
        {"WWW.example", "www", false, true, false},
        {"abc", "", false, true, true},
        {"", "", true, true, true},
        {"ab", "abc", false, false, false},
        {"[menu]", "{MENU}", false, false, false},            // the case bit alone makes no letter
        {"caf\xC3\x89", "caf\xC3\xA9", false, false, false},  // only A-Z fold
        {"I.MNF", "i.mnf", true, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::asciiEqualNoCase(c.text, c.other), c.equal) << c.text << " / " << c.other;
        EXPECT_EQ(platform::asciiStartsWithNoCase(c.text, c.other), c.startsWith)
            << c.text << " / " << c.other;
        EXPECT_EQ(platform::asciiEndsWithNoCase(c.text, c.other), c.endsWith) << c.text << " / " << c.other;
    }
    // Since this is a static_assert, asciiEndsWithNoCase is evaluated at compile time and must
    // stay constexpr.
    static_assert(platform::asciiEndsWithNoCase("A.Mnf", ".MNF"));
}

}  // namespace
