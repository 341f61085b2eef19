// The editor's one meeting point with the menu file reader and writer of the
// model: every menu file the editor opens or saves (menus and undo
// snapshots) goes through these two functions.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/Frames.h"
#include "model/FrameScaling.h"
#include "model/MenuFormat.h"
#include "model/MenuType.h"

namespace editor {

// Scales a frame to the menu's image size as a save stores it.
// Called on the save's compression workers, so it must not touch shared state.
using FrameScaler = std::function<model::Picture(const model::Picture&, int width, int height, bool fast)>;

struct MenuFileRead {
    enum class Status {
        Refused,    // another kind or version, or more than a menu holds (its message shown)
        Damaged,    // the body or a frame could not be read whole
        NoButtons,  // a header of 0 buttons
        Read,
    };
    Status status = Status::Refused;
    model::TMenuDoc doc;
    bool snapshot = false;                    // no frames were stored
    std::vector<std::string> missingSources;  // frame sources that have gone
    bool broughtWithin = false;               // sizes were brought within the editor's ranges
    std::string fault;                        // what is damaged, in the reader's words
};

// Reads the menu file at `path` into a fresh document, its frames compact
// (model/CompactFrames.h). Each frame whose source file still exists is that
// file instead, unless it cannot be read as a picture.
MenuFileRead ReadMenuFile(const std::string& path);

struct MenuFileWrite {
    bool snapshot = false;
    bool omitFrames = false;
    bool askOverwrite = false;
    bool fastScaling = true;
};

// Writes `doc` to folder + fileName, every frame scaled to the image size
// (unless frames are left out). A frame still held as its stored block of
// that size is written as it is. A frame that cannot be decoded whole now
// leaves the old file as it was; `reason` says why.
model::MenuWriteResult WriteMenuFile(const model::TMenuDoc& doc, const std::string& fileName,
                                     const std::string& folder, const MenuFileWrite& how,
                                     const FrameScaler& scale = model::ScaleFrame);

// Copies everything but the frames, their sources and their count: what an
// undo snapshot restores.
void CopyMenuSettings(const model::TMenuDoc& from, model::TMenuDoc& into);

}  // namespace editor
