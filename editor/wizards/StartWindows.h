// Joins the splash and About window, the saving indicator and the Menu
// Wizard to the editor's main window: fills the window's hooks for them.
#pragma once

#include <QObject>
#include <QPointer>

#include "editor/wizards/Unit2.h"

namespace editor {

class TForm1;
class TfrmSaveCls;
class TfrmSplashCls;

// Kept by the window as a child, so it lives as long as the window.
class StartWindows : public QObject {
public:
    explicit StartWindows(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("StartWindows"));
    }

    // The image routines the Menu Wizard uses; the Menu Images palette may
    // put its own in.
    MenuWizardHooks wizard;
    QPointer<TfrmSaveCls> indicator;  // the last indicator shown
    QPointer<TfrmSplashCls> splash;   // while the start-up splash is up
};

// Called once while the main window is built. The window owns everything made.
StartWindows* attachStartWindows(TForm1& window);

}  // namespace editor
