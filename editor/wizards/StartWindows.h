// Joins the splash and About window, the saving indicator and the Menu
// Wizard to the editor's main window, which shows them for its session.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <string>

#include "editor/wizards/Unit2.h"

namespace editor {

class TForm1;
class TfrmSaveCls;
class TfrmSplashCls;

// Kept by the window as a child, so it lives as long as the window.
class StartWindows : public QObject {
public:
    explicit StartWindows(TForm1& window);

    void showSplash(int closeAfterMs, std::function<void()> closedByTimer);
    // Keeps the splash in front of a window made while it is up.
    void raiseSplash();
    void showAbout();
    void showIndicator(const std::string& text);
    void finishIndicator(const std::string& text, int closeAfterMs);
    void closeIndicator();
    void menuWizard();

    // The image routines the Menu Wizard uses; the Menu Images palette may
    // put its own in.
    MenuWizardHooks wizard;
    QPointer<TfrmSaveCls> indicator;  // the last indicator shown
    QPointer<TfrmSplashCls> splash;   // while the start-up splash is up

private:
    TForm1& m_window;
};

// Called once while the main window is built. The window owns everything made.
StartWindows* attachStartWindows(TForm1& window);

}  // namespace editor
