// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/window_system_reports.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <cstdint>

#include "toolkit/window_services.h"

namespace varimonde {

namespace {

// The X event a native event is, when it is one of kind `kind` (real, or sent by another client
// such as the window manager: the top bit marks those), or null.
template <class Event>
const Event* xcbEventOf(const QByteArray& type, const void* message, std::uint8_t kind) {
    if (type != "xcb_generic_event_t") return nullptr;
    if ((static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f) != kind) return nullptr;
    return static_cast<const Event*>(message);
}

// Notes whether a configure notification gave one window one size. Only watches; every event goes on to Qt.
class ConfigureWatch : public QAbstractNativeEventFilter {
  public:
    ConfigureWatch(xcb_window_t window, QSize size) : window_(window), size_(size) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
        const auto* configure = xcbEventOf<xcb_configure_notify_event_t>(type, message, XCB_CONFIGURE_NOTIFY);
        if (configure != nullptr && configure->window == window_ && QSize(configure->width, configure->height) == size_)
            reported_ = true;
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
        const auto* property = xcbEventOf<xcb_property_notify_event_t>(type, message, XCB_PROPERTY_NOTIFY);
        if (property == nullptr || property->window != window_) return false;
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
