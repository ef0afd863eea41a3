// SPDX-License-Identifier: GPL-3.0-or-later
// The compact toggle under a window manager: outer sizes, and a toggle while maximised.
#include "desktop/desktop_fixture.h"

namespace varimonde::desktop {
namespace {

// The toggle's own rule, from the maximised window: restore, toggle, record, maximise again.
TEST_F(DesktopTest, CompactToggleWhileMaximisedScalesTheNewLayout) {
    MainWindow& w = start();
    doubleClickTitle(mainId());
    ASSERT_TRUE(waitUntil([&] { return mainMaximised(); }));
    const QRect screen = screenWorkArea();

    struct Step {
        const char* caption;
        QSize recorded;
    };
    for (const Step& step : {Step{"<", {642, 581}}, Step{">", {832, 590}}}) {
        SCOPED_TRACE(step.caption);
        clickAt(screenCentreOf(*w.按钮3));
        ASSERT_TRUE(waitUntil([&] { return mainMaximised() && mainOuter().size() == screen.size(); }));
        settleFor(500);
        EXPECT_EQ(w.按钮3->caption(), step.caption);
        EXPECT_EQ(QSize(w.state().recordedWidth, w.state().recordedHeight), step.recorded);
        expectLayoutScaledTo(w, mainOuter().size());
        // Nothing of the main area runs off the window.
        for (QWidget* list : {static_cast<QWidget*>(w.超级列表框对比2), static_cast<QWidget*>(w.超级列表框结果2)})
            EXPECT_LE(list->mapTo(&w, QPoint(list->width(), 0)).x(), w.width());
        keepScreenshot(QStringLiteral("compact-maximised-") + (step.caption[0] == '<' ? "on" : "off"));
    }
    doubleClickTitle(mainId());
    ASSERT_TRUE(waitUntil([&] { return !mainMaximised(); }));
    EXPECT_TRUE(waitUntil([&] { return mainOuter().size() == QSize(832, 590); }));
    waitUntil([&] { return w.图片框1->geometry() == QRect(7, 1, 200, 525); });
    EXPECT_EQ(w.图片框1->geometry(), QRect(7, 1, 200, 525));
    EXPECT_EQ(w.编辑框5->x(), 211);
}

TEST_F(DesktopTest, CompactAtStartAndBackSetTheOuterSize) {
    storeSetting(u8"是否精简", u8"yes");
    MainWindow& w = start();
    EXPECT_EQ(mainOuter().size(), QSize(642, 581));
    // The status bar lies on the window's bottom edge, with no band under it.
    EXPECT_EQ(w.状态条1->geometry().bottom(), w.height() - 1);
    keepScreenshot(QStringLiteral("compact"));
    clickAt(screenCentreOf(*w.按钮3));
    EXPECT_TRUE(waitUntil([&] { return mainOuter().size() == QSize(832, 590); }));
    EXPECT_EQ(w.状态条1->geometry().bottom(), w.height() - 1);
}

}  // namespace
}  // namespace varimonde::desktop
