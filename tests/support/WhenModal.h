// Runs an action on a modal window once it is on screen: the way a GUI test
// answers a dialog that the code under test opens and waits on.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace testsupport {

template <typename Window>
void whenModalShows(std::function<void(Window*)> act) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(window);
    });
    timer->start(10);
}

}  // namespace testsupport
