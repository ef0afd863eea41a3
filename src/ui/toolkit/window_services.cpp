/*
 * Services on Qt's event loop, windows and clipboard: running pending events, deferring a call
 * until the current event is over, a top-level window's outer geometry, a scoped redraw
 * suspension, a single-shot timer that runs an action once per burst of requests, a popup menu
 * with GBK captions, and clipboard text converted through toQString and fromQString.
 */
#include "ui/toolkit/window_services.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QWidget>

#include <algorithm>

#include "ui/toolkit/qt_text.h"

namespace varimonde {

void runPendingEvents() {
    // Not the user's next click or key: a handler that lets pending events run is itself inside
    // an input event, and running the next one there would handle it out of order (a button's
    // release before its press has been handled, and the click lost).
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void runAfterCurrentEvent(QObject* context, std::function<void()> action) {
    // A zero interval queues the call behind the events already waiting. With `context` as the
    // receiver, Qt drops the call if that object is destroyed first.
    QTimer::singleShot(0, context, std::move(action));
}

int outerWidthOf(const QWidget& window) {
    return window.frameGeometry().width();
}

void setOuterGeometry(QWidget& window, int left, int top, int width, int height) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    // The frame's thickness is the outer size less the client size, and the client is sized to
    // leave room for it. For example, an 822-wide frame around an 820-wide client, given an outer
    // width of 800, resizes the client to 798.
    window.resize(width - (frame.width() - client.width()), height - (frame.height() - client.height()));
    window.move(left, top);
}

RedrawSuspension::RedrawSuspension(QWidget* window) : window_(window), wasEnabled_(window->updatesEnabled()) {
    // The earlier state is kept and put back, so a suspension nested in another leaves redrawing
    // off until the outer one ends.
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
    // start restarts a running timer, so each request pushes the run back by the whole quiet time;
    // the action runs once, that long after the last request.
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
    // Every earlier slot on triggered is dropped first, so the item runs only the new command; an
    // empty `run` leaves it doing nothing.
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
    const QList<QAction*> items = actions();
    const bool anyChoice = std::any_of(items.begin(), items.end(),
                                       [](const QAction* item) { return item->isVisible() && !item->isSeparator(); });
    if (!anyChoice) return false;
    popup(QCursor::pos() + QPoint(3, 3));
    return true;
}

void setClipboardText(std::string_view gbk) {
    QApplication::clipboard()->setText(toQString(gbk));
}

std::string clipboardText() {
    return fromQString(QApplication::clipboard()->text());
}

}  // namespace varimonde
