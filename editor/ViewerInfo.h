// Retrieve: the program the desktop would open a button's file with, and the
// viewer name and version the button then asks for.
#pragma once

#include <string>

namespace editor {

constexpr const char* kNoViewerFound = "No Viewer Found";
constexpr const char* kNotApplicable = "N/A";

struct ViewerInfo {
    bool found = false;   // a program opens the file
    std::string name;     // "No Viewer Found" when none does
    std::string version;  // major.minor; "N/A" when no program opens the file
};

// The program is asked for by the file-name part of `command` (after its last
// "\" or "/") alone, with no folder. Its version is that of its version
// record, empty when the record has none; its name the reduced product name.
ViewerInfo RetrieveViewer(const std::string& command);

}  // namespace editor
