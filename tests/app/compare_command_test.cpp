// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include "window_fixture.h"

namespace varimonde {
namespace {

using Rows = std::vector<std::string>;

// Everything a comparison writes: the three result lists, their column-0 titles and the status bar.
struct Outcome {
    // Each row is its cells joined by '|': "1|b|2|3" is row number, name, side-1 value and side-2
    // value; the defaulted == lets EXPECT_EQ compare whole outcomes.
    Rows missingOn1;
    Rows missingOn2;
    Rows differing;
    std::vector<std::string> counts;
    std::string status;
    bool operator==(const Outcome&) const = default;
};

// Lets gtest print a failing Outcome list by list instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    const auto rows = [&out](const char* label, const Rows& rows) {
        out << label << ":";
        for (const std::string& row : rows) out << " [" << row << "]";
        out << "\n";
    };
    rows("missingOn1", outcome.missingOn1);
    rows("missingOn2", outcome.missingOn2);
    rows("differing", outcome.differing);
    out << "counts:";
    for (const std::string& count : outcome.counts) out << " " << count;
    return out << "\nstatus: " << outcome.status;
}

class CompareCommandTest : public WindowTest {
  protected:
    // The order is 结果1 (missing on side 1), 结果2 (missing on side 2), then 值对比3 (differing values);
    // the counts are the column-0 titles of those three lists.
    Outcome outcome() {
        MainWindow& w = window();
        return {
            rowsOf(*w.超级列表框结果1),
            rowsOf(*w.超级列表框结果2),
            rowsOf(*w.超级列表框值对比3),
            {w.超级列表框结果1->columnTitle(0), w.超级列表框结果2->columnTitle(0), w.超级列表框值对比3->columnTitle(0)},
            utf8(w.状态条1->text())};
    }

    void setSides(const std::string& side1, const std::string& side2) {
        window().编辑框1->setText(side1);
        window().编辑框2->setText(side2);
    }

    void setMatching(bool caseSensitive, bool exactMatch) {
        window().选择框2->setChecked(caseSensitive);
        window().选择框1->setChecked(exactMatch);
    }
};

TEST_F(CompareCommandTest, BothAnalyseButtonsFillTheResultListsAndTheSummary) {
    MainWindow& w = start();
    // Both buttons must run the same comparison; the lists are emptied and their titles set to "-"
    // first, so the second pass cannot pass on what the first one wrote.
    for (Button* button : {w.按钮1, w.按钮4}) {
        SCOPED_TRACE(utf8(button->caption()));
        setSides("a=1;b=2", "b=3;c=4");
        setMatching(true, true);
        for (ReportList* list : {w.超级列表框结果1, w.超级列表框结果2, w.超级列表框值对比3}) {
            list->removeAllRows();
            list->setColumnTitle(0, "-");
        }
        clickButton(*button);

        // With a=1;b=2 against b=3;c=4, c is missing on side 1, a is missing on side 2, and b
        // differs (2 against 3), so each count title reads 1.
        const Outcome expected{{"1|c|4"},
                               {"1|a|1"},
                               {"1|b|2|3"},
                               {"1", "1", "1"},
                               "分析提示:[1号]缺少:1项   [2号]缺少:1项   Cookies值异同:1项"};
        EXPECT_EQ(outcome(), expected);
        // The item lists' widths, but for a name title of their own shown whole, at the value's cost.
        for (auto [result, items] :
             {std::pair{w.超级列表框结果1, w.超级列表框对比1}, {w.超级列表框结果2, w.超级列表框对比2}}) {
            EXPECT_EQ(result->columnWidthOf(0), items->columnWidthOf(0));
            EXPECT_GE(result->columnWidthOf(1), std::max(items->columnWidthOf(1), result->titleWidthOf(1)));
            // The name and value columns together match the item list's, so any widening of the
            // name column comes out of the value column.
            EXPECT_EQ(result->columnWidthOf(1) + result->columnWidthOf(2),
                      items->columnWidthOf(1) + items->columnWidthOf(2));
        }
        // A successful comparison asks nothing of the user.
        EXPECT_TRUE(MessageBox::shown().empty());
    }
}

// The result lists keep the rows they were given while the boxes and side lists take other
// texts: typed into, pasted over, written.
TEST_F(CompareCommandTest, ResultsStayAsComparedWhenTheBoxesTakeOtherTexts) {
    MainWindow& w = start();
    std::string side1;
    std::string side2;
    // Side 1 holds a0..a9999=1 and side 2 holds a0..a4999=2 plus b0..b4999=3, so each result list
    // gets 5000 rows: b0..b4999 missing on side 1, a5000..a9999 missing on side 2, and a0..a4999
    // differing, the last of them "5000|a4999|1|2".
    for (int i = 0; i < 10000; ++i) side1 += "a" + std::to_string(i) + "=1; ";
    for (int i = 0; i < 5000; ++i) side2 += "a" + std::to_string(i) + "=2; b" + std::to_string(i) + "=3; ";
    setSides(side1, side2);
    // The test needs showsPartOnly() to hold for text this long, so the later edits are made in
    // that state.
    ASSERT_TRUE(w.编辑框1->showsPartOnly());
    clickButton(*w.按钮1);
    const Outcome compared = outcome();
    ASSERT_EQ(compared.counts, (std::vector<std::string>{"5000", "5000", "5000"}));
    EXPECT_EQ(compared.missingOn2.back(), "5000|a9999|1");
    EXPECT_EQ(compared.differing.back(), "5000|a4999|1|2");

    // A key typed at the start of box 1, a paste over box 2 and a direct setText: three different
    // ways the text changes.
    QTest::keyClick(w.编辑框1, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(w.编辑框1, Qt::Key_Q);
    pasteInto(*w.编辑框2, QStringLiteral("z=9"));
    w.编辑框1->setText("y=8");
    Outcome now = outcome();
    // Only the status bar is left out of the comparison.
    now.status = compared.status;
    EXPECT_EQ(now, compared);
}

TEST_F(CompareCommandTest, MatchingModesDecideWhatIsMissingAndWhatDiffers) {
    struct Case {
        const char* side1;
        const char* side2;
        bool caseSensitive;
        bool exactMatch;
        Rows missingOn1;
        Rows missingOn2;
        Rows differing;
    };
    const Case cases[] = {
        // Values are compared byte for byte in every mode: ABC and abc differ.
        {"SID=ABC;id=2", "sid=abc;uid=3", true, true, {"1|sid|abc", "2|uid|3"}, {"1|SID|ABC", "2|id|2"}, {}},
        {"SID=ABC;id=2", "sid=abc;uid=3", false, true, {"1|uid|3"}, {"1|id|2"}, {"1|SID|ABC|abc"}},
        {"SID=ABC;id=2", "sid=abc;uid=3", true, false, {"1|sid|abc", "2|uid|3"}, {"1|SID|ABC", "2|id|2"}, {}},
        // Without either switch a name may occur anywhere: id finds sid, the first row containing it.
        {"SID=ABC;id=2", "sid=abc;uid=3", false, false, {"1|uid|3"}, {}, {"1|SID|ABC|abc", "2|id|2|abc"}},
        // Prefix matching is one-way: a finds ab, but ab does not find a.
        {"a=1;id=1", "ab=2;uid=1", true, false, {"1|ab|2", "2|uid|1"}, {"1|id|1"}, {"1|a|1|2"}},
        // Only the first match counts, however often a name repeats.
        {"a=1;a=2", "a=1;a=3", true, true, {}, {}, {"1|a|2|1"}},
        {"x=1", "y=1;y=2", true, true, {"1|y|1", "2|y|2"}, {"1|x|1"}, {}},
    };
    MainWindow& w = start();
    for (const Case& c : cases) {
        // The trace names every input of the case, so a failure shows which mode it came from.
        SCOPED_TRACE(std::string(c.side1) + " / " + c.side2 + " case=" + std::to_string(c.caseSensitive) +
                     " exact=" + std::to_string(c.exactMatch));
        setSides(c.side1, c.side2);
        setMatching(c.caseSensitive, c.exactMatch);
        clickButton(*w.按钮1);
        const Outcome got = outcome();
        EXPECT_EQ(got.missingOn1, c.missingOn1);
        EXPECT_EQ(got.missingOn2, c.missingOn2);
        EXPECT_EQ(got.differing, c.differing);
        // Each count title must equal the length of its expected list.
        EXPECT_EQ(got.counts,
                  (std::vector<std::string>{std::to_string(c.missingOn1.size()), std::to_string(c.missingOn2.size()),
                                            std::to_string(c.differing.size())}));
    }
}

TEST_F(CompareCommandTest, AnEmptySideListsAllOfTheOtherAsMissing) {
    MainWindow& w = start();
    // An empty side is no refusal: every item of the other side is listed as missing, and no
    // message box appears.
    setSides("", "b=3;c=4");
    clickButton(*w.按钮1);
    EXPECT_EQ(outcome(), (Outcome{{"1|b|3", "2|c|4"},
                                  {},
                                  {},
                                  {"2", "0", "0"},
                                  "分析提示:[1号]缺少:2项   [2号]缺少:0项   Cookies值异同:0项"}));

    setSides("a=1", "");
    clickButton(*w.按钮1);
    EXPECT_EQ(
        outcome(),
        (Outcome{{}, {"1|a|1"}, {}, {"0", "1", "0"}, "分析提示:[1号]缺少:0项   [2号]缺少:1项   Cookies值异同:0项"}));
    EXPECT_TRUE(MessageBox::shown().empty());
}

TEST_F(CompareCommandTest, RefusalsShowTheirMessageAndChangeNothing) {
    struct Case {
        const char* what;
        std::string side1;
        std::string side2;
        std::string valueSeparator;  // written into the value separator box
        std::vector<ShownMessage> messages;
    };
    // g() is applied to each expected text the same way as to what MessageBox recorded, so the two
    // match.
    const std::string conflict = g(u8"行分隔符 与 值分隔符 相冲突！请修改！");
    const std::string fillIn = g(u8"请将需要分析对比的数据分别填入 1号和2号！");
    const Case cases[] = {
        {"separators equal", "x=1", "y=2", ";", {{conflict, g(u8"信息："), kWarningOk}}},
        {"side 1 placeholder", g(u8"请填入Cookies 1号数据"), "y=2", "=", {{fillIn, g(u8"温馨提示"), kWarningOk}}},
        {"side 2 placeholder", "x=1", g(u8"请填入Cookies 2号数据"), "=", {{fillIn, g(u8"温馨提示"), kWarningOk}}},
        {"both empty", "", "", "=", {}},
    };
    MainWindow& w = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setSides("a=1;b=2", "b=3;c=4");
        // The previous case may have left ';' in the separator box; "=" lets the preparatory
        // comparison succeed and gives a known "before".
        w.编辑框值分隔7->setText("=");
        clickButton(*w.按钮1);
        const Outcome before = outcome();

        setSides(c.side1, c.side2);
        w.编辑框值分隔7->setText(c.valueSeparator);
        // A known status text set before the click shows whether a refused comparison writes the
        // status bar.
        w.状态条1->setText(u8"分析提示:"_gbk);
        MessageBox::shown().clear();
        clickButton(*w.按钮1);

        // The size is asserted first, because the loop indexes both vectors.
        ASSERT_EQ(MessageBox::shown().size(), c.messages.size());
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(utf8(MessageBox::shown()[i].text), utf8(c.messages[i].text));
            EXPECT_EQ(utf8(MessageBox::shown()[i].caption), utf8(c.messages[i].caption));
            EXPECT_EQ(MessageBox::shown()[i].flags, c.messages[i].flags);
        }
        Outcome expected = before;
        expected.status = "分析提示:";
        EXPECT_EQ(outcome(), expected);
    }
}

TEST_F(CompareCommandTest, DecodeSwitchSwapsTheValueFormsAndComparesAgain) {
    MainWindow& w = start();
    // 选择框6 is the profile under which the decode switch 选择框8 is shown.
    clickBox(*w.选择框6);
    ASSERT_TRUE(w.选择框8->isVisible());
    // Only a differs before decoding: x%41 against xA. After decoding, x%41 becomes xA and %2F
    // becomes /, so nothing differs and the comparison run again finds 0 differences.
    setSides("a=x%41&b=%2F", "a=xA&b=%2F");
    clickButton(*w.按钮1);
    ASSERT_EQ(rowsOf(*w.超级列表框值对比3), (Rows{"1|a|x%41|xA"}));

    clickBox(*w.选择框8);
    EXPECT_EQ(rowsOf(*w.超级列表框对比1), (Rows{"1|a|xA|x%41", "2|b|/|%2F"}));
    EXPECT_EQ(rowsOf(*w.超级列表框对比2), (Rows{"1|a|xA|xA", "2|b|/|%2F"}));
    EXPECT_EQ(outcome(),
              (Outcome{{}, {}, {}, {"0", "0", "0"}, "分析提示:[1号]缺少:0项   [2号]缺少:0项   Qurey参数值异同:0项"}));

    // A refused comparison still leaves the values swapped and the old results in place.
    w.编辑框值分隔7->setText("&");
    const Outcome before = outcome();
    clickBox(*w.选择框8);
    EXPECT_EQ(shownTexts(), (Rows{"行分隔符 与 值分隔符 相冲突！请修改！"}));
    EXPECT_EQ(rowsOf(*w.超级列表框对比1), (Rows{"1|a|x%41|xA", "2|b|%2F|/"}));
    EXPECT_EQ(rowsOf(*w.超级列表框对比2), (Rows{"1|a|xA|xA", "2|b|%2F|/"}));
    // The switch still swaps the value forms back, as the two item lists show, but the result
    // lists and the status bar keep what the last comparison wrote.
    EXPECT_EQ(outcome(), before);
}

// The item boxes of the current row follow the switch at once, as the lists do.
TEST_F(CompareCommandTest, DecodeSwitchShowsTheCurrentItemInItsNewForm) {
    MainWindow& w = start();
    clickBox(*w.选择框6);
    setSides("a=x%41&b=%2F", "a=xA&b=%2F");
    clickButton(*w.按钮1);
    // Row 1 is b, so the item boxes show b=%2F until the switch decodes it to b=/ in both boxes; a
    // second click brings back the encoded form.
    clickRow(*w.超级列表框对比1, 1);
    ASSERT_NE(utf8(w.编辑框5->text()).find("b=%2F"), std::string::npos) << utf8(w.编辑框5->text());
    clickBox(*w.选择框8);
    EXPECT_NE(utf8(w.编辑框5->text()).find("b=/"), std::string::npos) << utf8(w.编辑框5->text());
    EXPECT_NE(utf8(w.编辑框6->text()).find("b=/"), std::string::npos) << utf8(w.编辑框6->text());
    clickBox(*w.选择框8);
    EXPECT_NE(utf8(w.编辑框5->text()).find("b=%2F"), std::string::npos) << utf8(w.编辑框5->text());
}

TEST_F(CompareCommandTest, ReloadParsesBothSidesAgainAndEmptiesTheResults) {
    MainWindow& w = start();
    setSides("a=1;b=2", "b=3;c=4");
    clickButton(*w.按钮1);
    w.超级列表框对比1->setCellText(0, 2, "edited");
    w.超级列表框对比2->removeRow(0);
    w.编辑框5->setText("a=1;");

    // The reload parses both boxes again: the edited cell and the removed row return, with the
    // value shown in both value columns; the result lists empty while their count titles keep the
    // earlier "1", and the item box is cleared.
    clickButton(*w.按钮5);
    EXPECT_EQ(rowsOf(*w.超级列表框对比1), (Rows{"1|a|1|1", "2|b|2|2"}));
    EXPECT_EQ(rowsOf(*w.超级列表框对比2), (Rows{"1|b|3|3", "2|c|4|4"}));
    EXPECT_EQ(outcome(), (Outcome{{}, {}, {}, {"1", "1", "1"}, "操作提示:已重新载入原始数据！:"}));
    EXPECT_EQ(w.编辑框5->text(), "");
}

}  // namespace
}  // namespace varimonde
