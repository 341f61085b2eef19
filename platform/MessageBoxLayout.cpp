/*
 * Maps a message request to plain layout values: buttons from the bitmask in fixed table order,
 * the caption, the default index, the Escape answer, and the text with line breaks made uniform.
 */
#include "platform/MessageBoxLayout.h"

namespace platform {

std::vector<BoxButton> boxButtons(int buttons) {
    // The table fixes the layout order whatever the bit order; Help answers ResNone.
    static const BoxButton order[] = {
        {BtnYes, ResYes, "&Yes"},
        {BtnNo, ResNo, "&No"},
        {BtnOK, ResOK, "OK"},
        {BtnCancel, ResCancel, "Cancel"},
        {BtnAbort, ResAbort, "&Abort"},
        {BtnRetry, ResRetry, "&Retry"},
        {BtnIgnore, ResIgnore, "&Ignore"},
        {BtnAll, ResAll, "&All"},
        {BtnNoToAll, ResNoToAll, "N&o to All"},
        {BtnYesToAll, ResYesToAll, "Yes to &All"},
        {BtnHelp, ResNone, "&Help"},
    };
    std::vector<BoxButton> result;
    // Bits not in the table are ignored; BtnYes|BtnNo (3) gives Yes, then No.
    for (const auto& b : order)
        if (buttons & b.value) result.push_back(b);
    // A box with no buttons could never be closed; it gets an OK.
    if (result.empty()) result.push_back(order[2]);
    return result;
}

std::string boxCaption(const MessageRequest& request) {
    if (!request.caption.empty()) return request.caption;
    switch (request.kind) {
        case MsgWarning:
            return "Warning";
        case MsgError:
            return "Error";
        case MsgInformation:
            return "Information";
        case MsgConfirmation:
            return "Confirm";
        default:
            return {};
    }
}

int boxDefaultIndex(const MessageRequest& request, int buttonCount) {
    // -1 and any index past the last button both give the first button.
    if (request.defaultButton >= 0 && request.defaultButton < buttonCount) return request.defaultButton;
    return 0;
}

// Cancel wins over No, and No over OK; Yes|No gives ResNo, and Abort|Retry|Ignore gives ResCancel
// although no Cancel button is shown.
int boxEscapeResult(int buttons) {
    if (buttons & BtnCancel) return ResCancel;
    if (buttons & BtnNo) return ResNo;
    if (buttons & BtnOK) return ResOK;
    return ResCancel;
}

std::string boxText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // "a\r\nb\rc" becomes "a\nb\nc"; a bare "\n" is copied unchanged.
        if (c == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace platform
