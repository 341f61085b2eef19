// Joins the splash and About window, the saving indicator and the Menu
// Wizard to the editor's main window: fills the window's hooks for them.
#pragma once

#include <QObject>
#include <QPointer>

#include "editor/wizards/Unit2.h"

class QWidget;

namespace editor {

class EditorDocument;
struct EditorHooks;
struct EditorSettings;
class TfrmSaveCls;
class TfrmSplashCls;

// Kept by the window as a child, so it lives as long as the window.
class StartWindows : public QObject {
    Q_OBJECT
public:
    explicit StartWindows(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("StartWindows"));
    }

    // What the Menu Wizard is given of the editor.
    MenuWizardHooks wizard;
    QPointer<TfrmSaveCls> indicator;  // the last indicator shown
    QPointer<TfrmSplashCls> splash;   // while the start-up splash is up
};

// Called once while the main window is built, after the Menu Images palette:
// `window` parents everything made and owns it; `wizard` holds the main
// window's own commands, and the image steps and the Command Wizard are
// added here.
StartWindows* attachStartWindows(QWidget& window, EditorDocument& document, EditorSettings& settings,
                                 EditorHooks& hooks, MenuWizardHooks wizard);

}  // namespace editor
