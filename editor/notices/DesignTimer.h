// Timers as the editor's small windows use them: an interval of 0 means
// stopped (a Qt timer of 0 would fire at once), and setting one restarts it.
#pragma once

#include <QTimer>

namespace editor {

inline void setTimerInterval(QTimer& timer, int ms) {
    timer.stop();
    timer.setInterval(ms);
    if (ms > 0) timer.start();
}

inline int timerInterval(const QTimer& timer) {
    return timer.isActive() ? timer.interval() : 0;
}

}  // namespace editor
