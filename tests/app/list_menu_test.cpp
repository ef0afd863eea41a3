// SPDX-License-Identifier: GPL-3.0-or-later
// The list menu, its copy, replace and swap commands, driven by right clicks on the lists and
// chosen through the menu's items.
#include <QClipboard>

#include "window_fixture.h"

namespace varimonde {
namespace {

using Items = std::vector<int>;

class ListMenuTest : public WindowTest {
  protected:
    MainWindow& startWith(const std::string& side1, const std::string& side2,
                          CheckBox* MainWindow::*profile = nullptr) {
        MainWindow& w = start();
        if (profile) clickBox(*(w.*profile));
        w.编辑框1->setText(side1);
        w.编辑框2->setText(side2);
        clickButton(*w.按钮1);
        return w;
    }

    // A right click on a row (or, with -1, below the rows): the items the menu showed.
    Items rightClick(ReportList& list, int row) {
        menuWasOpen_ = rightClickList(list, row);
        Items shown;
        for (int item = 1; item <= kListMenuItemCount; ++item)
            if (window().listMenuItem(static_cast<ListMenuItem>(item))->isVisible()) shown.push_back(item);
        return shown;
    }
    std::string title(ListMenuItem item) { return utf8(PopupMenu::caption(window().listMenuItem(item))); }
    void run(ReportList& list, int row, ListMenuItem item) { chooseFromListMenu(list, row, item); }

    std::string clipboard() { return QApplication::clipboard()->text().toStdString(); }
    std::string status() { return utf8(window().状态条1->text()); }
    std::string cell(ReportList& list, int row, int column) { return utf8(list.cellText(row, column)); }

    bool menuWasOpen_ = false;
};

TEST_F(ListMenuTest, EachListShowsItsItems) {
    MainWindow& w = startWith("a=1;b=2", "a=3;c=4");
    const Items sideItems1 = {5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17};
    const Items sideItems2 = {5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17};
    EXPECT_EQ(rightClick(*w.超级列表框对比1, 1), sideItems1);
    EXPECT_EQ(w.超级列表框对比1->currentRow(), 1);  // the right click made its row current first
    EXPECT_EQ(w.state().activeList, w.超级列表框对比1);
    EXPECT_EQ(rightClick(*w.超级列表框对比2, 0), sideItems2);
    EXPECT_EQ(rightClick(*w.超级列表框结果1, 0), (Items{5, 6, 7, 8, 9}));
    EXPECT_EQ(w.state().activeList, w.超级列表框结果1);
    EXPECT_EQ(rightClick(*w.超级列表框结果2, 0), (Items{5, 6, 7, 8, 9}));
    EXPECT_TRUE(menuWasOpen_);

    EXPECT_EQ(rightClick(*w.超级列表框值对比3, 0), (Items{3, 4, 8, 10, 11, 12, 13}));
    EXPECT_EQ(title(ListMenuItem::CopySide1), "复制 数据 1号[a]");
    EXPECT_EQ(title(ListMenuItem::CopySide2), "复制 数据 2号[a]");
    EXPECT_EQ(title(ListMenuItem::ReplaceWithSide1), "替换 1号[a]值 到 2号值");
    EXPECT_EQ(title(ListMenuItem::ReplaceWithSide2), "替换 2号[a]值 到 1号值");
    EXPECT_EQ(title(ListMenuItem::SwapValues), "互换 值 1号-2号");
    // The titles stay: the side-1 menu now shows them.
    rightClick(*w.超级列表框对比1, 0);
    EXPECT_EQ(title(ListMenuItem::ReplaceWithSide2), "替换 2号[a]值 到 1号值");
    EXPECT_EQ(title(ListMenuItem::SwapValues), "互换 值 1号-2号");

    // A right click below the value comparison list's rows leaves it without a current row: nothing opens.
    ASSERT_EQ(w.超级列表框值对比3->currentRow(), 0);
    rightClick(*w.超级列表框值对比3, -1);
    EXPECT_EQ(w.超级列表框值对比3->currentRow(), -1);
    EXPECT_FALSE(menuWasOpen_);
    EXPECT_EQ(w.state().activeList, w.超级列表框值对比3);
}

TEST_F(ListMenuTest, AnEmptySideListAndCookieNamesUnderHttp) {
    MainWindow& w = startWith("Host:a\r\nSet-Cookie:x\r\ncookie:y", "", &MainWindow::选择框4);
    EXPECT_EQ(rightClick(*w.超级列表框对比2, -1), (Items{5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17}));
    EXPECT_TRUE(menuWasOpen_);
    EXPECT_EQ(rightClick(*w.超级列表框对比1, 0), (Items{5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17}));
    const Items withAnalyse = {1, 2, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17};
    EXPECT_EQ(rightClick(*w.超级列表框对比1, 1), withAnalyse);
    EXPECT_EQ(rightClick(*w.超级列表框对比1, 2), withAnalyse);
}

TEST(PopupMenuTest, AMenuWithoutAnItemToChooseDoesNotOpen) {
    PopupMenu menu;
    QAction* item = menu.addItem("a");
    menu.addItem("-");
    item->setVisible(false);
    EXPECT_FALSE(menu.popUpAtCursor());
    EXPECT_FALSE(menu.isVisible());
    item->setVisible(true);
    EXPECT_TRUE(menu.popUpAtCursor());
    menu.hide();
}

TEST_F(ListMenuTest, CopyCommandsFillTheClipboardAndSaySo) {
    struct Case {
        const char* what;
        CheckBox* MainWindow::*profile;
        bool decode;
        const char* side1;
        int item;
        std::string clipboard;
        std::string status;
    };
    const Case cases[] = {
        {"all, cookies", &MainWindow::选择框3, false, "a=1;b=2", 5, "a=1;b=2;",
         "操作提示:已复制 原始编码 Cookies[1号]全部数据"},
        {"all, query", &MainWindow::选择框6, false, "a=1&b=2", 5, "a=1&b=2",
         "操作提示:已复制 原始编码 Qurey参数[1号]全部数据"},
        {"all, http", &MainWindow::选择框4, false, "a:1\r\nb:2", 5, "a:1\r\nb:2\r\n",
         "操作提示:已复制 原始编码 Http协议[1号]全部数据"},
        {"all, decoded", &MainWindow::选择框6, true, "a=%41&b=2", 5, "a=A&b=2",
         "操作提示:已复制 URL解码后 Qurey参数[1号]全部数据"},
        {"row, cookies", &MainWindow::选择框3, false, "a=1;b=2", 6, "b=2;", "操作提示:已复制当前行[Cookies=值]数据"},
        {"row, query", &MainWindow::选择框6, false, "a=1&b=2", 6, "b=2", "操作提示:已复制当前行[Qurey参数=值]数据"},
        {"row, http", &MainWindow::选择框4, false, "a:1\r\nb:2", 6, "b:2\r\n",
         "操作提示:已复制当前行[Http协议=值]数据"},
        {"name", &MainWindow::选择框3, false, "a=1;b=2", 8, "b", "操作提示:已复制当前项Cookies[名]"},
        {"value", &MainWindow::选择框3, false, "a=1;b=x%41", 9, "x%41", "操作提示:已复制当前项Cookies[值]"},
        {"value, decoded", &MainWindow::选择框3, true, "a=1;b=x%41", 9, "xA", "操作提示:已复制当前项Cookies[值]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindow& w = start();
        clickBox(*(w.*c.profile));
        if (c.decode) clickBox(*w.选择框8);
        w.编辑框1->setText(c.side1);
        run(*w.超级列表框对比1, 1, static_cast<ListMenuItem>(c.item));
        EXPECT_EQ(clipboard(), c.clipboard);
        EXPECT_EQ(status(), c.status);
        clearSettings();
    }
}

TEST_F(ListMenuTest, CopyingFromTheValueAndResultListsAndAnEmptyArea) {
    struct Case {
        const char* what;
        ReportList* MainWindow::*list;
        int row;  // -1: below the rows, where no row is current
        int item;
        std::string clipboard;
        std::string status;
    };
    const Case cases[] = {
        {"side 1 of a value row", &MainWindow::超级列表框值对比3, 0, 3, "a=1;",
         "操作提示:已复制 原始编码 当前数据 1号"},
        {"side 2 of a value row", &MainWindow::超级列表框值对比3, 0, 4, "a=3;",
         "操作提示:已复制 原始编码 当前数据 2号"},
        {"the name of a value row", &MainWindow::超级列表框值对比3, 0, 8, "a", "操作提示:已复制当前项Cookies[名]"},
        // A result list: its rows, and the status names the side that lacks them.
        {"result list 1", &MainWindow::超级列表框结果1, 0, 5, "c=4;", "操作提示:已复制 原始编码 Cookies[1号]缺少数据"},
        {"result list 2", &MainWindow::超级列表框结果2, 0, 5, "b=2;", "操作提示:已复制 原始编码 Cookies[2号]缺少数据"},
        {"a row copy below the rows: the separators alone", &MainWindow::超级列表框对比1, -1, 6, "=;",
         "操作提示:已复制当前行[Cookies=值]数据"},
    };
    MainWindow& w = startWith("a=1;b=2", "a=3;c=4");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run(*(w.*c.list), c.row, static_cast<ListMenuItem>(c.item));
        EXPECT_EQ(clipboard(), c.clipboard);
        EXPECT_EQ(status(), c.status);
    }
}

TEST_F(ListMenuTest, MergeCopiesASideWithWhatItLacks) {
    MainWindow& w = startWith("a=1;b=2", "a=3;c=4");
    run(*w.超级列表框对比1, 0, ListMenuItem::CopyMergedMissing);
    EXPECT_EQ(clipboard(), "a=1;b=2;c=4;");
    EXPECT_EQ(status(), "操作提示:已将Http协议[1号]缺少Cookies值补全,并复制！");
    run(*w.超级列表框结果2, 0, ListMenuItem::CopyMergedMissing);
    EXPECT_EQ(clipboard(), "a=3;c=4;b=2;");
    EXPECT_EQ(status(), "操作提示:已将Http协议[2号]缺少缺少Cookies值补全,并复制！");

    // A side that lacks nothing copies itself.
    w.编辑框2->setText("a=3");
    clickButton(*w.按钮1);
    run(*w.超级列表框对比1, 0, ListMenuItem::CopyMergedMissing);
    EXPECT_EQ(clipboard(), "a=1;b=2;");
    EXPECT_EQ(status(), "操作提示:Cookies[1号]相对[2号]没有需要补全的Cookies项,已复制Cokies[1号]全部项!");
    w.编辑框1->setText("a=1");
    w.编辑框2->setText("a=3;d=5");
    clickButton(*w.按钮1);
    run(*w.超级列表框对比2, 0, ListMenuItem::CopyMergedMissing);
    EXPECT_EQ(clipboard(), "a=3;d=5;");
    EXPECT_EQ(status(), "操作提示:Cookies[2号]相对[1号]没有需要补全的Cookies项,已复制Cookies[2号]全部项!");
}

TEST_F(ListMenuTest, ReplaceGivesOneSideTheOtherSidesValue) {
    MainWindow& w = startWith("a=1;b=2", "a=3;c=4");
    // From side 2's list: side 2's "a" gets side 1's value.
    run(*w.超级列表框对比2, 0, ListMenuItem::ReplaceWithSide1);
    EXPECT_EQ(cell(*w.超级列表框对比2, 0, 2), "1");
    EXPECT_EQ(status(), "操作提示:已将Http协议[2号]中子项[a]的值替换为:1");
    EXPECT_EQ(utf8(w.编辑框2->text()), "a=3;c=4");  // the input boxes keep their texts
    // Side 1 has no "c": nothing changes.
    run(*w.超级列表框对比2, 1, ListMenuItem::ReplaceWithSide1);
    EXPECT_EQ(cell(*w.超级列表框对比2, 1, 2), "4");
    EXPECT_EQ(status(), "操作提示:Cookies 1号中没有[c]子项,操作失败！");

    // From the value comparison list: the row shows the same value twice and stays.
    w.编辑框2->setText("a=3;c=4");
    clickButton(*w.按钮1);
    run(*w.超级列表框值对比3, 0, ListMenuItem::ReplaceWithSide1);
    EXPECT_EQ(cell(*w.超级列表框对比2, 0, 2), "1");
    EXPECT_EQ(rowsOf(*w.超级列表框值对比3), (std::vector<std::string>{"1|a|1|1"}));
    EXPECT_EQ(utf8(w.编辑框5->text()), "a=1;\r\n\r\na=1;");
    run(*w.超级列表框值对比3, 0, ListMenuItem::ReplaceWithSide2);
    EXPECT_EQ(cell(*w.超级列表框对比1, 0, 2), "1");
}

// A replace whose source side has no current item would write an empty value: it fails instead.
// The user chooses the name in the value comparison list, pastes side 1 again (its list then has
// no current row, side 2 keeps its own), and replaces from the value comparison list's menu.
TEST_F(ListMenuTest, AReplaceWithoutASourceItemChangesNothing) {
    MainWindow& w = startWith("a=1", "a=3");
    clickRow(*w.超级列表框值对比3, 0);
    pasteInto(*w.编辑框1, QStringLiteral("a=1"));
    ASSERT_EQ(w.超级列表框对比1->currentRow(), -1);
    ASSERT_EQ(w.超级列表框对比2->currentRow(), 0);
    run(*w.超级列表框值对比3, 0, ListMenuItem::ReplaceWithSide1);
    EXPECT_EQ(cell(*w.超级列表框对比2, 0, 2), "3");
    EXPECT_EQ(status(), "操作提示:Cookies 1号中没有[a]子项,操作失败！");
}

TEST_F(ListMenuTest, SwapTwiceRestoresAndAMissingPartnerChangesNothing) {
    MainWindow& w = startWith("a=1;b=2", "a=3;c=4");
    clickRow(*w.超级列表框值对比3, 0);
    run(*w.超级列表框对比1, 0, ListMenuItem::SwapValues);
    EXPECT_EQ(cell(*w.超级列表框对比1, 0, 2), "3");
    EXPECT_EQ(cell(*w.超级列表框对比2, 0, 2), "1");
    EXPECT_EQ(rowsOf(*w.超级列表框值对比3), (std::vector<std::string>{"1|a|3|1"}));
    EXPECT_EQ(status(), "操作提示:已将Cookies[1号]与[2号]中子项[a]的值相互调换");
    // The side list's row handler reports the swapped values.
    EXPECT_EQ(utf8(w.编辑框5->text()), "a=3;");
    // The value list's menu opens for the row the list last reported; its row is chosen again first.
    clickRow(*w.超级列表框值对比3, 0);
    run(*w.超级列表框值对比3, 0, ListMenuItem::SwapValues);
    EXPECT_EQ(cell(*w.超级列表框对比1, 0, 2), "1");
    EXPECT_EQ(cell(*w.超级列表框对比2, 0, 2), "3");
    EXPECT_EQ(rowsOf(*w.超级列表框值对比3), (std::vector<std::string>{"1|a|1|3"}));

    // "b" has no partner on side 2: nothing changes, and the status bar says so.
    run(*w.超级列表框对比1, 1, ListMenuItem::SwapValues);
    EXPECT_EQ(w.超级列表框对比2->currentRow(), -1);
    EXPECT_EQ(cell(*w.超级列表框对比1, 1, 2), "2");
    EXPECT_EQ(rowsOf(*w.超级列表框对比2), (std::vector<std::string>{"1|a|3|3", "2|c|4|4"}));
    EXPECT_EQ(status(), "操作提示:1号与2号须各有一个当前子项才能互换值,未作改动！");
}

}  // namespace
}  // namespace varimonde
