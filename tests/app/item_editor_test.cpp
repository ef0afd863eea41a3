// SPDX-License-Identifier: GPL-3.0-or-later
// The item editor and the delete and analyse commands, driven by double clicks, the list menu
// and keys in the editor box.
#include "window_fixture.h"

namespace varimonde {
namespace {

// Each test opens the window with side 1 filled, then drives the value editor through double
// clicks, the list menu, pastes and Enter.
class ItemEditorTest : public WindowTest {
  protected:
    // When a profile check box is given, it is clicked before side 1 gets its text.
    MainWindow& startWith(const std::string& side1, CheckBox* MainWindow::*profile = nullptr) {
        MainWindow& w = start();
        if (profile) clickBox(*(w.*profile));
        w.编辑框1->setText(side1);
        return w;
    }
    void doubleClickRow(ReportList& list, int row) {
        // A row of -1 gives a point below the last row, where no row is hit.
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, rowPoint(list, row));
        settle();
    }
    void choose(ReportList& list, int row, ListMenuItem item) { chooseFromListMenu(list, row, item); }
    EditBox& editorBox() { return *window().valueEditor->编辑框1; }
    // Going through the clipboard and Ctrl+V brings the whole text into the box in one paste, line
    // breaks and non-ASCII characters included.
    void type(const QString& text) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(&editorBox(), Qt::Key_V, Qt::ControlModifier);
    }
    void enter() {
        // settle() lets the editor close and the lists refresh before the checks that follow.
        QTest::keyClick(&editorBox(), Qt::Key_Return);
        settle();
    }
    std::string status() { return utf8(window().状态条1->text()); }
    std::vector<std::string> side1Rows() { return rowsOf(*window().超级列表框对比1); }
};

TEST_F(ItemEditorTest, ADoubleClickModifiesTheValueAndItsOtherForm) {
    struct Case {
        const char* what;
        bool decode;
        const char* typed;
        std::string row;
    };
    // Each row reads as number|name|value|other form; for example "x%41" with decoding off keeps
    // "x%41" and shows "xA" as its other form.
    const Case cases[] = {
        {"percent-encoded, decode off", false, "x%41", "1|a|x%41|xA"},
        {"plain, decode off", false, "plain", "1|a|plain|plain"},
        {"decode on: the typed text is the decoded form", true, "a b", "1|a|a b|a%20b"},
        {"the empty value", false, "", "1|a||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindow& w = startWith("a=1;b=2");
        if (c.decode) clickBox(*w.选择框8);
        doubleClickRow(*w.超级列表框对比1, 0);
        ASSERT_TRUE(w.valueEditor->isVisible());
        EXPECT_EQ(utf8(editorBox().text()), "1");
        EXPECT_EQ(utf8(w.valueEditor->透明标签1->caption()),
                  "修改Cookies:[a]的值;    快捷键:Enter(回车键)确定修改 - Esc(返回)");
        // Clearing the old value "1" first leaves only the typed text in the box.
        editorBox().selectAll();
        QTest::keyClick(&editorBox(), Qt::Key_Delete);
        type(QString::fromUtf8(c.typed));
        enter();
        EXPECT_FALSE(w.valueEditor->isVisible());
        EXPECT_EQ(side1Rows().front(), c.row);
        EXPECT_EQ(status(), std::string("操作提示:已修改Cookies[1号]中的子项[a]的值为:") + c.typed);
        EXPECT_EQ(utf8(editorBox().text()), "");
        EXPECT_EQ(utf8(w.编辑框1->text()), "a=1;b=2");  // the input box keeps its text
        // Clearing after each case makes the next start() begin without the decode switch that
        // this case may have stored.
        clearSettings();
    }
}

TEST_F(ItemEditorTest, EscOrTheMainWindowDropsAModification) {
    MainWindow& w = startWith("a=1;b=2");
    // Row 1 is the item b, whose value 2 has to stay unchanged after each way of leaving the
    // editor.
    doubleClickRow(*w.超级列表框对比1, 1);
    type("zzz");
    QTest::keyClick(&editorBox(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(w.valueEditor->isVisible());
    EXPECT_EQ(side1Rows()[1], "2|b|2|2");

    doubleClickRow(*w.超级列表框对比1, 1);
    type("yyy");
    // The user clicks the main window: it becomes the active window.
    QTest::mouseClick(w.编辑框6->viewport(), Qt::LeftButton);
    // The click alone does not make the main window active here; activateWindow() does, and that
    // is what the editor reacts to.
    w.activateWindow();
    settle();
    EXPECT_FALSE(w.valueEditor->isVisible());
    EXPECT_EQ(utf8(editorBox().text()), "");
    EXPECT_EQ(side1Rows()[1], "2|b|2|2");

    // A double click below the rows, with no current row, opens nothing.
    w.编辑框1->setText("a=1;b=2");
    // With no row hit there is no current item, so the double click has nothing to edit.
    doubleClickRow(*w.超级列表框对比1, -1);
    EXPECT_FALSE(w.valueEditor->isVisible());
}

TEST_F(ItemEditorTest, AddingItemsAsksBeforeReplacingANameThatExists) {
    struct Case {
        const char* what;
        MessageAnswer answer;
        std::vector<std::string> rows;
    };
    // Yes puts the new value in place of the first a and keeps its number; No adds a as a new row,
    // and every later row moves down one number.
    const Case cases[] = {
        {"yes replaces the first a", MessageAnswer::Yes, {"1|a|9|9", "2|b|2|2", "3|a|3|3", "4|d|%41|A"}},
        {"no adds a again", MessageAnswer::No, {"1|a|1|1", "2|b|2|2", "3|a|3|3", "4|a|9|9", "5|d|%41|A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindow& w = startWith("a=1;b=2;a=3");
        choose(*w.超级列表框对比1, 0, ListMenuItem::Add);
        ASSERT_TRUE(w.valueEditor->isVisible());
        EXPECT_EQ(utf8(w.valueEditor->透明标签1->caption()), "请输入新增Cookies数据,按Enter回车键确认！(可批量)");
        // The answer is queued before Enter, because the replace question shows while Enter is
        // being handled.
        MessageBox::queueAnswer(c.answer);
        // The line break and space between the two items do not reach the name: the new row is
        // named d.
        type("a=9;\r\n d=%41");
        enter();
        EXPECT_FALSE(w.valueEditor->isVisible());
        EXPECT_FALSE(w.state().addMode);
        EXPECT_EQ(shownTexts(), (std::vector<std::string>{"当前列表已存在[a],是否替换？"}));
        EXPECT_EQ(side1Rows(), c.rows);
        // After the add, the last item added (d) is the current row.
        EXPECT_EQ(utf8(w.超级列表框对比1->cellText(w.超级列表框对比1->currentRow(), 1)), "d");
        EXPECT_EQ(status(), "操作提示:新增项目成功！");
        EXPECT_EQ(utf8(w.分析结果编辑框1->text()), "空");
        MessageBox::shown().clear();
        clearSettings();
    }
}

TEST_F(ItemEditorTest, AddingReportsSkippedPiecesAndRefusesAnEntryWithoutSeparators) {
    MainWindow& w = startWith("a=1");
    choose(*w.超级列表框对比1, 0, ListMenuItem::Add);
    // Only b=2 is added; each of the other three pieces is counted once, under one of the three
    // error headings.
    type("b=2;c;=3;d");
    enter();
    EXPECT_EQ(side1Rows(), (std::vector<std::string>{"1|a|1|1", "2|b|2|2"}));
    EXPECT_EQ(utf8(w.分析结果编辑框1->text()),
              "Cookies1号尾部数据不全,已过滤!\r\n请检查完整性! [错误数:1]\r\n\r\n"
              "错误的Cookies文本!\r\n请检查多余＝号! [错误数:1]\r\n\r\n"
              "错误的Cookies文本!\r\nCookies或值为空 [错误数:1]\r\n\r\n");

    choose(*w.超级列表框对比1, 0, ListMenuItem::Add);
    editorBox().selectAll();
    type("nothing");
    enter();
    EXPECT_EQ(status(), "操作提示:添加失败,数据不完整！nothing");
    EXPECT_EQ(w.超级列表框对比1->rowCount(), 2);

    // Enter on nothing but a line break closes the editor and adds nothing.
    choose(*w.超级列表框对比1, 0, ListMenuItem::Add);
    // The text is set directly rather than pasted, so the box holds exactly a line break.
    editorBox().setText("\r\n");
    enter();
    EXPECT_FALSE(w.valueEditor->isVisible());
    EXPECT_EQ(w.超级列表框对比1->rowCount(), 2);
}

// Under Http协议 each typed line is one header.
TEST_F(ItemEditorTest, AddingHeaderLinesUnderHttp) {
    // The profile box is passed as a member pointer, so side 1's text is read as header lines.
    MainWindow& w = startWith("Host:a", &MainWindow::选择框4);
    choose(*w.超级列表框对比1, 0, ListMenuItem::Add);
    type("Accept:x\r\nX-Id:7");
    enter();
    EXPECT_EQ(side1Rows(), (std::vector<std::string>{"1|Host|a|a", "2|Accept|x|x", "3|X-Id|7|7"}));
}

TEST_F(ItemEditorTest, DeleteRemovesTheCurrentItemAndRenumbers) {
    MainWindow& w = startWith("a=1;b=2;c=3");
    ReportList& list = *w.超级列表框对比1;
    // The Delete key on the last row: the new last row becomes current and is reported.
    clickRow(list, 2);
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(side1Rows(), (std::vector<std::string>{"1|a|1|1", "2|b|2|2"}));
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(status(), "操作提示:已删除Http协议[1号]中的子项[c]");
    EXPECT_EQ(utf8(w.编辑框5->text()), "b=2");
    // On the first row: the row after it takes its place.
    QTest::keyClick(&list, Qt::Key_Home);
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(side1Rows(), (std::vector<std::string>{"1|b|2|2"}));
    EXPECT_EQ(list.currentRow(), 0);
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(list.rowCount(), 0);
    // Deleting the only row leaves an empty list with no current row.
    EXPECT_EQ(list.currentRow(), -1);

    // The menu's delete with no current row deletes nothing and says so.
    w.编辑框1->setText("a=1;b=2");
    choose(list, -1, ListMenuItem::Delete);
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(status(), "操作提示:没有选中的子项,未作删除！");
    choose(list, 1, ListMenuItem::Delete);
    EXPECT_EQ(side1Rows(), (std::vector<std::string>{"1|a|1|1"}));
}

// The menu's modify below the rows opens the editor on no item; committing it changes nothing.
TEST_F(ItemEditorTest, AModificationWithoutACurrentItemChangesNothing) {
    MainWindow& w = startWith("a=1");
    choose(*w.超级列表框对比1, -1, ListMenuItem::Modify);
    ASSERT_TRUE(w.valueEditor->isVisible());
    // With no current item, the caption's name between the brackets stays empty.
    EXPECT_EQ(utf8(w.valueEditor->透明标签1->caption()),
              "修改Cookies:[]的值;    快捷键:Enter(回车键)确定修改 - Esc(返回)");
    type("x");
    enter();
    EXPECT_EQ(side1Rows(), (std::vector<std::string>{"1|a|1|1"}));
    EXPECT_EQ(status(), "操作提示:没有选中的子项,未作修改！");
    EXPECT_FALSE(w.valueEditor->isVisible());
}

TEST_F(ItemEditorTest, AnalysingACookieHeaderAsCookies) {
    MainWindow& w = startWith("Host:a\r\nCookie: sid=1; uid=2", &MainWindow::选择框4);
    w.编辑框2->setText("Host:b");
    // Row 1 is the Cookie header; analysing it checks box 3, replaces side 1 with its pairs joined
    // by ";" without spaces, and leaves side 2 as it was.
    choose(*w.超级列表框对比1, 1, ListMenuItem::AnalyseItem);
    EXPECT_TRUE(w.选择框3->isChecked());
    EXPECT_EQ(utf8(w.编辑框1->text()), "sid=1;uid=2");
    EXPECT_EQ(side1Rows(), (std::vector<std::string>{"1|sid|1|1", "2|uid|2|2"}));
    EXPECT_EQ(utf8(w.编辑框2->text()), "Host:b");
}

}  // namespace
}  // namespace varimonde
