// SPDX-License-Identifier: GPL-3.0-or-later
// The read view of the side-1 value and the placement of both value windows.
#include "window_fixture.h"

namespace varimonde {
namespace {

class ValueWindowsTest : public WindowTest {
  protected:
    MainWindow& startCompared() {
        MainWindow& w = start();
        w.move(50, 50);
        w.编辑框1->setText("a=1;b=2");
        w.编辑框2->setText("a=3;b=4");
        clickButton(*w.按钮1);
        return w;
    }
    void doubleClickValueRow(int row) {
        ReportList& values = *window().超级列表框值对比3;
        QTest::mouseDClick(values.viewport(), Qt::LeftButton, {}, rowPoint(values, row));
        settle();
    }
    static QRect outer(const QWidget& window) { return window.frameGeometry(); }
};

TEST_F(ValueWindowsTest, ADoubleClickShowsTheViewOverTheWindowFollowingTheValueBox) {
    MainWindow& w = startCompared();
    ValueViewWindow& view = *w.valueView;
    EXPECT_FALSE(view.isVisible());
    doubleClickValueRow(1);
    ASSERT_TRUE(view.isVisible());
    EXPECT_EQ(outer(view), QRect(56, 80, 800, 375));
    EXPECT_EQ(view.编辑框1->width(), 790);
    EXPECT_EQ(utf8(view.编辑框1->text()), "b=2;");
    EXPECT_EQ(view.编辑框1->selectionStart(), 4);  // the caret at the end

    // While shown it follows every change of the side-1 value box.
    clickRow(*w.超级列表框值对比3, 0);
    EXPECT_EQ(utf8(view.编辑框1->text()), "a=1;");
    // Esc in the value comparison list hides it, and again changes nothing.
    QTest::keyClick(w.超级列表框值对比3, Qt::Key_Escape);
    EXPECT_FALSE(view.isVisible());
    QTest::keyClick(w.超级列表框值对比3, Qt::Key_Escape);
    EXPECT_FALSE(view.isVisible());
    w.编辑框5->setText("x");
    EXPECT_EQ(utf8(view.编辑框1->text()), "a=1;");

    // "大" shows and hides it; Esc in the view or its close box only hides it.
    clickButton(*w.按钮2);
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(utf8(view.编辑框1->text()), "x");
    clickButton(*w.按钮2);
    EXPECT_FALSE(view.isVisible());
    clickButton(*w.按钮2);
    QTest::keyClick(view.编辑框1, Qt::Key_Escape);
    EXPECT_FALSE(view.isVisible());
    clickButton(*w.按钮2);
    EXPECT_FALSE(view.close());
    EXPECT_FALSE(view.isVisible());
    clickButton(*view.按钮2);  // "小"
    EXPECT_FALSE(view.isVisible());
}

TEST_F(ValueWindowsTest, TheViewFollowsTheWindowDownAndStaysEmptyListsShowNothing) {
    MainWindow& w = startCompared();
    doubleClickValueRow(0);
    ValueViewWindow& view = *w.valueView;
    w.move(70, 90);
    settle();
    EXPECT_EQ(outer(view).topLeft(), QPoint(56, 120));

    view.hide();
    w.编辑框2->setText("a=1;b=2");
    clickButton(*w.按钮1);
    ASSERT_EQ(w.超级列表框值对比3->rowCount(), 0);
    doubleClickValueRow(-1);
    EXPECT_FALSE(view.isVisible());
}

// The keyboard's way to the view: Tab to the value comparison list, Down to a row, Enter.
TEST_F(ValueWindowsTest, EnterOnAValueRowOpensTheView) {
    MainWindow& w = startCompared();
    ReportList& values = *w.超级列表框值对比3;
    giveFocus(values);
    QTest::keyClick(&values, Qt::Key_Down);
    ASSERT_GE(values.currentRow(), 0);
    QTest::keyClick(&values, Qt::Key_Return);
    settle();
    ASSERT_TRUE(w.valueView->isVisible());
    EXPECT_EQ(utf8(w.valueView->编辑框1->text()), utf8(w.编辑框5->text()));
    QTest::keyClick(w.valueView->编辑框1, Qt::Key_Escape);
    EXPECT_FALSE(w.valueView->isVisible());
}

// The decode switch and "小" lie inside the view, clear of its value box, however high the view
// is placed: at the window's normal size and maximised.
TEST_F(ValueWindowsTest, TheViewsSwitchAndButtonCanBeReachedAtEveryPlacement) {
    MainWindow& w = startCompared();
    ValueViewWindow& view = *w.valueView;
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "normal");
        if (maximised) {
            view.hide();
            w.showMaximized();
            settle();
        }
        doubleClickValueRow(1);
        ASSERT_TRUE(view.isVisible());
        for (QWidget* control : {static_cast<QWidget*>(view.选择框1), static_cast<QWidget*>(view.按钮2)}) {
            EXPECT_TRUE(view.rect().contains(control->geometry())) << control->y() << " in " << view.height();
            EXPECT_FALSE(control->geometry().intersects(view.编辑框1->geometry()));
        }
        // The switch works by a click at its place.
        QTest::mouseClick(view.选择框1, Qt::LeftButton, {}, QPoint(8, view.选择框1->height() / 2));
        EXPECT_TRUE(view.选择框1->isChecked());
        EXPECT_TRUE(view.编辑框2->isVisible());
        QTest::mouseClick(view.选择框1, Qt::LeftButton, {}, QPoint(8, view.选择框1->height() / 2));
        EXPECT_FALSE(view.选择框1->isChecked());
    }
}

TEST_F(ValueWindowsTest, TheEditorCoversTheWindowBelowTheValueList) {
    MainWindow& w = startCompared();
    clickRow(*w.超级列表框对比1, 0);
    QTest::mouseDClick(w.超级列表框对比1->viewport(), Qt::LeftButton, {}, rowPoint(*w.超级列表框对比1, 0));
    settle();
    ValueEditWindow& editor = *w.valueEditor;
    ASSERT_TRUE(editor.isVisible());
    EXPECT_EQ(outer(editor), QRect(50, 50 + 434 + 31, 822, 581 - 434 - 31));
    EXPECT_EQ(editor.编辑框1->geometry(), QRect(4, 12, 814, 90));
    EXPECT_EQ(editor.图片框1->geometry(), QRect(0, 0, 822, 116));
    EXPECT_EQ(editor.透明标签1->geometry(), QRect(5, 116 - 12 - 1, 814, 12));
    EXPECT_EQ(editor.编辑框1->selectionStart(), 1);  // the caret after the value "1"

    // A size change of the main window lays the open editor out again.
    w.setOuterSize(1000, 700);
    settle();
    EXPECT_EQ(outer(editor).width(), 1000);
}

}  // namespace
}  // namespace varimonde
