// SPDX-License-Identifier: GPL-3.0-or-later
// Boxes and lists that grow while they hold the focus, driven by clicks, Tab and Esc.
#include "window_fixture.h"

namespace varimonde {
namespace {

// Adds helpers to the window fixture: a click into a box, the status line's text, and cookie text
// with a given number of items.
class FocusExpansionTest : public WindowTest {
  protected:
    static void clickInto(EditBox& box) {
        // The click lands at (4, 4) in the viewport, inside the text area; settle() then lets the
        // focus change and its resize finish before the test reads any geometry.
        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        settle();
    }
    std::string status() { return utf8(window().状态条1->text()); }
    static std::string cookieText(int items) {
        std::string text;
        // cookieText(3) gives "n0=0;n1=1;n2=2;", one item per semicolon, and cookieText(0) gives
        // the empty string.
        for (int i = 0; i < items; ++i) text += "n" + std::to_string(i) + "=" + std::to_string(i) + ";";
        return text;
    }
};

TEST_F(FocusExpansionTest, AnInputBoxGrowsToTheLineAndComesBackWithItsPlaceholder) {
    MainWindow& w = start();
    EditBox& box = *w.编辑框1;
    clickInto(box);
    EXPECT_EQ(box.height(), 331 - 11 - 1);
    EXPECT_EQ(utf8(box.text()), "");
    EXPECT_EQ(status(), "操作提示:按(Esc)键 或 点击其他部位 返回！");
    // Esc returns the box to its size and, empty, to its placeholder.
    QTest::keyClick(&box, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(box.hasFocus());
    // The third box never takes the focus here, so its height serves as the size every box has
    // when not grown.
    EXPECT_EQ(box.height(), w.编辑框3->height());
    EXPECT_EQ(utf8(box.text()), "请填入Cookies 1号数据");

    // A box with a text of its own gets it selected whole, and keeps it on leaving.
    w.编辑框2->setText("a=1");
    clickInto(*w.编辑框2);
    // The whole of "a=1" is three characters, so a selection of 3 means the text was selected
    // whole on entry.
    EXPECT_EQ(w.编辑框2->selectionLength(), 3);
    QTest::keyClick(w.编辑框2, Qt::Key_Tab);
    settle();
    EXPECT_EQ(utf8(w.编辑框2->text()), "a=1");
    EXPECT_EQ(w.编辑框2->height(), w.编辑框3->height());
}

TEST_F(FocusExpansionTest, AnItemListGrowsOnlyWhenItsRowsDoNotFit) {
    MainWindow& w = start();
    ReportList& list = *w.超级列表框对比1;
    // The rows and the header, a row's height each: with 18-pixel rows, 7 fit in 150 and 8 do not.
    const int fitting = 150 / list.rowPitch() - 1;
    // At least one item is needed, or there would be no row 0 to click and nothing to measure.
    ASSERT_GE(fitting, 1);
    w.编辑框1->setText(cookieText(fitting));
    clickRow(list, 0);
    settle();
    EXPECT_EQ(list.height(), 150);
    w.编辑框1->setText(cookieText(fitting + 1));
    // Clicking below the rows of the other list moves the focus away, so the first list shrinks
    // back before the next click measures it again with its longer text.
    clickRow(*w.超级列表框对比2, -1);
    clickRow(list, 0);
    settle();
    EXPECT_EQ(list.height(), 331 - 74 - 1);
    clickRow(*w.超级列表框对比2, -1);
    settle();
    EXPECT_EQ(list.height(), 150);
}

TEST_F(FocusExpansionTest, TheValueAreaWidensOnlyWithTheSwitchOn) {
    // Settings are cleared and the window restarted on each pass, so the stored switch of one pass
    // cannot reach the next.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        clearSettings();
        storeSetting(u8"自动展开内容", on ? u8"yes" : u8"no");
        MainWindow& w = start();
        w.编辑框1->setText("a=1");
        w.编辑框2->setText("a=2");
        clickButton(*w.按钮1);
        settle();
        // A known status text lets the switch-off branch prove that the click left the status line
        // alone.
        w.状态条1->setText("s");
        const QRect box5 = w.编辑框5->geometry();
        const QRect values = w.超级列表框值对比3->geometry();
        const QRect result = w.分析结果编辑框1->geometry();

        clickRow(*w.超级列表框值对比3, 0);
        settle();
        if (!on) {
            EXPECT_EQ(w.编辑框5->geometry(), box5);
            EXPECT_EQ(w.超级列表框值对比3->geometry(), values);
            EXPECT_EQ(utf8(w.状态条1->text()), "s");
            continue;
        }
        EXPECT_EQ(w.编辑框5->geometry(), QRect(20, box5.y(), 781, box5.height()));
        EXPECT_EQ(w.超级列表框值对比3->geometry(), QRect(20, values.y(), 781, values.height()));
        // 594 / 1.88 is about 315.96, and the cast truncates it to 315; after leaving, 594 / 2.66
        // is about 223.3, giving 223.
        EXPECT_EQ(w.超级列表框值对比3->columnWidthOf(2), static_cast<int>(594 / 1.88));
        EXPECT_EQ(w.分析结果编辑框1->y(), w.编辑框4->y());
        EXPECT_EQ(status(), "操作提示:按(Esc)键 或 点击其他部位 返回！");
        EXPECT_EQ(utf8(w.state().focusTag), "Cookies值异同列表");

        // Leaving by a click elsewhere restores them.
        clickRow(*w.超级列表框对比1, 0);
        settle();
        EXPECT_EQ(w.编辑框5->geometry(), box5);
        EXPECT_EQ(w.超级列表框值对比3->geometry(), values);
        EXPECT_EQ(w.分析结果编辑框1->y(), box5.y());
        EXPECT_EQ(w.超级列表框值对比3->columnWidthOf(2), static_cast<int>(594 / 2.66));
        EXPECT_EQ(result.x(), w.分析结果编辑框1->x());

        // A move of the window restores them too.
        clickRow(*w.超级列表框值对比3, 0);
        settle();
        // Confirming the widened state before the move shows that the move, and not some earlier
        // step, brings the width back to 594.
        ASSERT_EQ(w.超级列表框值对比3->width(), 781);
        w.move(w.x() + 10, w.y() + 10);
        settle();
        EXPECT_EQ(w.超级列表框值对比3->width(), 594);
    }
}

TEST_F(FocusExpansionTest, ASelectionInOneValueBoxIsMirroredInTheOther) {
    MainWindow& w = start();
    // The move carries the left button as held but sends no press, so the box sees a drag over
    // selected text.
    const auto dragOver = [](EditBox& box) {
        QMouseEvent move(QEvent::MouseMove, QPointF(8, 8), box.viewport()->mapToGlobal(QPointF(8, 8)), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(box.viewport(), &move);
    };
    struct Case {
        const char* other;
        long start;
        long length;
    };
    // The first box always selects four characters from 5; the second box mirrors them when it is
    // long enough, and "abc" instead ends with the cursor at 3 and nothing selected.
    const Case cases[] = {{"abcdefghijkl", 5, 4}, {"abc", 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other);
        w.编辑框5->setText("0123456789");
        w.编辑框6->setText(c.other);
        clickInto(*w.编辑框5);
        w.编辑框5->setSelection(5, 4);
        dragOver(*w.编辑框5);
        EXPECT_EQ(w.编辑框6->selectionStart(), c.start);
        EXPECT_EQ(w.编辑框6->selectionLength(), c.length);
    }
    // And back, from the second box to the first.
    w.编辑框6->setText("abcdefghijkl");
    clickInto(*w.编辑框6);
    w.编辑框6->setSelection(1, 2);
    dragOver(*w.编辑框6);
    EXPECT_EQ(w.编辑框5->selectionStart(), 1);
    EXPECT_EQ(w.编辑框5->selectionLength(), 2);
}

}  // namespace
}  // namespace varimonde
