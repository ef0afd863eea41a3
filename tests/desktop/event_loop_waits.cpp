// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/event_loop_waits.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

namespace varimonde::desktop {

// The condition is checked before each round, so one that is already true returns at once; each
// round handles events for up to 20 ms and then sleeps 10 ms, and once the limit has passed the
// result is false.
bool waitUntil(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

// A limit of zero or less returns without running any events.
void settleFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

}  // namespace varimonde::desktop
