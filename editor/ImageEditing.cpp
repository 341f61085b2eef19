#include "editor/ImageEditing.h"

#include <QLabel>
#include <QObject>
#include <QStatusBar>

#include "editor/Menu.h"
#include "editor/Unit1.h"
#include "editor/palettes/MenuImagesPalette.h"
#include "editor/palettes/PaletteColumn.h"

namespace editor {

namespace {

// Kept by the window as a child, so it lives as long as the window.
class ImageEditingHolder : public QObject {
public:
    explicit ImageEditingHolder(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("ImageEditing"));
    }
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
    ImageEditing& parts = holder->parts;
    EditorSession& session = window.session();
    parts.palette =
        new MenuImagesPalette(session, window.palettes()->body(static_cast<int>(Palette::MenuImages)));

    ImagePaletteHooks& hooks = parts.palette->hooks();
    hooks.drawMenu = [&session] { session.windows().drawPreview(); };
    hooks.showPreviewFrame = [&window](int n) {
        if (auto* preview = window.findChild<TfrmMenu*>()) preview->showFrame(n);
    };
    hooks.showStatus = [&window](const std::string& text) { showStatus(window, text); };
    return &parts;
}

}  // namespace editor
