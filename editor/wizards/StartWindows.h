// The splash and About window, the saving indicator and the Menu Wizard,
// shown over the editor's window for its document.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <string>

#include "editor/wizards/Unit2.h"

class QWidget;

namespace editor {

class EditorDocument;
struct EditorSettings;
class TfrmSaveCls;
class TfrmSplashCls;

// Kept by the window as a child, so it lives as long as the window.
class StartWindows : public QObject {
    Q_OBJECT
public:
    StartWindows(QWidget& window, EditorDocument& document, EditorSettings& settings);

    void showSplash(int closeAfterMs, std::function<void()> closedByTimer);
    // Keeps the splash in front of a window made while it is up.
    void raiseSplash();
    void showAbout();
    void showIndicator(const std::string& text);
    void finishIndicator(const std::string& text, int closeAfterMs);
    void closeIndicator();
    void menuWizard();

    // What the Menu Wizard is given of the editor.
    MenuWizardHooks wizard;
    QPointer<TfrmSaveCls> indicator;  // the last indicator shown
    QPointer<TfrmSplashCls> splash;   // while the start-up splash is up

private:
    QWidget& m_window;
    EditorDocument& m_document;
    EditorSettings& m_settings;
};

// Called once while the main window is built, after the Menu Images palette:
// `window` parents everything made and owns it; `wizard` holds the main
// window's own commands, and the image steps are added here when left out.
StartWindows* attachStartWindows(QWidget& window, EditorDocument& document, EditorSettings& settings,
                                 MenuWizardHooks wizard);

}  // namespace editor
