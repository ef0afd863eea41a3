// SPDX-License-Identifier: GPL-3.0-or-later
// On a screen smaller than the design (800 x 600, 1024 x 768): the window lies inside the work
// area, normal, maximised and compact, with every control inside it, and both value columns of
// the value comparison list show when maximised. Run on such screens by the tests
// app-small-screen and app-medium-screen; skipped on the large screen of the other window tests.
#include <QScreen>

#include "support/designed_places.h"
#include "window_fixture.h"

namespace varimonde {
namespace {

class SmallScreenTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        workArea_ = QGuiApplication::primaryScreen()->availableGeometry();
        if (workArea_.width() > 1024) GTEST_SKIP() << "a screen larger than 1024 x 768";
    }

    void expectInsideWorkArea(MainWindow& w) {
        EXPECT_TRUE(workArea_.contains(w.frameGeometry()))
            << "outer " << w.frameGeometry().width() << "x" << w.frameGeometry().height() << " at "
            << w.frameGeometry().x() << "," << w.frameGeometry().y();
        // Every control that the design's own layout shows inside the window.
        const std::vector<QWidget*>& controls = w.layoutControls();
        for (QWidget* control : controls) {
            if (!control->isVisibleTo(&w) || !designedInside(w, control)) continue;
            const QRect place(control->mapTo(&w, QPoint(0, 0)), control->size());
            EXPECT_TRUE(w.rect().contains(place))
                << control->objectName().toStdString() << " at " << place.x() << "," << place.y() << " "
                << place.width() << "x" << place.height() << " in " << w.width() << "x" << w.height();
        }
    }

    QRect workArea_;
};

TEST_F(SmallScreenTest, TheWindowFitsNormalMaximisedAndCompact) {
    MainWindow& w = start();
    settle();
    {
        SCOPED_TRACE("normal");
        expectInsideWorkArea(w);
    }
    QTest::mouseClick(w.按钮3, Qt::LeftButton);
    settle();
    {
        SCOPED_TRACE("compact");
        EXPECT_EQ(w.按钮3->caption(), "<");
        expectInsideWorkArea(w);
    }
    QTest::mouseClick(w.按钮3, Qt::LeftButton);
    settle();
    w.showMaximized();
    settle();
    {
        SCOPED_TRACE("maximised");
        EXPECT_EQ(w.frameGeometry(), workArea_);
        expectInsideWorkArea(w);
    }
    QTest::mouseClick(w.按钮3, Qt::LeftButton);
    settle();
    {
        SCOPED_TRACE("maximised and compact");
        EXPECT_TRUE(w.isMaximized());
        expectInsideWorkArea(w);
    }
}

// The toggle lays the other layout out at its own size and scales it down to the screen once: the
// main area after folding and unfolding again is the unfolded layout (832 wide, the area at 197
// and 611 wide) scaled to the window, never shrunk a second time.
TEST_F(SmallScreenTest, FoldingAndUnfoldingScalesTheLayoutDownOnce) {
    MainWindow& w = start();
    settle();
    for (int toggle = 0; toggle < 4; ++toggle) {
        QTest::mouseClick(w.按钮3, Qt::LeftButton);
        settle();
    }
    ASSERT_EQ(w.按钮3->caption(), ">");
    const double scale = w.outerWidth() / 832.0;
    EXPECT_NEAR(w.图片框2->x(), 197 * scale, 1);
    EXPECT_NEAR(w.图片框2->width(), 611 * scale, 1);
}

TEST_F(SmallScreenTest, BothValueColumnsShowWhenMaximised) {
    MainWindow& w = start();
    w.showMaximized();
    settle();
    ASSERT_TRUE(w.isMaximized());
    ReportList& values = *w.超级列表框值对比3;
    // The columns are set when the window is moved, as maximising does.
    w.move(0, 0);
    settle();
    const int viewport = values.viewport()->width();
    for (const int column : {2, 3}) {
        SCOPED_TRACE(column);
        EXPECT_GT(values.columnWidthOf(column), 40);
        EXPECT_LE(values.columnViewportPosition(column) + values.columnWidthOf(column), viewport);
    }
}

}  // namespace
}  // namespace varimonde
