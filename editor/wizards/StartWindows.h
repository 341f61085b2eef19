// The splash and About window, the saving indicator and the Menu Wizard,
// shown over the editor's window for its session.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <string>

class QWidget;

namespace editor {

class EditorSession;
class TfrmSaveCls;
class TfrmSplashCls;

// Kept by the window as a child, so it lives as long as the window.
class StartWindows : public QObject {
    Q_OBJECT
public:
    StartWindows(QWidget& window, EditorSession& session);

    void showSplash(int closeAfterMs, std::function<void()> closedByTimer);
    // Keeps the splash in front of a window made while it is up.
    void raiseSplash();
    void showAbout();
    void showIndicator(const std::string& text);
    void finishIndicator(const std::string& text, int closeAfterMs);
    void closeIndicator();
    void menuWizard();

    QPointer<TfrmSaveCls> indicator;  // the last indicator shown
    QPointer<TfrmSplashCls> splash;   // while the start-up splash is up

private:
    QWidget& m_window;
    EditorSession& m_session;
};

// Called once while the main window is built: `window` parents everything
// made and owns it.
StartWindows* attachStartWindows(QWidget& window, EditorSession& session);

}  // namespace editor
