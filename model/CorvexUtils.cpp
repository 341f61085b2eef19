/*
 * Implements the shared helpers: the message box, the integer parser behind IsInteger and
 * IntegerValue, the folder browser and the debug trace. Texts bound for the screen are converted
 * from stored 8-bit bytes to UTF-8 first, and message texts are also cut to the shown length.
 */
#include "model/CorvexUtils.h"

#include <limits>

#include "model/AnsiText.h"

namespace model {

// Both the text and the caption go through AnsiToUtf8 and then ShownText, so a very long message
// is cut before it reaches the display.
int ShowMessageBox(const std::string& text, int kind, int buttons, int helpContext, int defaultButton,
                   const std::string& caption) {
    platform::MessageRequest request;
    request.text = ShownText(AnsiToUtf8(text));
    request.kind = kind;
    request.buttons = buttons;
    request.helpContext = helpContext;
    request.defaultButton = defaultButton;
    request.caption = ShownText(AnsiToUtf8(caption));
    return platform::messages().show(request);
}

namespace {

// Digits build up in a 64-bit magnitude, and the test against 2^32 on each step keeps it from
// overflowing. "$FFFFFFFF" gives 4294967295, which is reinterpreted as −1, and "-$10" gives −16.
// The decimal text "4294967295" is out of range and fails. Any character other than a digit fails,
// trailing spaces included.
bool parseInteger(const std::string& text, std::int32_t& value) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A text that is only spaces, a sign or a prefix, such as "-" or "$", has no digits and is
    // refused.
    if (i >= text.size()) return false;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        magnitude = magnitude * base + digit;
        if (magnitude > std::int64_t(1) << 32) return false;
    }
    std::int64_t result = negative ? -magnitude : magnitude;
    // Hexadecimal texts may spell the full 32 bits ($FFFFFFFF is -1).
    if (base == 16 && !negative && result <= 0xFFFFFFFFll)
        result = static_cast<std::int32_t>(static_cast<std::uint32_t>(result));
    if (result < std::numeric_limits<std::int32_t>::min() ||
        result > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(result);
    return true;
}

}  // namespace

bool IsInteger(const std::string& text) {
    std::int32_t value;
    return parseInteger(text, value);
}

std::int32_t IntegerValue(const std::string& text) {
    std::int32_t value = 0;
    return parseInteger(text, value) ? value : 0;
}

// On cancel, `folder` is left as it was.
bool BrowseForFolder(const std::string& title, std::string& folder) {
    auto chosen = platform::dialogs().browseForFolder(AnsiToUtf8(title), folder);
    if (!chosen) return false;
    folder = *chosen;
    return true;
}

void DebugTrace(const std::string& text, int number) {
    platform::services().trace->write("**** " + (text.empty() ? std::to_string(number) : text) + " **** ");
}

}  // namespace model
