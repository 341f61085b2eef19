/*
 * Turns a button's command into a path under the disc folder, matching each name's letter case to
 * what is on disk, then asks the platform for the program that opens it (the browser for web
 * addresses) and reads that program's version and name.
 */
#include "editor/core/ViewerInfo.h"

#include <cctype>

#include "model/MenuBehaviour.h"
#include "model/mdlfilebin.h"
#include "platform/AsciiText.h"
#include "platform/Services.h"

namespace editor {

namespace {

// A plain prefix test without regard to case, so a file name such as "httpd.pdf" also counts as an
// address.
bool isWebAddress(const std::string& command) {
    return platform::asciiStartsWithNoCase(command, "http") ||
           platform::asciiStartsWithNoCase(command, "www") || platform::asciiStartsWithNoCase(command, "ftp");
}

}  // namespace

std::string DiscFile(const std::string& command, const std::string& discFolder) {
    if (discFolder.empty() || command.empty() || isWebAddress(command) ||
        platform::asciiStartsWithNoCase(command, "mailto"))
        return {};
    std::string rest = command;
    if (rest.front() == '%') rest.erase(0, 1);
    // Drops a drive letter such as "D:" so the rest is taken from the disc folder.
    if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':')
        rest.erase(0, 2);
    std::string path = discFolder.back() == '/' ? discFolder : discFolder + '/';
    std::string name;
    // Each name as the disc has it; from the first one missing on, as written.
    bool found = true;
    auto take = [&](bool last) {
        // Empty names, from doubled or leading separators, and "." are skipped.
        if (name.empty() || name == ".") return;
        const std::string real = found ? model::findInFolder(path, name) : std::string();
        found = !real.empty();
        path = found ? real : path + name;
        if (!last) path += '/';
    };
    for (char c : rest) {
        if (c == '\\' || c == '/') {
            take(false);
            name.clear();
        } else {
            name += c;
        }
    }
    take(true);
    return path;
}

ViewerInfo RetrieveViewer(const std::string& command, const std::string& discFolder) {
    std::string program;
    if (isWebAddress(command)) {
        program = platform::shell().findBrowser();
    } else if (const std::string file = DiscFile(command, discFolder); !file.empty()) {
        // The search folder is the file's own, everything up to and including its last '/'.
        program = platform::shell().findExecutable(file, file.substr(0, file.find_last_of('/') + 1));
    }
    if (program.empty()) return {false, kNoViewerFound, kNotApplicable};
    // The version first, as the design asks; reading it sets the version values.
    ViewerInfo info;
    info.found = true;
    info.version = model::GetFileVersionText(program, 3).text;
    info.name = model::GetViewerName(program, false);
    return info;
}

}  // namespace editor
