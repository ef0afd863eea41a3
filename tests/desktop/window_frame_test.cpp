// SPDX-License-Identifier: GPL-3.0-or-later
// The main window under a window manager: its outer size at start, maximise and restore by
// the title bar, a drag of the frame's corner, and closing it.
#include "desktop/desktop_fixture.h"

namespace varimonde::desktop {
namespace {

TEST_F(DesktopTest, StartsAtTheDesignOuterSizeCentredAndFramed) {
    MainWindow& w = start();
    const QRect screen = screenWorkArea();
    // On a loaded machine the window may still be on its way to the centre once framed.
    const auto centred = [&] {
        const QRect outer = mainOuter();
        return std::abs(outer.center().x() - screen.center().x()) <= 1 &&
               std::abs(outer.center().y() - screen.center().y()) <= 1;
    };
    EXPECT_TRUE(waitUntil(centred)) << qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                      .arg(mainOuter().x())
                                                      .arg(mainOuter().y())
                                                      .arg(mainOuter().width())
                                                      .arg(mainOuter().height()));
    EXPECT_EQ(mainOuter().size(), QSize(822, 581));
    EXPECT_TRUE(allowedActions(mainId()).contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ")));
    // The controls keep their design places inside the framed window.
    EXPECT_EQ(w.编辑框5->geometry(), QRect(208, 338, 594, 49));
    EXPECT_EQ(w.超级列表框对比2->geometry(), QRect(312, 74, 296, 150));
    keepScreenshot(QStringLiteral("start"));
}

TEST_F(DesktopTest, MaximiseAndRestoreByTheTitleBarScaleEveryControl) {
    MainWindow& w = start();
    const QRect normal = mainOuter();
    doubleClickTitle(mainId());
    ASSERT_TRUE(waitUntil([&] { return mainMaximised(); }));
    const QRect maximised = settledMainOuter();
    EXPECT_EQ(maximised.size(), screenWorkArea().size());
    expectLayoutScaledTo(w, maximised.size());
    EXPECT_EQ(storedSetting(u8"窗口位置"), "3");
    keepScreenshot(QStringLiteral("maximised"));

    doubleClickTitle(mainId());
    ASSERT_TRUE(waitUntil([&] { return !mainMaximised(); }));
    EXPECT_EQ(settledMainOuter(), normal);
    waitUntil([&] { return w.编辑框5->geometry() == QRect(208, 338, 594, 49); });
    EXPECT_EQ(w.编辑框5->geometry(), QRect(208, 338, 594, 49));
    EXPECT_EQ(storedSetting(u8"窗口位置"), "1");
}

// Framed for the first time as a normal window at its first restore.
TEST_F(DesktopTest, AWindowStartedMaximisedRestoresToTheDesignOuterSize) {
    storeSetting(u8"窗口位置", u8"3");
    MainWindow& w = start();
    ASSERT_TRUE(waitUntil([&] { return mainMaximised(); }));
    expectLayoutScaledTo(w, mainOuter().size());
    doubleClickTitle(mainId());
    ASSERT_TRUE(waitUntil([&] { return !mainMaximised(); }));
    EXPECT_TRUE(waitUntil([&] { return mainOuter().size() == QSize(822, 581); }));
    // The window's own resize may come a little after the frame's.
    waitUntil([&] { return w.编辑框5->geometry() == QRect(208, 338, 594, 49); });
    EXPECT_EQ(w.编辑框5->geometry(), QRect(208, 338, 594, 49));
}

TEST_F(DesktopTest, ADragOfTheFrameCornerScalesLikeMaximiseAndComesBackAfterIt) {
    MainWindow& w = start();
    const QRect before = mainOuter();
    const QPoint corner = before.bottomRight() - QPoint(1, 1);
    dragFrom(corner, corner + QPoint(200, 120));
    const QRect dragged = settledMainOuter();
    EXPECT_GT(dragged.width(), before.width() + 100);
    EXPECT_GT(dragged.height(), before.height() + 60);
    expectLayoutScaledTo(w, dragged.size());
    keepScreenshot(QStringLiteral("dragged"));

    doubleClickTitle(mainId());
    ASSERT_TRUE(waitUntil([&] { return mainMaximised(); }));
    settleFor(300);
    expectLayoutScaledTo(w, mainOuter().size());
    doubleClickTitle(mainId());
    ASSERT_TRUE(waitUntil([&] { return !mainMaximised(); }));
    EXPECT_EQ(settledMainOuter(), dragged);
    expectLayoutScaledTo(w, dragged.size());
}

TEST_F(DesktopTest, AltF4ClosesTheWindowAndKeepsItsState) {
    MainWindow& w = start();
    doubleClickTitle(mainId());
    ASSERT_TRUE(waitUntil([&] { return mainMaximised(); }));
    const unsigned long id = mainId();
    clickAt(screenCentreOf(*w.编辑框1));
    pressKeys(QStringLiteral("alt+F4"));
    EXPECT_TRUE(waitUntil([&] { return !w.isVisible(); }));
    EXPECT_TRUE(waitUntil([&] { return !isViewable(id); }));
    EXPECT_EQ(storedSetting(u8"窗口位置"), "3");
}

}  // namespace
}  // namespace varimonde::desktop
