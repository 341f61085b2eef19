#include "editor/wizards/StartWindows.h"

#include <QApplication>
#include <QTimer>
#include <utility>

#include "editor/notices/frmsave.h"
#include "editor/notices/frmsplash.h"
#include "editor/wizards/Unit2.h"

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

StartWindows::StartWindows(QWidget& window, EditorSession& session)
    : QObject(&window), m_window(window), m_session(session) {
    setObjectName(QStringLiteral("StartWindows"));
}

StartWindows* attachStartWindows(QWidget& window, EditorSession& session) {
    return new StartWindows(window, session);
}

void StartWindows::showSplash(int closeAfterMs, std::function<void()> closedByTimer) {
    QWidget& window = m_window;
    auto* shown = new TfrmSplashCls(&window);
    splash = shown;
    // The wizard that may follow opens once the splash has gone, from the
    // editor's window; an editor never shown (closed while starting) gets none.
    // A message of the start-up (a menu that could not be opened) is
    // answered first: the wizard never opens over a box still waiting.
    shown->onClosedByTimer = [&window, closedByTimer = std::move(closedByTimer)] {
        QTimer::singleShot(0, &window, [&window, closedByTimer] { followSplash(window, closedByTimer); });
    };
    // The splash never takes the keyboard: a message of the start-up
    // belongs to the editor's window, not to a window about to go.
    shown->setAttribute(Qt::WA_ShowWithoutActivating);
    shown->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    shown->show();
    shown->setCloseInterval(closeAfterMs);
}

void StartWindows::raiseSplash() {
    if (splash) splash->raise();
}

void StartWindows::showAbout() {
    auto* about = new TfrmSplashCls(&m_window);
    about->setAboutMode(true);
    about->exec();
}

void StartWindows::showIndicator(const std::string& text) {
    delete indicator.data();
    indicator = new TfrmSaveCls(&m_window);
    indicator->setText(QString::fromStdString(text));
    indicator->show();
}

void StartWindows::finishIndicator(const std::string& text, int closeAfterMs) {
    if (!indicator) return;
    indicator->setText(QString::fromStdString(text));
    indicator->setInterval(closeAfterMs);
}

void StartWindows::closeIndicator() {
    if (indicator) indicator->Timer1Timer();
}

void StartWindows::menuWizard() {
    TForm2 wizard(m_session, &m_window);
    wizard.exec();
}

}  // namespace editor
