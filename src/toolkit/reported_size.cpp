// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/reported_size.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include "toolkit/window_services.h"

namespace varimonde {

namespace {

// Notes whether a configure notification, real or sent by the window manager, gave one window
// one size. Only watches; every event goes on to Qt.
class ConfigureWatch : public QAbstractNativeEventFilter {
  public:
    ConfigureWatch(xcb_window_t window, QSize size) : window_(window), size_(size) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event another client sent: the window manager's own reports.
        if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY) return false;
        const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
        if (configure->window == window_ && QSize(configure->width, configure->height) == size_) reported_ = true;
        return false;
    }

    bool reported() const { return reported_; }

  private:
    xcb_window_t window_;
    QSize size_;
    bool reported_ = false;
};

}  // namespace

bool waitForReportedSize(QWidget& window, QSize size, int milliseconds) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window.isVisible()) return true;
    ConfigureWatch watch(static_cast<xcb_window_t>(window.winId()), size * window.devicePixelRatio());
    QCoreApplication::instance()->installNativeEventFilter(&watch);
    const bool reported = waitForWindowManager([&watch] { return watch.reported(); }, milliseconds);
    QCoreApplication::instance()->removeNativeEventFilter(&watch);
    return reported;
}

}  // namespace varimonde
