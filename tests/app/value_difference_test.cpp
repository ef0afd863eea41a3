// SPDX-License-Identifier: GPL-3.0-or-later
// The differing parts of two values marked in the value boxes, and F3 / Shift+F3 from one
// difference to the next.
#include "toolkit/text_marks.h"
#include "window_fixture.h"
#include "windows/value_windows.h"

namespace varimonde {
namespace {

using Runs = std::vector<MarkedRun>;

class ValueDifferenceTest : public WindowTest {
  protected:
    // Side 1 and side 2 compared: "tok" and "b" differ in value, "only1" is side 1's alone.
    void compareSides() {
        MainWindow& w = compareTexts(g(u8"a=1;tok=abc中XYdef;b=2;only1=x"), g(u8"a=1;tok=abc文def;b=3;only2=y"));
        ASSERT_EQ(w.超级列表框值对比3->rowCount(), 2);
    }
    // The window started with the two texts compared (set-up).
    MainWindow& compareTexts(const std::string& side1, const std::string& side2) {
        MainWindow& w = start();
        w.编辑框1->setText(side1);
        w.编辑框2->setText(side2);
        w.按钮1->click();
        settle();
        return w;
    }

    static void press(ReportList& list, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&list, Qt::Key_F3, modifiers);
        settle();
    }

    // The entry of the list menu whose caption begins with `start` (UTF-8), after a right click.
    QAction* menuEntry(ReportList& list, int row, const std::string& start) {
        rightClickList(list, row);
        for (QAction* action : window().listMenu->actions())
            if (action->isVisible() && utf8(PopupMenu::caption(action)).rfind(start, 0) == 0) return action;
        return nullptr;
    }
};

TEST_F(ValueDifferenceTest, AClickOnADifferingRowMarksWhereTheValuesPart) {
    compareSides();
    MainWindow& w = window();
    clickRow(*w.超级列表框值对比3, 0);
    settle();
    // "tok=" is 4 bytes; then "abc" is shared and 中XY (4 bytes) stands against 文 (2 bytes).
    EXPECT_EQ(utf8(w.编辑框5->text()), "tok=abc中XYdef;");
    EXPECT_EQ(utf8(w.编辑框6->text()), "tok=abc文def;");
    EXPECT_EQ(textMarks(*w.编辑框5), (Runs{{7, 4}}));
    EXPECT_EQ(textMarks(*w.编辑框6), (Runs{{7, 2}}));
    // Formatting only: the selection and its byte offsets are those of an unmarked box.
    w.编辑框5->setSelection(7, 4);
    EXPECT_EQ(w.编辑框5->selectionStart(), 7);
    EXPECT_EQ(w.编辑框5->selectionLength(), 4);
    EXPECT_EQ(textMarks(*w.编辑框5), (Runs{{7, 4}}));

    // The view window shows side 1's line with the same marks.
    w.按钮2->click();
    settle();
    EXPECT_EQ(w.valueView->编辑框1->text(), w.编辑框5->text());
    EXPECT_EQ(textMarks(*w.valueView->编辑框1), (Runs{{7, 4}}));
    w.valueView->hide();
    w.activateWindow();
    settle();

    // The next row is reported with its own marks; an item alone on its side has none.
    clickRow(*w.超级列表框值对比3, 1);
    settle();
    EXPECT_EQ(textMarks(*w.编辑框5), (Runs{{2, 1}}));
    clickRow(*w.超级列表框对比1, 3);
    settle();
    EXPECT_EQ(utf8(w.编辑框5->text()).rfind("only1=x", 0), 0u);
    EXPECT_EQ(textMarks(*w.编辑框5), Runs{});
}

// Whether character `position` of the box lies in its viewport.
bool inView(EditBox& box, int position) {
    QTextCursor at(box.document());
    at.setPosition(position);
    const QRect place = box.cursorRect(at);
    return place.top() >= 0 && place.bottom() <= box.viewport()->height();
}

// A long value that differs in its middle: the item boxes and the value view, opened by Enter,
// show the first mark, wherever the box would have been scrolled.
TEST_F(ValueDifferenceTest, TheFirstMarkIsBroughtIntoView) {
    const std::string value1 = std::string(2500, 'a') + "X" + std::string(2499, 'b');
    const std::string value2 = std::string(2500, 'a') + "Y" + std::string(2499, 'b');
    MainWindow& w = compareTexts("k=" + value1, "k=" + value2);
    ReportList& values = *w.超级列表框值对比3;
    ASSERT_EQ(values.rowCount(), 1);
    clickRow(values, 0);
    settle();
    for (EditBox* box : {w.编辑框5, w.编辑框6}) {
        ASSERT_EQ(textMarks(*box), (Runs{{2502, 1}}));
        EXPECT_TRUE(inView(*box, 2502)) << box->objectName().toStdString();
    }
    QTest::keyClick(&values, Qt::Key_Return);
    settle();
    ASSERT_TRUE(w.valueView->isVisible());
    EXPECT_EQ(textMarks(*w.valueView->编辑框1), (Runs{{2502, 1}}));
    EXPECT_TRUE(inView(*w.valueView->编辑框1, 2502));
}

// A value that only gains characters on side 2: side 1's line, in the item box and in the view,
// has a thin mark where side 2 has more.
TEST_F(ValueDifferenceTest, WhereOnlyTheOtherSideHasCharactersAThinMarkShowsThePlace) {
    MainWindow& w = compareTexts("k=abc", "k=abcdef");
    ReportList& values = *w.超级列表框值对比3;
    clickRow(values, 0);
    settle();
    EXPECT_EQ(textMarks(*w.编辑框5), Runs{});
    EXPECT_EQ(gapMarks(*w.编辑框5), (std::vector<std::size_t>{5}));
    EXPECT_EQ(textMarks(*w.编辑框6), (Runs{{5, 3}}));
    QTest::keyClick(&values, Qt::Key_Return);
    settle();
    EXPECT_EQ(gapMarks(*w.valueView->编辑框1), (std::vector<std::size_t>{5}));
    // A new text leaves no mark standing.
    w.编辑框5->setText("x");
    EXPECT_TRUE(gapMarks(*w.编辑框5).empty());
}

TEST_F(ValueDifferenceTest, F3StepsThroughTheDifferencesAndWraps) {
    compareSides();
    MainWindow& w = window();
    ReportList& values = *w.超级列表框值对比3;
    clickRow(values, 0);
    settle();
    press(values);
    EXPECT_EQ(values.currentRow(), 1);
    EXPECT_EQ(utf8(w.编辑框5->text()), "b=2;");  // the report followed
    EXPECT_EQ(textMarks(*w.编辑框6), (Runs{{2, 1}}));
    w.状态条1->setText("");
    press(values);
    EXPECT_EQ(values.currentRow(), 0);
    EXPECT_EQ(w.状态条1->shownText().toStdString(), "已回到第一个值不同的项");
    EXPECT_EQ(textMarks(*w.编辑框5), (Runs{{7, 4}}));
    press(values, Qt::ShiftModifier);
    EXPECT_EQ(values.currentRow(), 1);
    EXPECT_EQ(w.状态条1->shownText().toStdString(), "已回到最后一个值不同的项");
    // A step that does not wrap, and a click on a row, leave no note of an earlier wrap.
    press(values);
    EXPECT_EQ(values.currentRow(), 0);
    EXPECT_EQ(w.状态条1->shownText().toStdString(), "已回到第一个值不同的项");
    press(values);
    EXPECT_EQ(values.currentRow(), 1);
    EXPECT_EQ(w.状态条1->shownText().toStdString(), "");
    press(values);
    clickRow(values, 1);
    settle();
    EXPECT_EQ(w.状态条1->shownText().toStdString(), "");

    // In a side list: the next item the other side lacks, round the end.
    ReportList& side1 = *w.超级列表框对比1;
    clickRow(side1, 0);
    settle();
    press(side1);
    EXPECT_EQ(side1.currentRow(), 3);
    EXPECT_EQ(utf8(w.编辑框5->text()).rfind("only1=x", 0), 0u);
    press(side1);
    EXPECT_EQ(side1.currentRow(), 3);
    EXPECT_EQ(w.状态条1->shownText().toStdString(), "已从头查找另一侧缺少的项");
    clickRow(side1, 0);
    settle();
    EXPECT_NE(w.状态条1->shownText().toStdString(), "已从头查找另一侧缺少的项");
}

TEST_F(ValueDifferenceTest, TheListMenuOffersTheStepsWithTheirKeys) {
    compareSides();
    MainWindow& w = window();
    ReportList& values = *w.超级列表框值对比3;
    clickRow(values, 0);
    settle();
    QAction* next = menuEntry(values, 0, "下一个值不同的项");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->text(), QString::fromUtf8("下一个值不同的项\tF3"));
    next->trigger();
    settle();
    EXPECT_EQ(values.currentRow(), 1);
    QAction* previous = menuEntry(*w.超级列表框对比2, 0, "上一个另一侧缺少的项");
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->text(), QString::fromUtf8("上一个另一侧缺少的项\tShift+F3"));
    // The missing lists do not step.
    EXPECT_EQ(menuEntry(*w.超级列表框结果1, 0, "下一个"), nullptr);
}

TEST_F(ValueDifferenceTest, TheValueViewSwitchesToTheDecodedValue) {
    // An unsigned token, as a cookie holds it, against another value.
    MainWindow& w = compareTexts("jwt=eyJhbGciOiJub25lIn0.eyJleHAiOjB9.", "jwt=x");
    clickRow(*w.超级列表框值对比3, 0);
    settle();
    ValueViewWindow& view = *w.valueView;
    w.按钮2->click();
    settle();
    clickBox(*view.选择框1);
    settle();
    EXPECT_TRUE(view.编辑框2->isVisible());
    EXPECT_FALSE(view.编辑框1->isVisible());
    const std::string decoded = utf8(view.编辑框2->text());
    EXPECT_EQ(decoded.rfind("JSON Web Token(签名未验证)\r\n头部:\r\n{\r\n  \"alg\": \"none\"\r\n}", 0), 0u) << decoded;
    EXPECT_NE(decoded.find("exp = 0 = 1970-01-01 00:00:00 UTC"), std::string::npos) << decoded;
    clickBox(*view.选择框1);
    settle();
    EXPECT_TRUE(view.编辑框1->isVisible());
    EXPECT_FALSE(view.编辑框2->isVisible());
    EXPECT_EQ(view.编辑框1->text(), w.编辑框5->text());
}

}  // namespace
}  // namespace varimonde
