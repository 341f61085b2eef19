// Watches what an editor's session asks of its windows: a job given a
// function here runs that instead; every other goes on to the main window.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "editor/Unit1.h"
#include "editor/core/SessionWindows.h"

// One optional replacement for each request the session can make of its windows. A member left
// empty makes WatchedWindows pass that request on to ForwardingWindows, so a test assigns only the
// jobs it wants to take over and the rest behave as usual.
struct WindowJobs {
    std::function<void(int closeAfterMs, std::function<void()> closedByTimer)> showSplash;
    std::function<void()> showAbout;
    std::function<void(const std::string& text)> showIndicator;
    std::function<void(const std::string& text, int closeAfterMs)> finishIndicator;
    std::function<void()> closeIndicator;
    std::function<void()> menuWizard;
    std::function<bool()> autorunWizard;
    std::function<void()> commandWizard;
    std::function<void()> createPreview;
    std::function<void()> drawPreview;
};

// A child of the window, so it goes with it; the session is given back its
// plain windows then.
class WatchedWindows : public QObject, public editor::ForwardingWindows {
public:
    // Binds m_session to the window's own session before the body runs, then installs this object
    // as that session's windows, so from then on every request passes through the jobs below.
    explicit WatchedWindows(editor::TForm1& window)
        : QObject(&window), ForwardingWindows(window), m_session(window.session()) {
        setObjectName(QStringLiteral("WatchedWindows"));
        m_session.setWindows(this);
    }
    // Unregisters only while the session still points here; windows installed by someone else in
    // the meantime are left in place.
    ~WatchedWindows() override {
        if (&m_session.windows() == this) m_session.setWindows(nullptr);
    }

    // Public so tests reach it through watched() and set or clear single jobs at any time; each
    // request reads the member afresh when it arrives.
    WindowJobs jobs;

    // The callback is moved into whichever branch runs, so exactly one receiver gets it and
    // decides whether to call it.
    void showSplash(int closeAfterMs, std::function<void()> closedByTimer) override {
        if (jobs.showSplash)
            jobs.showSplash(closeAfterMs, std::move(closedByTimer));
        else
            ForwardingWindows::showSplash(closeAfterMs, std::move(closedByTimer));
    }
    // Both branches of the conditional are void calls, which the language allows, so each override
    // picks the job or the forwarded call in one expression.
    void showAbout() override { jobs.showAbout ? jobs.showAbout() : ForwardingWindows::showAbout(); }
    void showIndicator(const std::string& text) override {
        jobs.showIndicator ? jobs.showIndicator(text) : ForwardingWindows::showIndicator(text);
    }
    void finishIndicator(const std::string& text, int closeAfterMs) override {
        jobs.finishIndicator ? jobs.finishIndicator(text, closeAfterMs)
                             : ForwardingWindows::finishIndicator(text, closeAfterMs);
    }
    void closeIndicator() override {
        jobs.closeIndicator ? jobs.closeIndicator() : ForwardingWindows::closeIndicator();
    }
    void menuWizard() override { jobs.menuWizard ? jobs.menuWizard() : ForwardingWindows::menuWizard(); }
    // The job's answer goes back to the session unchanged, so a test can make the wizard report
    // either result.
    bool autorunWizard() override {
        return jobs.autorunWizard ? jobs.autorunWizard() : ForwardingWindows::autorunWizard();
    }
    void commandWizard() override {
        jobs.commandWizard ? jobs.commandWizard() : ForwardingWindows::commandWizard();
    }
    void createPreview() override {
        jobs.createPreview ? jobs.createPreview() : ForwardingWindows::createPreview();
    }
    void drawPreview() override { jobs.drawPreview ? jobs.drawPreview() : ForwardingWindows::drawPreview(); }

private:
    // The session of the window given to the constructor, kept so the destructor can check whether
    // this object is still installed there.
    editor::EditorSession& m_session;
};

// The jobs watched for `window`'s session, watched from now on.
inline WindowJobs& watched(editor::TForm1& window) {
    // Looks only at direct children, and by type rather than by object name, so repeated calls for
    // one window share one watcher and one set of jobs.
    for (QObject* child : window.children())
        if (auto* watch = dynamic_cast<WatchedWindows*>(child)) return watch->jobs;
    // The first call creates the watcher; the window owns it as its Qt parent, and the constructor
    // has already installed it in the session.
    return (new WatchedWindows(window))->jobs;
}
