// SPDX-License-Identifier: GPL-3.0-or-later
// The search boxes and the jump from a result line, driven by clicks and keys.
#include "window_fixture.h"

namespace varimonde {
namespace {

class ItemSearchTest : public WindowTest {
  protected:
    MainWindow& startWith(const std::string& side1, const std::string& side2) {
        MainWindow& w = start();
        w.编辑框1->setText(side1);
        w.编辑框2->setText(side2);
        return w;
    }

    static void clickInto(EditBox& box) {
        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        settle();
    }
    // A click at the start of a line of the result box, as the user makes it.
    void clickResultLine(int line) {
        LineBox& box = *window().编辑框4;
        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, box.lineRect(line).center());
        settle();
    }
    std::string results() { return utf8(window().编辑框4->text()); }
    std::string box5() { return utf8(window().编辑框5->text()); }
    std::string box6() { return utf8(window().编辑框6->text()); }
    int current(Side side) { return window().sideList(side).currentRow(); }
};

TEST_F(ItemSearchTest, TypingSearchesByNameOrValueOnEveryKey) {
    MainWindow& w = startWith("ab=1;abc=2;cab=token", "SID=abx;ab=");
    clickInto(*w.编辑框3);
    EXPECT_EQ(utf8(w.编辑框3->text()), "");
    // The empty key lists every name under the default switches.
    EXPECT_EQ(results(), "Cookies 1号:\r\nab\r\nabc\r\ncab\r\n\r\nCookies 2号:\r\nSID\r\nab\r\n");
    QTest::keyClick(w.编辑框3, Qt::Key_A);
    EXPECT_EQ(results(), "Cookies 1号:\r\nab\r\nabc\r\n\r\nCookies 2号:\r\nab\r\n");
    QTest::keyClicks(w.编辑框3, "bc");
    EXPECT_EQ(results(), "Cookies 1号:\r\nabc\r\n\r\nCookies 2号:\r\n");
    QTest::keyClick(w.编辑框3, Qt::Key_D);
    EXPECT_EQ(results(), "Cookies 1号:\r\n[空]\r\nCookies 2号:\r\n[空]");

    // Ctrl+A selects the whole key; typing then replaces it.
    QTest::keyClick(w.编辑框3, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w.编辑框3->selectionLength(), 4);
    QTest::keyClicks(w.编辑框3, "sid");
    EXPECT_EQ(results(), "Cookies 1号:\r\n[空]\r\nCookies 2号:\r\n[空]");
    clickBox(*w.选择框2);  // case no longer matters
    QTest::keyClick(w.编辑框3, Qt::Key_Backspace);
    QTest::keyClick(w.编辑框3, Qt::Key_D);
    EXPECT_EQ(results(), "Cookies 1号:\r\n\r\nCookies 2号:\r\nSID\r\n");

    // By value: the names are written, empty values never listed.
    clickInto(*w.编辑框7);
    QTest::keyClicks(w.编辑框7, "ab");
    EXPECT_EQ(results(), "Cookies 1号:\r\n\r\nCookies 2号:\r\nSID\r\n");
    QTest::keyClick(w.编辑框7, Qt::Key_Backspace);
    QTest::keyClick(w.编辑框7, Qt::Key_Backspace);
    EXPECT_EQ(results(), "Cookies 1号:\r\nab\r\nabc\r\ncab\r\n\r\nCookies 2号:\r\nSID\r\n");
}

TEST_F(ItemSearchTest, PlaceholdersLeaveAndComeBackWithTheFocus) {
    MainWindow& w = startWith("a=1", "b=2");
    clickInto(*w.编辑框3);
    EXPECT_EQ(utf8(w.编辑框3->text()), "");
    // Tab leaves the empty name box: its placeholder comes back and is searched for; the value
    // box then takes the focus, clears its placeholder and searches with the empty key.
    QTest::keyClick(w.编辑框3, Qt::Key_Tab);
    settle();
    EXPECT_EQ(utf8(w.编辑框3->text()), "[#查项#]");
    EXPECT_TRUE(w.编辑框7->hasFocus());
    EXPECT_EQ(utf8(w.编辑框7->text()), "");
    EXPECT_EQ(results(), "Cookies 1号:\r\na\r\n\r\nCookies 2号:\r\nb\r\n");
    // A box left with a key keeps it, and taking the focus again searches with it.
    QTest::keyClick(w.编辑框7, Qt::Key_2);
    clickInto(*w.编辑框3);
    EXPECT_EQ(utf8(w.编辑框7->text()), "2");
    clickInto(*w.编辑框7);
    EXPECT_EQ(utf8(w.编辑框7->text()), "2");
    EXPECT_EQ(results(), "Cookies 1号:\r\n\r\nCookies 2号:\r\nb\r\n");
    EXPECT_EQ(utf8(w.编辑框3->text()), "[#查项#]");

    // The placeholder itself is searched when written back: under Http协议 nothing is found.
    clickBox(*w.选择框4);
    clickInto(*w.编辑框3);
    clickInto(*w.编辑框7);
    EXPECT_EQ(results(), "Http协议 1号:\r\n[空]\r\nHttp协议 2号:\r\n[空]");
}

TEST_F(ItemSearchTest, AResultLineMakesItsItemCurrentAndReportsIt) {
    struct Case {
        const char* what;
        int line;
        int row1;  // current rows of the side lists afterwards
        int row2;
        std::string box5;
        std::string box6;
    };
    // Result: 0 "Cookies 1号:", 1 "ka", 2 "kb", 3 "", 4 "Cookies 2号:", 5 "kc", 6 "ka"
    const Case cases[] = {
        {"a name on both sides", 6, 0, 1, "ka=1;", "ka=9;"},
        {"a name on side 1 only", 2, 1, -1, "kb=2", "无对应Cookies项"},
        {"a name on side 2 only", 5, -1, 0, "无对应Cookies项", "kc=3"},
    };
    MainWindow& w = startWith("ka=1;kb=2", "kc=3;ka=9");
    clickInto(*w.编辑框3);
    QTest::keyClick(w.编辑框3, Qt::Key_K);
    ASSERT_EQ(results(), "Cookies 1号:\r\nka\r\nkb\r\n\r\nCookies 2号:\r\nkc\r\nka\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clickResultLine(c.line);
        EXPECT_EQ(current(Side::One), c.row1);
        EXPECT_EQ(current(Side::Two), c.row2);
        EXPECT_EQ(box5(), c.box5);
        EXPECT_EQ(box6(), c.box6);
    }

    // A heading clears both lists and writes no report.
    w.编辑框5->setText("m5");
    clickResultLine(0);
    EXPECT_EQ(current(Side::One), -1);
    EXPECT_EQ(current(Side::Two), -1);
    EXPECT_EQ(box5(), "m5");

    // Up and Down move the caret first, then jump. The text ends with a line break, so the last
    // line is empty; Down on it jumps to it again.
    clickResultLine(5);
    QTest::keyClick(w.编辑框4, Qt::Key_Down);
    settle();
    EXPECT_EQ((std::pair{current(Side::One), current(Side::Two)}), (std::pair{0, 1}));
    QTest::keyClick(w.编辑框4, Qt::Key_Up);
    settle();
    EXPECT_EQ((std::pair{current(Side::One), current(Side::Two)}), (std::pair{-1, 0}));
    QTest::keyClick(w.编辑框4, Qt::Key_Down);
    QTest::keyClick(w.编辑框4, Qt::Key_Down);
    settle();
    EXPECT_EQ((std::pair{current(Side::One), current(Side::Two)}), (std::pair{-1, -1}));
    QTest::keyClick(w.编辑框4, Qt::Key_Down);
    settle();
    EXPECT_EQ(w.编辑框4->caretLine(), w.编辑框4->lineCount() - 1);
    EXPECT_EQ(current(Side::One), -1);

    // A line whose item has gone since the search clears both lists.
    w.编辑框1->setText("x=1");
    w.编辑框2->setText("y=1");
    clickResultLine(1);
    EXPECT_EQ((std::pair{current(Side::One), current(Side::Two)}), (std::pair{-1, -1}));
}

// The whole line is the key, however long: a name of 300 bytes finds itself, never the item
// named by its first 255 bytes.
TEST_F(ItemSearchTest, ALongNameJumpsToItsOwnItem) {
    const std::string longName(300, 'n');
    MainWindow& w = startWith(longName.substr(0, 255) + "=short;" + longName + "=long", "z=1");
    clickInto(*w.编辑框3);
    QTest::keyClick(w.编辑框3, Qt::Key_N);
    ASSERT_EQ(results(), "Cookies 1号:\r\n" + longName.substr(0, 255) + "\r\n" + longName + "\r\n\r\nCookies 2号:\r\n");
    clickResultLine(2);
    EXPECT_EQ(current(Side::One), 1);
    EXPECT_EQ(box5(), longName + "=long");
}

// Giving the result box the focus jumps once to the caret's line, and again after it came back.
TEST_F(ItemSearchTest, TakingTheFocusJumpsToTheCaretLine) {
    MainWindow& w = startWith("a=1;b=2", "b=3");
    clickRow(*w.超级列表框对比1, 0);
    ASSERT_EQ(current(Side::One), 0);
    clickInto(*w.编辑框3);
    QTest::keyClick(w.编辑框3, Qt::Key_B);
    // Tab from the name box through the value box to the result box: the caret is on line 0.
    QTest::keyClick(w.编辑框3, Qt::Key_Tab);
    settle();
    ASSERT_EQ(current(Side::One), 0);
    QTest::keyClick(w.编辑框7, Qt::Key_Tab);
    settle();
    ASSERT_TRUE(w.编辑框4->hasFocus());
    EXPECT_TRUE(w.state().guards.resultBoxJumped);
    EXPECT_EQ(current(Side::One), -1);
    QTest::keyClick(w.编辑框4, Qt::Key_Tab);
    settle();
    EXPECT_FALSE(w.state().guards.resultBoxJumped);
}

}  // namespace
}  // namespace varimonde
