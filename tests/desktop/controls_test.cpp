// SPDX-License-Identifier: GPL-3.0-or-later
// Controls of the main window at the design size under a window manager, with the fonts the
// package depends on: whole texts, list growth, scrolling, the report's last line, and the
// keyboard habits of a desktop.
#include "desktop/desktop_fixture.h"
#include "toolkit/qt_text.h"
#include "windows/har_entry_chooser.h"

#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTimer>

namespace varimonde::desktop {
namespace {

std::string items(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "n" + std::to_string(i) + "=" + std::to_string(i) + "; ";
    return text;
}

TEST_F(DesktopTest, EveryCheckBoxAndLabelShowsItsWholeText) {
    MainWindow& w = start();
    for (QCheckBox* box : w.findChildren<QCheckBox*>()) {
        if (!box->isVisible()) continue;
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect textPlace = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), textPlace.width()) << box->text().toStdString();
    }
    for (QLabel* label : w.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty() || label->parent() == w.状态条1) continue;
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
            << label->text().toStdString();
    }
}

// Every column title of every list whole, with the desktop's fonts: empty at start, then filled.
TEST_F(DesktopTest, EveryListShowsItsWholeColumnTitles) {
    MainWindow& w = start();
    const auto expectWholeTitles = [&w] {
        for (ReportList* list : w.findChildren<ReportList*>()) {
            if (!list->isVisible()) continue;
            const QHeaderView& header = *list->horizontalHeader();
            // The last column of a list ends at the list's edge, which a scroll bar may cover.
            for (int column = 0; column + 1 < list->columnCount(); ++column)
                EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column))
                    << list->objectName().toStdString() << " \""
                    << header.model()->headerData(column, Qt::Horizontal).toString().toStdString() << "\"";
        }
    };
    {
        SCOPED_TRACE("empty");
        expectWholeTitles();
    }
    fillBothSides("a=1; b=2; c=3", "a=1; b=3; d=4");
    {
        SCOPED_TRACE("filled");
        expectWholeTitles();
    }
    keepScreenshot(QStringLiteral("titles"));
}

// A HAR file on the clipboard, imported with Ctrl+Shift+V and its entry taken with Enter: once the
// chooser closes and the box has the focus again, the import's note stays in the status bar.
TEST_F(DesktopTest, AnImportsNoteStaysWhenTheBoxHasTheFocusAgain) {
    MainWindow& w = start();
    QApplication::clipboard()->setText(QStringLiteral(
        R"({"log": {"version": "1.2", "entries": [{"startedDateTime": "2026-01-01T00:00:00Z", "request": )"
        R"({"method": "GET", "url": "https://a.example/", "headers": [{"name": "Cookie", "value": "a=1"}]}, )"
        R"("response": {"status": 200, "headers": []}}]}})"));
    clickAt(screenCentreOf(*w.编辑框1));
    // Enter once the chooser is up, from inside its own event loop.
    bool chosen = false;
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() == nullptr) return;
        answer.stop();
        chosen = true;
        settleFor(300);
        auto* chooser = static_cast<HarEntryChooser*>(QApplication::activeModalWidget());
        doubleClickRow(*chooser->entryList, 0);
    });
    answer.start();
    pressKeys(QStringLiteral("ctrl+shift+v"));
    settleFor(500);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(w.编辑框1->text(), "a=1");
    EXPECT_EQ(QApplication::focusWidget(), w.编辑框1);
    EXPECT_EQ(w.状态条1->text().rfind(gbk(u8"操作提示:已将HAR第1条的请求的Cookies填入1号。"), 0), 0u)
        << toQString(w.状态条1->text()).toStdString();
}

TEST_F(DesktopTest, ASideListWhoseRowsDoNotFitGrowsOnFocus) {
    MainWindow& w = start();
    ReportList& list = *w.超级列表框对比1;
    for (int rows : {8, 10}) {
        SCOPED_TRACE(rows);
        fillBothSides(items(rows), "x=1");
        clickAt(screenCentreOf(*w.编辑框2));
        const int normalHeight = list.height();
        clickRow(list, 0);
        const QRect lastRow = list.visualRect(list.model()->index(rows - 1, 1));
        EXPECT_GT(list.height(), normalHeight);
        EXPECT_LE(lastRow.bottom(), list.viewport()->height());
    }
    // Rows that fit leave the list as it is.
    fillBothSides(items(3), "x=1");
    clickAt(screenCentreOf(*w.编辑框2));
    const int normalHeight = list.height();
    clickRow(list, 0);
    EXPECT_EQ(list.height(), normalHeight);
}

TEST_F(DesktopTest, AClickOnARowScrollsNoSideways) {
    MainWindow& w = start();
    fillBothSides("a=1; " + std::string(120, 'n') + "=2; c=3", "a=1");
    ReportList& list = *w.超级列表框对比1;
    ASSERT_GT(list.horizontalScrollBar()->maximum(), 0);
    clickRow(list, 1);
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(list.horizontalScrollBar()->value(), 0);
}

TEST_F(DesktopTest, TheReportsVerdictLineIsInView) {
    MainWindow& w = start();
    fillBothSides("a=1; b=1", "a=2; b=1");
    clickRow(*w.超级列表框值对比3, 0);
    EditBox& report = *w.分析结果编辑框1;
    ASSERT_GT(report.blockCount(), 5);
    const QRect end = report.cursorRect(QTextCursor(report.document()->lastBlock()));
    EXPECT_GE(end.top(), 0);
    EXPECT_LE(end.bottom(), report.viewport()->height());
    keepScreenshot(QStringLiteral("report"));
}

TEST_F(DesktopTest, ShiftF10AndTheMenuKeyOpenTheListMenuAtTheCurrentRow) {
    MainWindow& w = start();
    fillBothSides(items(5), "x=1");
    ReportList& list = *w.超级列表框对比1;
    clickRow(list, 2);
    for (const char* keys : {"shift+F10", "Menu"}) {
        SCOPED_TRACE(keys);
        pressKeys(QString::fromLatin1(keys));
        ASSERT_TRUE(waitUntil([&] { return w.listMenu->isVisible(); }, 2000));
        const QPoint rowBottomLeft =
            screenPointOf(*list.viewport(), list.visualRect(list.model()->index(2, 0)).bottomLeft());
        EXPECT_LE((clientRect(w.listMenu->winId()).topLeft() - rowBottomLeft).manhattanLength(), 8);
        pressKeys(QStringLiteral("Escape"));
        ASSERT_TRUE(waitUntil([&] { return !w.listMenu->isVisible(); }, 2000));
    }
}

TEST_F(DesktopTest, EnterInASearchBoxPutsNoLineBreakIntoTheKey) {
    MainWindow& w = start();
    fillBothSides("abc=1; abd=2", "abc=1");
    clickAt(screenCentreOf(*w.编辑框3));
    typeText(QStringLiteral("abc"));
    pressKeys(QStringLiteral("Return"));
    EXPECT_EQ(w.编辑框3->text(), "abc");
    EXPECT_NE(w.编辑框4->text().find("abc"), std::string::npos);
    EXPECT_EQ(w.编辑框4->text().find(gbk(u8"[空]")), std::string::npos);
}

// A failed add must not leave the success message of the add before it in the status bar.
TEST_F(DesktopTest, AFailedAddSaysSoInTheStatusBar) {
    MainWindow& w = start();
    fillBothSides("a=1", "a=1");
    ReportList& list = *w.超级列表框对比1;
    auto addThroughTheMenu = [&](const QString& typed) {
        clickRow(list, 0, 3);
        ASSERT_TRUE(waitUntil([&] { return w.listMenu->isVisible(); }, 2000));
        QAction* add = w.listMenuItem(ListMenuItem::Add);
        clickAt(w.listMenu->mapToGlobal(w.listMenu->actionGeometry(add).center()));
        ASSERT_TRUE(waitUntil([&] { return w.valueEditor->isVisible(); }, 2000));
        w.valueEditor->编辑框1->setText("");
        typeText(typed);
        pressKeys(QStringLiteral("Return"));
        settleFor(200);
    };
    addThroughTheMenu(QStringLiteral("b=2"));
    EXPECT_EQ(w.状态条1->text(), gbk(u8"操作提示:新增项目成功！"));
    addThroughTheMenu(QStringLiteral("c=3;=4;d=5"));
    EXPECT_NE(w.状态条1->text(), gbk(u8"操作提示:新增项目成功！"));
    EXPECT_NE(w.状态条1->text().find(gbk(u8"操作提示:")), std::string::npos);
}

}  // namespace
}  // namespace varimonde::desktop
