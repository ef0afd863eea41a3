// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/fixed_size_window.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace varimonde {

namespace {

bool heldState(Qt::WindowStates states) {
    return states & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

// Frees the size the moment a maximise is asked for (Qt's own title bar asks its native window
// directly), before the compositor's answer arrives; fixes it again once the widget is told that
// the window is back to normal, which is after the compositor has said so.
class FixedSizeKeeper : public QObject {
  public:
    FixedSizeKeeper(QWidget& window, QSize size) : QObject(&window), window_(window), size_(size) {
        window.installEventFilter(this);
        watchNativeWindow();
    }
    void setSize(QSize size) {
        size_ = size;
        if (!sizeHeldByWindowSystem(window_)) window_.setFixedSize(size);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) return false;
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange) watchNativeWindow();
        if (event->type() == QEvent::WindowStateChange && !sizeHeldByWindowSystem(window_) &&
            window_.minimumSize() != window_.maximumSize())
            window_.setFixedSize(size_);
        return false;
    }

  private:
    void watchNativeWindow() {
        QWindow* native = window_.windowHandle();
        if (native == nullptr || native == watched_) return;
        watched_ = native;
        connect(native, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if (!heldState(state)) return;
            window_.setMinimumSize(0, 0);
            window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        });
    }

    QWidget& window_;
    QSize size_;
    QWindow* watched_ = nullptr;
};

}  // namespace

void keepSizeFixed(QWidget& window, QSize size) {
    // One keeper a window, found again through a property (a QObject of ours has no type of its
    // own to Qt's lookups).
    static constexpr char kKeeper[] = "varimondeFixedSizeKeeper";
    auto* keeper = static_cast<FixedSizeKeeper*>(window.property(kKeeper).value<QObject*>());
    if (keeper == nullptr) {
        keeper = new FixedSizeKeeper(window, size);
        window.setProperty(kKeeper, QVariant::fromValue<QObject*>(keeper));
    }
    keeper->setSize(size);
}

bool sizeHeldByWindowSystem(const QWidget& window) {
    const QWindow* native = window.windowHandle();
    return heldState(window.windowState()) || (native != nullptr && heldState(native->windowStates()));
}

}  // namespace varimonde
