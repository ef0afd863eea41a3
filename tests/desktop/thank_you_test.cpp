// SPDX-License-Identifier: GPL-3.0-or-later
// The thank-you window under a window manager, centred by its outer rectangle.
#include "desktop/desktop_fixture.h"

#include <QApplication>
#include <QTimer>

namespace varimonde::desktop {
namespace {

TEST_F(DesktopTest, ThankYouWindowIsCentredOnTheScreen) {
    storeSetting(u8"Times Count", u8"20");
    QRect outer;
    // The window is modal during start-up: it is measured and closed from a timer.
    QTimer::singleShot(0, [&outer] {
        QWidget* modal = nullptr;
        waitUntil([&] { return (modal = QApplication::activeModalWidget()) != nullptr; });
        if (modal == nullptr) return;
        const unsigned long id = modal->winId();
        waitUntil([&] { return isViewable(id) && frameExtents(id).known; });
        settleFor(500);
        outer = outerRect(id);
        keepScreenshot(QStringLiteral("thank-you"));
        modal->close();
    });
    start();
    const QRect screen = screenWorkArea();
    EXPECT_LE(std::abs(outer.center().x() - screen.center().x()), 1) << outer.x();
    EXPECT_LE(std::abs(outer.center().y() - screen.center().y()), 1) << outer.y();
}

}  // namespace
}  // namespace varimonde::desktop
