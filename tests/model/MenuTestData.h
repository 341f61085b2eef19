// Menus and pictures the menu file tests share.
#pragma once

#include <string>

#include "model/MenuFormat.h"
#include "model/MenuType.h"
#include "tests/support/Pictures.h"
#include "tests/support/SampleMenus.h"

namespace menutest {

using testsupport::photoLike;

// A menu that uses every field.
inline model::TMenuDoc sampleMenu(int frames = 2, int frameWidth = 32, int frameHeight = 24) {
    return testsupport::sampleMenu({.frames = frames, .width = frameWidth, .height = frameHeight});
}

inline model::MenuWriteResult writeMenuFile(const model::TMenuDoc& doc, const std::string& folder,
                                            const std::string& name, model::MenuWriteOptions options = {}) {
    options.allowExternal = options.allowExternal && !options.externalFolder.empty();
    return model::WriteMenu(doc, name, folder + "/", options);
}

}  // namespace menutest
