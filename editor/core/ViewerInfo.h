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

// The file a command names, found as the player finds it on the disc: the
// disc's files are gathered in `discFolder` (the menu's folder, ending in
// "/"), which stands for the top of the disc and for the player's own folder.
// A drive letter, a leading "\" and a leading "%" all start there, "\"
// separates folders, and each name is matched without regard to letter case.
// Empty for an address, or when there is no disc folder.
std::string DiscFile(const std::string& command, const std::string& discFolder);

// The program that opens the command's file on the disc (a web address: the
// web browser), with the version of its version record (empty when the record
// has none) and its reduced product name.
ViewerInfo RetrieveViewer(const std::string& command, const std::string& discFolder);

}  // namespace editor
