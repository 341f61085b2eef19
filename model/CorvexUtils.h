// Utilities every program shares: the one message box, the integer test, the
// folder browser and the debug trace.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Services.h"

namespace model {

using platform::MessageKind;

// Shows a modal message box and returns the result code of the button
// pressed. `text` and `caption` are 8-bit texts as the programs hold them
// (model/AnsiText.h); "\r" breaks lines. Every message of the system goes
// through here.
int ShowMessageBox(const std::string& text, int kind, int buttons, int helpContext = 0,
                   int defaultButton = -1, const std::string& caption = {});

// True when the whole text is a 32-bit integer: optional leading spaces, an
// optional sign, then decimal digits, or hexadecimal digits after "$", "x",
// "X", "0x" or "0X".
bool IsInteger(const std::string& text);

// The value of a text that IsInteger accepts; 0 for any other.
std::int32_t IntegerValue(const std::string& text);

// The folder browser; `folder` is given and, on OK, returned.
bool BrowseForFolder(const std::string& title, std::string& folder);

// Sends "**** " + text + " **** " to the debug trace; an empty text is
// replaced by the number.
void DebugTrace(const std::string& text, int number);

}  // namespace model
