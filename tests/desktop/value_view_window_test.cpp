// SPDX-License-Identifier: GPL-3.0-or-later
// The value view window under a window manager: owned by the main window and kept above it,
// a fixed frame without maximise, placed by its outer rectangle from the first show on, its
// text box inside it and its caret at the end of the value.
#include "desktop/desktop_fixture.h"

#include <QScrollBar>

namespace varimonde::desktop {
namespace {

int stackIndexOf(unsigned long id) {
    return static_cast<int>(stackingOrder().indexOf(id));
}

// Where the value view belongs next to the main window as it is now.
QRect placeOfValueView(MainWindow& w, const QRect& mainOuter) {
    return {mainOuter.left() + 6, mainOuter.top() + 30, mainOuter.width() - 22,
            w.分隔条1->y() + w.编辑框5->height() - 5};
}

// The view's outer rectangle is `expected`. On a loaded machine its second placement, once its
// frame is known, can come after the time the caller waited: it is given a few seconds more.
void expectPlacedAt(ValueViewWindow& view, const QRect& expected) {
    waitUntil([&] { return outerRect(view.winId()) == expected; });
    EXPECT_EQ(outerRect(view.winId()), expected);
}

TEST_F(DesktopTest, ValueViewStaysAboveTheMainWindowAndEachShowBringsItToTheFront) {
    MainWindow& w = start();
    ValueViewWindow& view = openValueView();
    const unsigned long viewId = view.winId();
    EXPECT_EQ(transientFor(viewId), mainId());

    // The view covers most of the main window; the value list below it is in sight.
    clickRow(*w.超级列表框值对比3, 0);
    EXPECT_TRUE(waitUntil([&] { return activeWindow() == mainId(); }));
    EXPECT_GT(stackIndexOf(viewId), stackIndexOf(mainId()));
    keepScreenshot(QStringLiteral("value-view-after-main-click"));

    // A new double click, with the main window active, makes the view the active window again.
    doubleClickRow(*w.超级列表框值对比3, 0);
    EXPECT_TRUE(waitUntil([&] { return activeWindow() == viewId; }));
    EXPECT_GT(stackIndexOf(viewId), stackIndexOf(mainId()));
}

TEST_F(DesktopTest, ValueViewHasAFixedFrameWithMinimiseAndCloseOnly) {
    start();
    ValueViewWindow& view = openValueView();
    const QStringList actions = allowedActions(view.winId());
    EXPECT_TRUE(actions.contains(QStringLiteral("_NET_WM_ACTION_MINIMIZE"))) << actions.join(' ').toStdString();
    EXPECT_TRUE(actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")));
    EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ")));
    EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_VERT")));
    EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_RESIZE")));
}

TEST_F(DesktopTest, ValueViewIsPlacedByItsOuterRectangleFromTheFirstShowOn) {
    MainWindow& w = start();
    ValueViewWindow& view = openValueView();
    const QRect expected = placeOfValueView(w, settledMainOuter());
    expectPlacedAt(view, expected);
    keepScreenshot(QStringLiteral("value-view"));
    pressKeys(QStringLiteral("Escape"));
    ASSERT_TRUE(waitUntil([&] { return !view.isVisible(); }));
    doubleClickRow(*w.超级列表框值对比3, 0);
    ASSERT_TRUE(waitUntil([&] { return view.isVisible() && isViewable(view.winId()); }));
    settleFor(400);
    expectPlacedAt(view, expected);
}

// Shows of the view among maximising, restoring and compact toggles: each
// show gives it the size its rule computes and keeps it on the screen.
TEST_F(DesktopTest, ValueViewNeverComesUpPastTheScreen) {
    MainWindow& w = start();
    ValueViewWindow& view = openValueView();
    const QRect screen = screenWorkArea();
    auto showAgainAndCheck = [&](const char* step) {
        SCOPED_TRACE(step);
        clickAt(screenCentreOf(*view.编辑框1));
        pressKeys(QStringLiteral("Escape"));
        ASSERT_TRUE(waitUntil([&] { return !view.isVisible(); }));
        const QRect mainOuter = settledMainOuter();
        doubleClickRow(*w.超级列表框值对比3, 0);
        ASSERT_TRUE(waitUntil([&] { return view.isVisible() && isViewable(view.winId()); }));
        settleFor(400);
        expectPlacedAt(view, placeOfValueView(w, mainOuter));
        EXPECT_TRUE(screen.contains(outerRect(view.winId())));
    };
    doubleClickTitle(mainId());
    showAgainAndCheck("maximised");
    clickAt(screenCentreOf(*w.按钮3));
    showAgainAndCheck("compact toggle while maximised");
    doubleClickTitle(mainId());
    showAgainAndCheck("restored");
    clickAt(screenCentreOf(*w.按钮3));
    showAgainAndCheck("compact toggle back");
}

TEST_F(DesktopTest, ValueViewTextBoxFitsTheWindowAndShowsTheValueEnd) {
    start();
    const std::string longValue = std::string(5990, 'x') + "THE_END";
    ValueViewWindow& view = openValueView(longValue, "short");
    EditBox& box = *view.编辑框1;
    EXPECT_LE(box.geometry().bottom(), view.rect().bottom());
    EXPECT_LE(box.geometry().right(), view.rect().right());
    EXPECT_GT(box.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(box.textCursor().position(), box.toPlainText().size());
    // The caret, at the end of the value, is in sight.
    const QRect caret = box.cursorRect();
    EXPECT_GE(caret.top(), 0);
    EXPECT_LE(caret.bottom(), box.viewport()->height());
}

}  // namespace
}  // namespace varimonde::desktop
