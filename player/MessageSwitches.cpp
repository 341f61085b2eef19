/*
 * Reads the three switch lines of err.txt, each true, false or a number, and builds the warning
 * for a file that breaks that rule. Parsing stops at the first bad line, which leaves that line
 * and every later switch at its default.
 */
#include "player/MessageSwitches.h"

#include <vector>

#include "model/CorvexUtils.h"
#include "platform/AsciiText.h"

namespace player {

std::optional<bool> readBoolean(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    const std::string word = text.substr(begin, end - begin);
    if (platform::asciiEqualNoCase(word, "true")) return true;
    if (platform::asciiEqualNoCase(word, "false")) return false;
    if (model::IsInteger(word)) return model::IntegerValue(word) != 0;
    // A decimal number such as 0.0 or 2.5 reads as a number too.
    std::size_t i = 0;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    // nonZero records any digit other than 0, so 0.0 and -0 read as false, while 2.5 and 0.01 read
    // as true.
    bool digits = false, nonZero = false, point = false;
    for (; i < word.size(); ++i) {
        const char c = word[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            nonZero = nonZero || c != '0';
        } else if (c == '.' && !point) {
            point = true;
        } else {
            // A second point or any other character rejects the word: "1.2.3" and "yes" give
            // nullopt.
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    return nonZero;
}

MessageSwitches parseMessageSwitches(const std::string& content) {
    MessageSwitches result;
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < content.size() && lines.size() < 3) {
        std::size_t next = content.find('\n', at);
        if (next == std::string::npos) next = content.size();
        lines.push_back(content.substr(at, next - at));
        at = next + 1;
    }
    for (int i = 0; i < 3; ++i) {
        if (static_cast<std::size_t>(i) >= lines.size()) {
            result.badLine = i + 1;
            result.missing = true;
            return result;
        }
        auto value = readBoolean(lines[static_cast<std::size_t>(i)]);
        if (!value) {
            result.badLine = i + 1;
            return result;
        }
        // The third line must read as a boolean but sets no switch.
        if (i == 0) result.showNotFound = *value;
        if (i == 1) result.showNoViewer = *value;
    }
    return result;
}

std::string messageSwitchesError(const std::string& path, const MessageSwitches& switches) {
    const std::string line = std::to_string(switches.badLine);
    // The line breaks are bare \r characters.
    return "The message settings file " + path + " could not be read:\r\rline " + line +
           (switches.missing ? " is missing." : " is not true, false or a number.") +
           "\r\rEach of its three lines must hold true, false or a number. The settings from line " + line +
           " on keep their defaults.";
}

}  // namespace player
