// SPDX-License-Identifier: GPL-3.0-or-later
// Services the handlers use between steps: running pending window events, suspending a
// window's redrawing, and the popup menu of the lists.
#pragma once

#include <QMargins>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <string>
#include <string_view>

class QWidget;
class QAction;

namespace varimonde {

// Lets pending window events run before going on; the user's next input waits until the
// current event has been handled.
//
// Handlers re-enter here. What may run inside a handler at this call:
// - paints and layout requests, and the size events of a window the handler resized;
// - focus and activation changes the handler caused (a list's or box's got-focus and
//   lost-focus handlers, the main window's `activated`);
// - work put off with runAfterCurrentEvent or runLater whose time has come (the search box's
//   jump, the value view's second placement and raise), and the window's coalesced actions.
// Never the user's next click or key. (A list's current-row handler is no pending event: it
// runs at once inside the handler's setCurrentRow, and the same guards cover it.)
//
// What keeps that safe (ReentryGuards and ProgramState::focusTag in windows/program_state.h):
// - focusTag: a side list's row change reports only while neither the other side list nor
//   the value comparison list has taken the focus since, so the counterpart row that a value
//   report selects does not report back (commands/value_report_handlers.cpp);
// - guards.resultBoxJumped: the search result box jumps once for the focus it takes, not again
//   for the focus moves its jump causes (profiles/item_search.cpp);
// - guards.layoutSuspended: a compact-mode toggle's own size events do not rescale the
//   half-changed layout (window_behaviour/compact_mode.cpp, windows/main_window_layout.cpp);
// - guards.rescaleOnSizeChange: size events before start-up has finished do not rescale;
// - ProgramState::addMode: the item editor's lost-focus handler does not drop an addition.
// A handler that reads a control after this call reads it again rather than keeping what it
// read before: another handler may have changed it.
void runPendingEvents();

// Runs `action` once the event being handled now, and those already waiting, are done; never
// after `context` is gone.
void runAfterCurrentEvent(QObject* context, std::function<void()> action);

// Runs `action` after `milliseconds`, never after `context` is gone.
void runLater(QObject* context, int milliseconds, std::function<void()> action);

// A window's outer size and place (frame included), read and written.
int outerWidthOf(const QWidget& window);
void setOuterGeometry(QWidget& window, int left, int top, int width, int height);

// The frame a window manager puts around a top-level window is known only while the window is
// mapped (Qt reads it from the server after the window manager has reparented it): empty before
// the first show and again while the window is hidden.
QMargins frameMarginsOf(const QWidget& window);
// Whether the window has a frame that the window system draws but does not report: a Wayland
// compositor that draws the frames itself (KWin's server-side decorations) tells its clients
// nothing of their size, and Qt then draws none and reports none. Known once the window is shown.
bool frameDrawnUnseen(const QWidget& window);
// The part of the window's screen that windows may take (the screen less its panels); empty
// where there is no screen.
QRect workAreaOf(const QWidget& window);
// The window's outer rectangle, frame included, on the screen.
QRect outerRectOf(const QWidget& window);
// The same, with `frame` standing in for a frame that is not known now, so that the outer
// rectangle comes out right from the first show on. A window of fixed size gets the new size
// as its fixed size.
void setOuterGeometry(QWidget& window, const QRect& outer, const QMargins& frame);
// Puts the window's outer top-left corner at `outerTopLeft`, reading the frame from the window
// system at this moment (a widget's own copy of its frame can still be empty just after the
// window manager framed it, and QWidget::move would then place the client area there instead).
// While the frame is not known, the client area goes there.
void moveOuterTo(QWidget& window, QPoint outerTopLeft);
// Centres a window's outer rectangle on the available area of its screen.
void centreOuterOnScreen(QWidget& window, const QMargins& frame);
// Runs `action` once the window manager has framed `window` (or after two seconds without a
// frame, as on a desktop without a window manager); never after `window` is gone.
void whenFramed(QWidget& window, std::function<void()> action);
// Shows a window that may be hidden, minimised or under others, in front and active.
void bringToFront(QWidget& window);
// Lets pending window events run until `done` holds or `milliseconds` pass: a window manager
// carries out a restore or a resize in its own time.
bool waitForWindowManager(const std::function<bool()>& done, int milliseconds = 1000);

// Suspends a window's redrawing for its lifetime.
class RedrawSuspension {
  public:
    explicit RedrawSuspension(QWidget* window);
    ~RedrawSuspension();
    RedrawSuspension(const RedrawSuspension&) = delete;
    RedrawSuspension& operator=(const RedrawSuspension&) = delete;

  private:
    QWidget* window_;
    bool wasEnabled_;
};

// Runs an action once a burst of requests has been quiet for a while, instead of once per
// request: a drag on a window's edge sends dozens of size changes. A pending run is made at
// once by `flush` and by the destructor, so that nothing requested is lost at exit.
class CoalescedAction {
  public:
    CoalescedAction(int quietMilliseconds, std::function<void()> action);
    ~CoalescedAction();
    CoalescedAction(const CoalescedAction&) = delete;
    CoalescedAction& operator=(const CoalescedAction&) = delete;

    void request();
    void flush();
    void cancel() { timer_.stop(); }
    bool pending() const { return timer_.isActive(); }

  private:
    QTimer timer_;
    std::function<void()> action_;
};

// A popup menu whose items carry GBK captions ("-" makes a separator); opened at the mouse
// cursor, 3 px right and down, and only when at least one item that can be chosen shows.
class PopupMenu : public QMenu {
  public:
    explicit PopupMenu(QWidget* parent = nullptr) : QMenu(parent) {}
    QAction* addItem(std::string_view caption, std::function<void()> run = {});
    static void setCaption(QAction* item, std::string_view caption);
    static std::string caption(const QAction* item);
    // What choosing `item` runs, in place of what it ran before.
    static void setCommand(QAction* item, std::function<void()> run);
    // False, and nothing opens, when every item is hidden or a separator.
    bool popUpAtCursor();
    // Opens at a point of the screen, as for the keyboard's menu request; false as above.
    bool popUpAt(const QPoint& screenPoint);
};

// Puts a GBK text on the clipboard as it stands, CR LF line breaks included.
void setClipboardText(std::string_view gbk);
// The clipboard's text as GBK, characters GBK lacks as "?".
std::string clipboardText();

}  // namespace varimonde
