// "err.txt", the player's message switches, as a table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/MessageSwitches.h"

using namespace player;

TEST(MessageSwitches, ReadAsBooleans) {
    struct Case {
        const char* content;
        bool notFound, noViewer;
        int badLine;
        bool missing;
    };
    const std::vector<Case> cases = {
        {"0\r\n0\r\n0\r\n", false, false, 0, false},
        {"True\r\nFALSE\r\n1\r\n", true, false, 0, false},
        {"false\ntrue\n7", false, true, 0, false},
        {" -3 \n0.0\n$0\n", true, false, 0, false},
        {"", true, true, 1, true},
        {"0\r\n", false, true, 2, true},
        {"0\r\n0\r\n", false, false, 3, true},
        {"0\r\nyes\r\n0\r\n", false, true, 2, false},
        {"1\r\nno\r\n1\r\n", true, true, 2, false},
        {"maybe\r\n0\r\n0\r\n", true, true, 1, false},
        {"1\r\n0\r\n\r\n", true, false, 3, false},
    };
    for (const Case& c : cases) {
        MessageSwitches s = parseMessageSwitches(c.content);
        EXPECT_EQ(s.showNotFound, c.notFound) << c.content;
        EXPECT_EQ(s.showNoViewer, c.noViewer) << c.content;
        EXPECT_EQ(s.badLine, c.badLine) << c.content;
        EXPECT_EQ(s.missing, c.missing) << c.content;
    }
}

TEST(MessageSwitches, MessageNamesFileAndLine) {
    MessageSwitches s = parseMessageSwitches("0\r\nyes\r\n0\r\n");
    EXPECT_EQ(
        messageSwitchesError("/media/cd/err.txt", s),
        "The message settings file /media/cd/err.txt could not be read:\r\rline 2 is not true, false or a "
        "number.\r\rEach of its three lines must hold true, false or a number. The settings from line 2 on "
        "keep their defaults.");
    s = parseMessageSwitches("1");
    EXPECT_NE(messageSwitchesError("err.txt", s).find("line 2 is missing."), std::string::npos);
}
