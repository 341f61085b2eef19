#include "editor/ImageEditing.h"

#include <QObject>
#include <QStatusBar>
#include <memory>

#include "editor/Menu.h"
#include "editor/MenuImagesPalette.h"
#include "editor/Undo.h"
#include "editor/Unit1.h"
#include "editor/palettes/PaletteColumn.h"

namespace editor {

namespace {

// Kept by the window as a child, so it lives as long as the window.
class ImageEditingHolder : public QObject {
public:
    explicit ImageEditingHolder(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("ImageEditing"));
    }
    std::unique_ptr<UndoStack> undo;
    ImageEditing parts;
};

}  // namespace

ImageEditing* attachImageEditing(TForm1& window) {
    auto* holder = new ImageEditingHolder(&window);
    holder->undo = std::make_unique<UndoStack>(window.document(),
                                               [&window](const std::string& name, const std::string& folder) {
                                                   return window.BinMenuOpen(name, folder, true);
                                               });
    ImageEditing& parts = holder->parts;
    parts.undo = holder->undo.get();
    parts.palette = new MenuImagesPalette(window.document(),
                                          window.palettes()->body(static_cast<int>(Palette::MenuImages)));

    UndoStack* undo = parts.undo;
    ImagePaletteHooks& hooks = parts.palette->hooks();
    hooks.undoMake = [&window, undo](bool withFrames) {
        // The window's hook may be replaced (a test counting snapshots).
        if (withFrames)
            undo->UndoMake(true);
        else
            window.UndoMake();
    };
    hooks.drawMenu = [&window] {
        if (window.hooks().drawPreview) window.hooks().drawPreview();
    };
    hooks.showPreviewFrame = [&window](int n) {
        if (auto* preview = window.findChild<TfrmMenu*>()) preview->showFrame(n);
    };
    hooks.imageFolder = [&window]() -> std::string& { return window.settings().ImageFolder; };
    hooks.showStatus = [&window](const std::string& text) {
        // The status bar appears the first time there is something to tell.
        if (!text.empty())
            window.statusBar()->showMessage(QString::fromStdString(text));
        else if (window.findChild<QStatusBar*>())
            window.statusBar()->clearMessage();
    };

    EditorHooks& editorHooks = window.hooks();
    editorHooks.takeSnapshot = [undo] { undo->UndoMake(false); };
    editorHooks.undo = [undo] { undo->UndoUndo(); };
    editorHooks.redo = [undo] { undo->UndoRedo(); };
    editorHooks.undoKill = [undo] { undo->UndoKill(); };
    return &parts;
}

}  // namespace editor
