// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/window_services.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include "toolkit/fixed_size_window.h"
#include "toolkit/qt_text.h"

namespace varimonde {

void runPendingEvents() {
    // Not the user's next click or key: a handler that lets pending events run is itself inside
    // an input event, and running the next one there would handle it out of order (a button's
    // release before its press has been handled, and the click lost).
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void runAfterCurrentEvent(QObject* context, std::function<void()> action) {
    QTimer::singleShot(0, context, std::move(action));
}

void runLater(QObject* context, int milliseconds, std::function<void()> action) {
    QTimer::singleShot(milliseconds, context, std::move(action));
}

int outerWidthOf(const QWidget& window) {
    return outerRectOf(window).width();
}

void setOuterGeometry(QWidget& window, int left, int top, int width, int height) {
    setOuterGeometry(window, QRect(left, top, width, height), QMargins());
}

QMargins frameMarginsOf(const QWidget& window) {
    // The native window's own reading: a widget refreshes its copy of the frame only at its
    // next move or resize, while a window manager may change the frame after those (under load
    // the thinner frame of a maximised window can come after its new size).
    const QWindow* native = window.isWindow() ? window.windowHandle() : nullptr;
    if (native != nullptr && native->handle() != nullptr) return native->frameMargins();
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

bool frameDrawnUnseen(const QWidget& window) {
    const QWindow* native = window.windowHandle();
    if (native == nullptr || native->handle() == nullptr || !window.isVisible()) return false;
    // Qt draws the frame itself where the compositor leaves it to the client, and reports it.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && native->frameMargins().isNull() &&
           !window.windowFlags().testFlag(Qt::FramelessWindowHint);
}

QRect outerRectOf(const QWidget& window) {
    return window.geometry().marginsAdded(frameMarginsOf(window));
}

void setOuterGeometry(QWidget& window, const QRect& outer, const QMargins& frame) {
    // A maximised or full-screen window has the size the window system gave it; a Wayland
    // compositor drops a client that sets another.
    if (sizeHeldByWindowSystem(window)) return;
    const QMargins known = frameMarginsOf(window);
    const QMargins margins = known.isNull() ? frame : known;
    const QRect client = outer.marginsRemoved(margins);
    // A window of fixed size keeps a fixed size: the new one.
    if (window.minimumSize() == window.maximumSize())
        keepSizeFixed(window, client.size());
    else
        window.resize(client.size());
    // Placed by its client area: see moveOuterTo.
    window.setGeometry(QRect(client.topLeft(), window.size()));
}

void moveOuterTo(QWidget& window, QPoint outerTopLeft) {
    const QMargins frame = frameMarginsOf(window);
    window.setGeometry(QRect(outerTopLeft + QPoint(frame.left(), frame.top()), window.size()));
}

QRect workAreaOf(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen == nullptr ? QRect() : screen->availableGeometry();
}

void centreOuterOnScreen(QWidget& window, const QMargins& frame) {
    const QRect workArea = workAreaOf(window);
    if (!workArea.isValid()) return;
    const QMargins known = frameMarginsOf(window);
    const QMargins margins = known.isNull() ? frame : known;
    QRect outer(QPoint(), window.size().grownBy(margins));
    outer.moveCenter(workArea.center());
    setOuterGeometry(window, outer, margins);
}

void whenFramed(QWidget& window, std::function<void()> action) {
    constexpr int kIntervalMilliseconds = 25;
    constexpr int kLooks = 80;
    auto* timer = new QTimer(&window);
    timer->setInterval(kIntervalMilliseconds);
    QObject::connect(timer, &QTimer::timeout, &window,
                     [&window, timer, action = std::move(action), looks = 0]() mutable {
                         if (frameMarginsOf(window).isNull() && ++looks < kLooks) return;
                         timer->stop();
                         timer->deleteLater();
                         action();
                     });
    timer->start();
}

void bringToFront(QWidget& window) {
    if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

bool waitForWindowManager(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds) return false;
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

RedrawSuspension::RedrawSuspension(QWidget* window) : window_(window), wasEnabled_(window->updatesEnabled()) {
    window_->setUpdatesEnabled(false);
}

RedrawSuspension::~RedrawSuspension() {
    window_->setUpdatesEnabled(wasEnabled_);
}

CoalescedAction::CoalescedAction(int quietMilliseconds, std::function<void()> action) : action_(std::move(action)) {
    timer_.setSingleShot(true);
    timer_.setInterval(quietMilliseconds);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (action_) action_();
    });
}

CoalescedAction::~CoalescedAction() {
    flush();
}

void CoalescedAction::request() {
    timer_.start();
}

void CoalescedAction::flush() {
    if (!timer_.isActive()) return;
    timer_.stop();
    if (action_) action_();
}

QAction* PopupMenu::addItem(std::string_view caption, std::function<void()> run) {
    QAction* item = caption == "-" ? addSeparator() : addAction(toQString(caption));
    setCommand(item, std::move(run));
    return item;
}

void PopupMenu::setCommand(QAction* item, std::function<void()> run) {
    QObject::disconnect(item, &QAction::triggered, nullptr, nullptr);
    QObject::connect(item, &QAction::triggered, item, [run = std::move(run)] {
        if (run) run();
    });
}

void PopupMenu::setCaption(QAction* item, std::string_view caption) {
    item->setText(toQString(caption));
}

std::string PopupMenu::caption(const QAction* item) {
    return fromQString(item->text());
}

bool PopupMenu::popUpAtCursor() {
    return popUpAt(QCursor::pos() + QPoint(3, 3));
}

bool PopupMenu::popUpAt(const QPoint& screenPoint) {
    const QList<QAction*> items = actions();
    const bool anyChoice = std::any_of(items.begin(), items.end(),
                                       [](const QAction* item) { return item->isVisible() && !item->isSeparator(); });
    if (!anyChoice) return false;
    popup(screenPoint);
    return true;
}

void setClipboardText(std::string_view gbk) {
    QApplication::clipboard()->setText(toQString(gbk));
}

std::string clipboardText() {
    return fromQString(QApplication::clipboard()->text());
}

}  // namespace varimonde
