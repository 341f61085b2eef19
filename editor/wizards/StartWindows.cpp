#include "editor/wizards/StartWindows.h"

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <functional>
#include <utility>

#include "editor/EditorHooks.h"
#include "editor/MenuImagesPalette.h"
#include "editor/notices/frmsave.h"
#include "editor/notices/frmsplash.h"

namespace editor {

namespace {

// Runs what follows the splash once no modal box is open, looking again every
// 100 ms.
void followSplash(QWidget& window, const std::function<void()>& closedByTimer) {
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(100, &window, [&window, closedByTimer] { followSplash(window, closedByTimer); });
        return;
    }
    if (window.isVisible() && closedByTimer) closedByTimer();
}

}  // namespace

StartWindows* attachStartWindows(QWidget& window, EditorDocument& document, EditorSettings& settings,
                                 EditorHooks& hooks, MenuWizardHooks wizard) {
    auto& parts = *new StartWindows(&window);
    // The Menu Images palette's Open Image into the current frame (reporting
    // a picture that cannot be read), and its lock-aspect step.
    QPointer<MenuImagesPalette> images = window.findChild<MenuImagesPalette*>();
    if (!wizard.openImageForWizard)
        wizard.openImageForWizard = [images] { return images && images->openIntoCurrentFrame(); };
    if (!wizard.lockAspect)
        wizard.lockAspect = [images] {
            if (images) images->CheckBox1Click();
        };
    // Through the hook at the time of the click, which may be set later.
    if (!wizard.commandWizard)
        wizard.commandWizard = [&hooks] {
            if (hooks.commandWizard) hooks.commandWizard();
        };
    parts.wizard = std::move(wizard);

    hooks.showSplash = [&window, &parts](int closeAfterMs, std::function<void()> closedByTimer) {
        auto* splash = new TfrmSplashCls(&window);
        parts.splash = splash;
        // The wizard that may follow opens once the splash has gone, from the
        // editor's window; an editor never shown (closed while starting) gets none.
        // A message of the start-up (a menu that could not be opened) is
        // answered first: the wizard never opens over a box still waiting.
        splash->onClosedByTimer = [&window, closedByTimer = std::move(closedByTimer)] {
            QTimer::singleShot(0, &window, [&window, closedByTimer] { followSplash(window, closedByTimer); });
        };
        // The splash never takes the keyboard: a message of the start-up
        // belongs to the editor's window, not to a window about to go.
        splash->setAttribute(Qt::WA_ShowWithoutActivating);
        splash->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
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

    hooks.menuWizard = [&window, &document, &settings, &parts] {
        TForm2 wizard(document, settings, parts.wizard, &window);
        wizard.exec();
    };
    return &parts;
}

}  // namespace editor
