// Services the handlers use between steps: running pending window events, suspending a
// window's redrawing, and the popup menu of the lists.
#pragma once

#include <QMenu>
#include <QTimer>

#include <functional>
#include <string>
#include <string_view>

class QWidget;
class QAction;

namespace varimonde {

// Lets pending window events (repaint, focus, queued signals) run before going on; the user's
// next input waits until the current event has been handled.
void runPendingEvents();

// Runs `action` once the event being handled now, and those already waiting, are done; never
// after `context` is gone.
void runAfterCurrentEvent(QObject* context, std::function<void()> action);

// A window's outer size and place (frame included), read and written.
int outerWidthOf(const QWidget& window);
void setOuterGeometry(QWidget& window, int left, int top, int width, int height);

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
};

// Puts a GBK text on the clipboard as it stands, CR LF line breaks included.
void setClipboardText(std::string_view gbk);
std::string clipboardText();

}  // namespace varimonde
