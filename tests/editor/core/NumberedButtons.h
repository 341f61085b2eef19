// A document of buttons captioned "1", "2", ..., as the button tests write
// their cases, and the captions read back in order.
#pragma once

#include <string>

#include "editor/core/EditorDocument.h"

namespace testsupport {

// `count` buttons captioned "1", "2", ... with `current` selected.
inline void makeButtons(editor::EditorDocument& d, int count, int current) {
    d.doc.ButtonCount = count;
    for (int i = 1; i <= count; ++i) {
        d.doc.button(i) = model::TMenuButton{};
        d.doc.button(i).Caption = std::to_string(i);
    }
    d.CurrentButton = current;
}

// "1 3 2": the captions in order, one blank apart.
inline std::string captions(const editor::EditorDocument& d) {
    std::string text;
    for (int i = 1; i <= d.doc.ButtonCount; ++i) text += (i > 1 ? " " : "") + d.doc.button(i).Caption;
    return text;
}

}  // namespace testsupport
