// The tool buttons' pictures: the desktop's icon theme by their freedesktop
// names, so the editor looks like the rest of the desktop, and the style's own
// pictures where a theme lacks one.
#pragma once

#include <QIcon>
#include <QStyle>

namespace gui {

// What a tool button does, each with its own picture: two commands never
// share one (Cut is not Delete).
enum class ToolIcon {
    New,
    Open,
    Save,
    Undo,
    Help,
    Disc,
    Cut,
    Copy,
    Paste,
    Delete,
    AddImage,
    OriginalSize,
    FirstFrame,
    PreviousFrame,
    NextFrame,
    LastFrame,
    Previous,
    Next,
    Up,
    Down,
    Add,
    Remove,
    Play,
    Stop,
};

// The freedesktop icon name of `icon` ("edit-cut").
const char* toolIconName(ToolIcon icon);

// The theme's picture of `icon`, else the fallback drawn from `style`.
QIcon toolIcon(ToolIcon icon, const QStyle* style);

}  // namespace gui
