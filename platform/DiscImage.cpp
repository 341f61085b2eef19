/*
 * Turns free text into an ISO 9660 volume label by upper-casing ASCII letters and replacing other
 * characters with underscores.
 */
#include "platform/DiscImage.h"

namespace platform {

namespace {

constexpr std::size_t kLabelLength = 32;

}  // namespace

std::string VolumeLabel(const std::string& text) {
    std::string label;
    for (char c : text) {
        // Only a to z are upper-cased, whatever the locale.
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        const bool allowed = (upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9') || upper == '_';
        // A replaced character adds "_" only after a kept one, so leading ones vanish and runs
        // collapse: "My disc (2)" gives "MY_DISC_2".
        if (allowed)
            label += upper;
        else if (!label.empty() && label.back() != '_')
            label += '_';
    }
    while (!label.empty() && label.back() == '_') label.pop_back();
    // Trailing "_" are trimmed again after the cut, since the cut can end on one.
    if (label.size() > kLabelLength) label.resize(kLabelLength);
    while (!label.empty() && label.back() == '_') label.pop_back();
    return label;
}

}  // namespace platform
