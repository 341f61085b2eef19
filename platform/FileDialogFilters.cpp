/*
 * Turns a filter string of "|"-separated description/pattern pairs into dialog name filters. split
 * breaks the string into parts, which are taken two at a time. Each pattern list is split on ";"
 * and trimmed of blanks, rewritten by caseFreePattern and joined with single spaces.
 */
#include "platform/FileDialogFilters.h"

namespace platform {
namespace {

// Keeps empty parts and always returns at least one: "a||b" gives "a", "", "b", and "" gives one
// empty part.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// Only spaces are stripped, not tabs; all-space text gives an empty string.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string caseFreePattern(const std::string& pattern) {
    if (pattern == "*.*") return "*";
    std::string out;
    bool inSet = false;  // a [...] set of the pattern's own is kept as written
    for (char c : pattern) {
        const bool upper = c >= 'A' && c <= 'Z';
        const bool lower = c >= 'a' && c <= 'z';
        if (inSet || !(upper || lower)) {
            if (c == '[') inSet = true;
            if (c == ']') inSet = false;
            out += c;
            continue;
        }
        // Each letter becomes a set of its lower then upper form: "*.MNF" gives "*.[mM][nN][fF]".
        const char l = upper ? static_cast<char>(c - 'A' + 'a') : c;
        const char u = lower ? static_cast<char>(c - 'a' + 'A') : c;
        out += '[';
        out += l;
        out += u;
        out += ']';
    }
    return out;
}

std::vector<std::string> dialogNameFilters(const std::string& filter) {
    std::vector<std::string> filters;
    if (filter.empty()) return filters;
    const std::vector<std::string> parts = split(filter, '|');
    // parts[i] is a description and parts[i + 1] its patterns; an odd trailing part is a
    // description without patterns.
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        std::string patterns;
        if (i + 1 < parts.size()) {
            for (const std::string& p : split(parts[i + 1], ';')) {
                const std::string pattern = trimmed(p);
                if (pattern.empty()) continue;
                if (!patterns.empty()) patterns += ' ';
                patterns += caseFreePattern(pattern);
            }
        }
        // A pair with no usable pattern matches every file.
        if (patterns.empty()) patterns = "*";
        std::string description = trimmed(parts[i]);
        // An empty description falls back to the raw pattern text: "|*.txt" is shown as "*.txt
        // (*.[tT][xX][tT])".
        if (description.empty()) description = i + 1 < parts.size() ? trimmed(parts[i + 1]) : "*";
        filters.push_back(description + " (" + patterns + ")");
    }
    return filters;
}

}  // namespace platform
