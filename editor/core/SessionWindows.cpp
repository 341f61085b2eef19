/*
 * The defaults that reach the person through the platform: a message box captioned with the
 * program's title, and the Open and Save file dialogs.
 */
#include "editor/core/SessionWindows.h"

#include "model/CorvexUtils.h"
#include "model/mdlfilebin.h"

namespace editor {

int SessionWindows::message(const std::string& text, int kind, int buttons) {
    return model::ShowMessageBox(text, kind, buttons, 0, -1, model::Program().AppTitle);
}

std::optional<std::string> SessionWindows::chooseOpenName(const platform::FileDialogRequest& request) {
    return platform::dialogs().openFile(request);
}

std::optional<std::string> SessionWindows::chooseSaveName(const platform::FileDialogRequest& request) {
    return platform::dialogs().saveFile(request);
}

}  // namespace editor
