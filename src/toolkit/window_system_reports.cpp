// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/window_system_reports.h"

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

// Passes the property changes of one window on; lives as a child of the window it watches.
class PropertyWatch : public QObject, public QAbstractNativeEventFilter {
  public:
    PropertyWatch(QWidget& window, std::function<void()> action)
        : QObject(&window), window_(static_cast<xcb_window_t>(window.winId())), action_(std::move(action)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~PropertyWatch() override {
        if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    PropertyWatch(const PropertyWatch&) = delete;
    PropertyWatch& operator=(const PropertyWatch&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        if (static_cast<const xcb_property_notify_event_t*>(message)->window != window_) return false;
        // After Qt has taken the change in: it reads the new frame from the server only then.
        QMetaObject::invokeMethod(this, action_, Qt::QueuedConnection);
        return false;
    }

  private:
    xcb_window_t window_;
    std::function<void()> action_;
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

void watchPropertyChanges(QWidget& window, std::function<void()> action) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    new PropertyWatch(window, std::move(action));
}

}  // namespace varimonde
