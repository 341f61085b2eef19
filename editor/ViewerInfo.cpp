#include "editor/ViewerInfo.h"

#include "model/mdlfilebin.h"
#include "platform/Services.h"

namespace editor {

ViewerInfo RetrieveViewer(const std::string& command) {
    const auto slash = command.find_last_of("\\/");
    const std::string file = slash == std::string::npos ? command : command.substr(slash + 1);
    const std::string program = platform::shell().findExecutable(file, {});
    if (program.empty()) return {false, kNoViewerFound, kNotApplicable};
    // The version first, as the design asks; reading it sets the version values.
    ViewerInfo info;
    info.found = true;
    info.version = model::GetFileVersionText(program, 3);
    info.name = model::GetViewerName(program, false);
    return info;
}

}  // namespace editor
