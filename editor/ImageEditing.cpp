#include "editor/ImageEditing.h"

#include <QLabel>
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

// The status text, wrapped: the window is as narrow as its palettes. The
// bar is shown only while there is something to tell.
void showStatus(TForm1& window, const std::string& text) {
    QStatusBar* bar = window.findChild<QStatusBar*>();
    if (!bar && text.empty()) return;
    if (!bar) {
        bar = window.statusBar();
        bar->setSizeGripEnabled(false);
    }
    auto* label = bar->findChild<QLabel*>(QStringLiteral("lblStatus"));
    if (!label) {
        label = new QLabel;
        label->setObjectName(QStringLiteral("lblStatus"));
        label->setWordWrap(true);
    }
    label->setText(QString::fromStdString(text));
    // A status bar takes the height of its widgets only as they are added.
    constexpr int kMargins = 8;
    label->setFixedHeight(label->heightForWidth(window.width() - kMargins));
    bar->removeWidget(label);
    bar->addWidget(label, 1);
    label->show();
    bar->setVisible(!text.empty());
}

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
    hooks.showStatus = [&window](const std::string& text) { showStatus(window, text); };

    EditorHooks& editorHooks = window.hooks();
    editorHooks.takeSnapshot = [undo] { undo->UndoMake(false); };
    editorHooks.undo = [undo] { undo->UndoUndo(); };
    editorHooks.redo = [undo] { undo->UndoRedo(); };
    editorHooks.undoKill = [undo] { undo->UndoKill(); };
    return &parts;
}

}  // namespace editor
