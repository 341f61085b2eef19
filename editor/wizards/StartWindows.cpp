#include "editor/wizards/StartWindows.h"

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <memory>

#include "editor/Unit1.h"
#include "editor/wizards/frmsave.h"
#include "editor/wizards/frmsplash.h"

namespace editor {

StartWindows* attachStartWindows(TForm1& window) {
    auto& parts = *new StartWindows(&window);
    EditorHooks& hooks = window.hooks();

    hooks.showSplash = [&window, &parts](int closeAfterMs, std::function<void()> closedByTimer) {
        auto* splash = new TfrmSplashCls(&window);
        parts.splash = splash;
        // The wizard that may follow opens once the splash has gone, from the
        // editor's window; an editor never shown (closed while starting) gets none.
        // A message of the start-up (a menu that could not be opened) is
        // answered first: the wizard never opens over a box still waiting.
        splash->onClosedByTimer = [&window, closedByTimer = std::move(closedByTimer)] {
            auto follow = std::make_shared<std::function<void()>>();
            *follow = [&window, closedByTimer, weak = std::weak_ptr<std::function<void()>>(follow)] {
                if (QApplication::activeModalWidget()) {
                    if (auto again = weak.lock()) QTimer::singleShot(100, &window, [again] { (*again)(); });
                    return;
                }
                if (window.isVisible() && closedByTimer) closedByTimer();
            };
            QTimer::singleShot(0, &window, [follow] { (*follow)(); });
        };
        splash->show();
        splash->setCloseInterval(closeAfterMs);
    };
    // The preview is made while the splash is up; the splash stays in front
    // of it even where no window manager keeps it on top.
    hooks.createPreview = [&parts, createPreview = hooks.createPreview] {
        if (createPreview) createPreview();
        if (parts.splash) parts.splash->raise();
    };
    hooks.showAbout = [&window] {
        auto* about = new TfrmSplashCls(&window);
        about->setAboutMode(true);
        about->exec();
    };

    hooks.showIndicator = [&window, &parts](const std::string& text) {
        delete parts.indicator.data();
        parts.indicator = new TfrmSaveCls(&window);
        parts.indicator->setText(QString::fromStdString(text));
        parts.indicator->show();
    };
    hooks.finishIndicator = [&parts](const std::string& text, int closeAfterMs) {
        if (!parts.indicator) return;
        parts.indicator->setText(QString::fromStdString(text));
        parts.indicator->setInterval(closeAfterMs);
    };
    hooks.closeIndicator = [&parts] {
        if (parts.indicator) parts.indicator->Timer1Timer();
    };

    hooks.menuWizard = [&window, &parts] {
        TForm2 wizard(window, parts.wizard);
        wizard.exec();
    };
    return &parts;
}

}  // namespace editor
