// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>

#include "toolkit/qt_text.h"
#include "window_fixture.h"

namespace varimonde {
namespace {

using ParseSideTest = WindowTest;
using Rows = std::vector<std::string>;

// Of the five pasted items, a, b and c become rows, with c's value empty and b's last column
// showing x%41 as xA. The two items without a usable name or value add no row and appear as the
// two errors in the result box.
TEST_F(ParseSideTest, PastingTheExampleFillsSideOneWithItsRowsAndTexts) {
    MainWindow& w = start();
    QApplication::clipboard()->setText(QString::fromUtf8("a=1; b=x%41; c=; d; =e"));
    w.编辑框1->setFocus();
    w.编辑框1->selectAll();
    QTest::keyClick(w.编辑框1, Qt::Key_V, Qt::ControlModifier);

    EXPECT_EQ(rowsOf(*w.超级列表框对比1), (Rows{"1|a|1|1", "2|b|x%41|xA", "3|c||"}));
    const std::string messages =
        "检查到Cookies文本有错误!\r\n请检查多余＝号! [错误数:1]\r\n\r\n"
        "检查到Cookies文本有错误!\r\nCookies或值为空 [错误数:1]\r\n\r\n";
    EXPECT_EQ(utf8(w.分析结果编辑框1->text()), messages);
    EXPECT_EQ(utf8(w.状态条1->text()), "分析提示:" + messages);
    // The bar shows it on one line and the whole text as its tooltip.
    EXPECT_EQ(w.状态条1->shownText().toStdString(),
              "分析提示:检查到Cookies文本有错误! 请检查多余＝号! [错误数:1] 检查到Cookies文本有错误! "
              "Cookies或值为空 [错误数:1]");
    // The tooltip holds the full multi-line text, trimmed of its trailing line breaks.
    EXPECT_EQ(w.状态条1->findChild<QLabel*>()->toolTip(), QString::fromStdString("分析提示:" + messages).trimmed());
    EXPECT_EQ(utf8(w.编辑框5->text()), "Cookies[c]的值为(空)\r\n");
    // Column 0's title carries the row count.
    EXPECT_EQ(w.超级列表框对比1->columnTitle(0), "3");
    // Column 3 is collapsed to zero width, while column 2 takes the list's width less columns 0
    // and 1 and a 20-pixel margin.
    EXPECT_EQ(w.超级列表框对比1->columnWidthOf(3), 0);
    EXPECT_EQ(w.超级列表框对比1->columnWidthOf(2), w.超级列表框对比1->width() - w.超级列表框对比1->columnWidthOf(0) -
                                                       w.超级列表框对比1->columnWidthOf(1) - 20);
    // Side one's text leaves side two's list untouched.
    EXPECT_TRUE(w.超级列表框对比2->rows().empty());
}

// Side two's empty value is reported in its own box, 编辑框6, and not in side one's 编辑框5.
TEST_F(ParseSideTest, SideTwoWritesItsOwnItemBox) {
    MainWindow& w = start();
    w.编辑框2->setText("x=;y=2");
    EXPECT_EQ(rowsOf(*w.超级列表框对比2), (Rows{"1|x||", "2|y|2|2"}));
    EXPECT_EQ(utf8(w.编辑框6->text()), "Cookies[x]的值为(空)\r\n");
    EXPECT_EQ(utf8(w.分析结果编辑框1->text()), "空");
}

// With a separator missing, the window asks before parsing and takes the queued answer. No leaves
// the list empty and the result box unchanged. Yes parses the whole text as one item whose value
// keeps the second '='.
TEST_F(ParseSideTest, QuestionAnsweredYesParsesAndNoLeavesTheListEmpty) {
    MainWindow& w = start();
    w.编辑框1->setText("a=1;b=2");
    const std::string resultBefore = w.分析结果编辑框1->text();

    MessageBox::queueAnswer(MessageAnswer::No);
    w.编辑框1->setText("a=1b=2");
    ASSERT_EQ(MessageBox::shown().size(), 1u);
    const ShownMessage& asked = MessageBox::shown().back();
    EXPECT_EQ(asked.flags, kWarningYesNo);
    EXPECT_EQ(utf8(asked.caption), "提示：文本逻辑存在错误！");
    EXPECT_EQ(utf8(asked.text), "Cookies1号源文本 分隔符 逻辑数量有误，可能是分析模式不正确\r\n\r\n是否继续分析？");
    EXPECT_TRUE(w.超级列表框对比1->rows().empty());
    EXPECT_EQ(w.分析结果编辑框1->text(), resultBefore);

    MessageBox::queueAnswer(MessageAnswer::Yes);
    w.编辑框1->setText("a=1b=2");
    EXPECT_EQ(rowsOf(*w.超级列表框对比1), (Rows{"1|a|1b=2|1b=2"}));
}

// Setting the text the box already holds still parses, so rows removed by hand come back.
TEST_F(ParseSideTest, WritingTheSameTextParsesAgain) {
    MainWindow& w = start();
    w.编辑框1->setText("a=1");
    w.超级列表框对比1->removeAllRows();
    w.编辑框1->setText(w.编辑框1->text());
    EXPECT_EQ(rowsOf(*w.超级列表框对比1), (Rows{"1|a|1|1"}));
}

// The rows of a text longer than the box shows follow every change of it: typing into the shown
// part, undo and redo, while the box holds the whole text.
TEST_F(ParseSideTest, ALongTextsRowsFollowTypingUndoAndRedo) {
    MainWindow& w = start();
    std::string text = "a b=1; c=x y; ";
    // Two items before, 20000 generated items and one after give 20003 rows. The text is long
    // enough that the box shows only part of it.
    for (int i = 0; i < 20000; ++i) text += "n" + std::to_string(i) + "=" + std::to_string(i) + "; ";
    text += u8"名字=值"_gbk;
    ReportList& list = *w.超级列表框对比1;
    pasteInto(*w.编辑框1, toQString(text));
    ASSERT_TRUE(w.编辑框1->showsPartOnly());
    const Rows whole = rowsOf(list);
    ASSERT_EQ(whole.size(), 20003u);
    // Spaces inside names and values are dropped: "a b" becomes ab and "x y" becomes xy.
    EXPECT_EQ(whole[0], "1|ab|1|1");
    EXPECT_EQ(whole[1], "2|c|xy|xy");
    EXPECT_EQ(whole.back(), "20003|名字|值|值");

    // Ctrl+Home then Z types z at the very start, so only the first row's name changes while the
    // last row stays the same.
    QTest::keyClick(w.编辑框1, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(w.编辑框1, Qt::Key_Z);
    EXPECT_EQ(rowsOf(list)[0], "1|zab|1|1");
    EXPECT_EQ(rowsOf(list).back(), whole.back());
    QTest::keyClick(w.编辑框1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rowsOf(list), whole);
    // Select-all then Delete empties the list. One undo restores every row.
    QTest::keyClick(w.编辑框1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.编辑框1, Qt::Key_Delete);
    EXPECT_TRUE(list.rows().empty());
    QTest::keyClick(w.编辑框1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rowsOf(list), whole);
}

// A one-MiB value is kept whole in its cell. On side two, 100000 items, each with a newline before
// its ';', give 100000 rows, and the same count appears in column 0's title.
TEST_F(ParseSideTest, LargeValueAndLargeTextParseInTheWindow) {
    MainWindow& w = start();
    const std::string big(1 << 20, 'v');
    w.编辑框1->setText("big=" + big + ";small=1");
    ASSERT_EQ(w.超级列表框对比1->rowCount(), 2);
    EXPECT_EQ(w.超级列表框对比1->cellText(0, 2), big);

    std::string many;
    for (int i = 0; i < 100000; ++i) many += "name" + std::to_string(i) + "=value" + std::to_string(i) + "\n;";
    w.编辑框2->setText(many);
    EXPECT_EQ(w.超级列表框对比2->rowCount(), 100000);
    EXPECT_EQ(w.超级列表框对比2->columnTitle(0), "100000");
}

}  // namespace
}  // namespace varimonde
