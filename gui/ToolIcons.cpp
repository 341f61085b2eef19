/*
 * Maps each tool icon to a freedesktop theme name and a fallback from the widget style. The
 * desktop theme's icon is preferred, and the style's standard icon is used when the theme lacks
 * one. toolIconName and toolIcon both read entryOf, so an icon's name and its fallback come from
 * the same entry. Cut's fallback is drawn in code, because it is marked with SP_CustomBase rather
 * than a real style pixmap.
 */
#include "gui/ToolIcons.h"

#include <QPainter>
#include <QPixmap>

namespace gui {

namespace {

// SP_CustomBase in fallback means the picture is drawn here, not taken from the style.
struct IconEntry {
    const char* name;
    QStyle::StandardPixmap fallback;
};

// Every enumerator has a case.
IconEntry entryOf(ToolIcon icon) {
    using SP = QStyle;
    switch (icon) {
        case ToolIcon::New:
            return {"document-new", SP::SP_FileIcon};
        case ToolIcon::Open:
            return {"document-open", SP::SP_DialogOpenButton};
        case ToolIcon::Save:
            return {"document-save", SP::SP_DialogSaveButton};
        case ToolIcon::Undo:
            return {"edit-undo", SP::SP_ArrowBack};
        case ToolIcon::Help:
            return {"help-contents", SP::SP_MessageBoxQuestion};
        case ToolIcon::Disc:
            return {"media-optical", SP::SP_DriveCDIcon};
        case ToolIcon::Cut:
            return {"edit-cut", SP::SP_CustomBase};  // drawn: no style has scissors
        case ToolIcon::Copy:
            return {"edit-copy", SP::SP_FileDialogDetailedView};
        case ToolIcon::Paste:
            return {"edit-paste", SP::SP_FileDialogContentsView};
        case ToolIcon::Delete:
            return {"edit-delete", SP::SP_TrashIcon};
        case ToolIcon::AddImage:
            return {"insert-image", SP::SP_FileIcon};
        case ToolIcon::OriginalSize:
            return {"zoom-original", SP::SP_TitleBarNormalButton};
        case ToolIcon::FirstFrame:
            return {"media-skip-backward", SP::SP_MediaSkipBackward};
        case ToolIcon::PreviousFrame:
            return {"media-seek-backward", SP::SP_MediaSeekBackward};
        case ToolIcon::NextFrame:
            return {"media-seek-forward", SP::SP_MediaSeekForward};
        case ToolIcon::LastFrame:
            return {"media-skip-forward", SP::SP_MediaSkipForward};
        case ToolIcon::Previous:
            return {"go-previous", SP::SP_ArrowLeft};
        case ToolIcon::Next:
            return {"go-next", SP::SP_ArrowRight};
        case ToolIcon::Up:
            return {"go-up", SP::SP_ArrowUp};
        case ToolIcon::Down:
            return {"go-down", SP::SP_ArrowDown};
        case ToolIcon::Add:
            return {"list-add", SP::SP_FileDialogNewFolder};
        case ToolIcon::Remove:
            return {"list-remove", SP::SP_DialogDiscardButton};
        case ToolIcon::Play:
            return {"media-playback-start", SP::SP_MediaPlay};
        case ToolIcon::Stop:
            return {"media-playback-stop", SP::SP_MediaStop};
    }
    // A value outside the enumerators gets an empty name and the same drawn-picture marker as Cut.
    return {"", SP::SP_CustomBase};
}

// A pair of scissors, 16 x 16, in the text colour of `style`.
QIcon scissors(const QStyle* style) {
    // The transparent fill means only the strokes show, whatever the button's background.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Without a style the pen is black; it is 1.4 pixels wide and antialiased, so the thin strokes
    // stay smooth.
    p.setPen(QPen(style ? style->standardPalette().color(QPalette::WindowText) : QColor(Qt::black), 1.4));
    // Two crossing blades run from the top corners to the handles, and the two rings at the bottom
    // are the finger loops.
    p.drawLine(QPointF(4, 1), QPointF(10.5, 11));
    p.drawLine(QPointF(12, 1), QPointF(5.5, 11));
    p.drawEllipse(QPointF(4.5, 13), 2.3, 2.3);
    p.drawEllipse(QPointF(11.5, 13), 2.3, 2.3);
    return QIcon(pixmap);
}

}  // namespace

const char* toolIconName(ToolIcon icon) {
    return entryOf(icon).name;
}

QIcon toolIcon(ToolIcon icon, const QStyle* style) {
    const IconEntry entry = entryOf(icon);
    const QString name = QString::fromLatin1(entry.name);
    // The theme is tried first, so the editor matches the rest of the desktop.
    if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
    // SP_CustomBase is no real style pixmap, so it must be caught before standardIcon is asked for
    // it.
    if (entry.fallback == QStyle::SP_CustomBase) return scissors(style);
    // A null style gives a null icon.
    return style ? style->standardIcon(entry.fallback) : QIcon();
}

}  // namespace gui
