// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing and comparing large inputs run beside the window, under the busy cursor: they give
// the rows the window's own work gives, and a cancel in their progress dialog leaves the lists
// as they were.
#include <QPushButton>

#include "toolkit/busy_feedback.h"
#include "window_fixture.h"

namespace varimonde {
namespace {

class LongWorkTest : public WindowTest {
  protected:
    void TearDown() override { StepProgress::setShowDelay(kNormalDelay); }

    // "<prefix>0=<value>; <prefix>1=<value>; ..."
    static std::string items(int count, const std::string& prefix, const std::string& value) {
        std::string text;
        text.reserve(static_cast<std::size_t>(count) * (prefix.size() + value.size() + 10));
        for (int i = 0; i < count; ++i) text += prefix + std::to_string(i) + "=" + value + "; ";
        return text;
    }
    // No dialog: the work runs to its end.
    static void letWorkFinish() { StepProgress::setShowDelay(kNever); }
    // The dialog at once, and its "取消" clicked as soon as it shows; `cancelled` tells it was.
    static void cancelAtOnce(bool& cancelled) {
        StepProgress::setShowDelay(0);
        whenModalShows([&cancelled](QWidget& modal) {
            auto* cancel = modal.findChild<QPushButton*>();
            cancelled = cancel != nullptr;
            if (cancel != nullptr) QTest::mouseClick(cancel, Qt::LeftButton);
        });
    }
    static std::string cell(const ReportList& list, int row, int column) { return utf8(list.cellText(row, column)); }

    static constexpr int kNormalDelay = 500;
    static constexpr int kNever = 600000;
};

TEST_F(LongWorkTest, ALargePasteIsParsedBesideTheWindowAndACancelKeepsTheList) {
    MainWindow& w = start();
    ReportList& list = *w.超级列表框对比1;
    constexpr int kCount = 800'000;
    const std::string first = items(kCount, "a", "1");
    ASSERT_GT(first.size(), kLargeText);
    letWorkFinish();
    pasteInto(*w.编辑框1, QString::fromLatin1(first));
    ASSERT_EQ(list.rowCount(), kCount);
    EXPECT_EQ(cell(list, 0, 1) + "=" + cell(list, 0, 2), "a0=1");
    EXPECT_EQ(cell(list, kCount - 1, 1), "a" + std::to_string(kCount - 1));
    EXPECT_EQ(utf8(list.columnTitle(0)), std::to_string(kCount));

    // A larger text, whose parse the user cancels: the list keeps the rows of the first.
    bool cancelled = false;
    cancelAtOnce(cancelled);
    pasteInto(*w.编辑框1, QString::fromLatin1(items(3 * kCount, "b", "2")));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(list.rowCount(), kCount);
    EXPECT_EQ(cell(list, 0, 1), "a0");
    EXPECT_EQ(cell(list, kCount - 1, 1) + "=" + cell(list, kCount - 1, 2), "a" + std::to_string(kCount - 1) + "=1");
    EXPECT_EQ(utf8(w.状态条1->text()), "操作提示:已取消分析,列表未改变。");
}

TEST_F(LongWorkTest, ACancelledComparisonOfLargeListsKeepsTheResultsBefore) {
    MainWindow& w = start();
    constexpr int kCount = 600'000;  // 1.2 million rows in all: compared beside the window
    letWorkFinish();
    w.编辑框1->setText(items(kCount, "n", "x"));
    w.编辑框2->setText(items(kCount, "n", "y"));
    QTest::mouseClick(w.按钮1, Qt::LeftButton);
    ASSERT_EQ(w.超级列表框值对比3->rowCount(), kCount);
    EXPECT_EQ(w.超级列表框结果1->rowCount(), 0);
    EXPECT_EQ(cell(*w.超级列表框值对比3, 1, 1) + cell(*w.超级列表框值对比3, 1, 2) + cell(*w.超级列表框值对比3, 1, 3),
              "n1xy");

    // Side 2 now agrees with side 1; the comparison that would say so is cancelled.
    w.编辑框2->setText(items(kCount, "n", "x"));
    ReportList& side2 = *w.超级列表框对比2;
    QTest::mouseClick(side2.viewport(), Qt::LeftButton, {}, side2.visualRect(side2.model()->index(2, 1)).center());
    ASSERT_EQ(side2.currentRow(), 2);
    bool cancelled = false;
    cancelAtOnce(cancelled);
    QTest::mouseClick(w.按钮1, Qt::LeftButton);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(w.超级列表框值对比3->rowCount(), kCount);
    EXPECT_EQ(utf8(w.状态条1->text()), "操作提示:已取消对比,结果列表未改变。");
    // The side lists show and select what they did, and stay the user's to change while the
    // cancelled comparison runs on to its end unseen.
    EXPECT_EQ(side2.currentRow(), 2);
    EXPECT_EQ(cell(side2, 2, 1) + cell(side2, 2, 2), "n2x");
    EXPECT_EQ(side2.rowCount(), kCount);
    QTest::mouseClick(w.编辑框2->viewport(), Qt::LeftButton);
    QTest::keyClick(w.编辑框2, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.编辑框2, Qt::Key_Delete);
    EXPECT_EQ(side2.rowCount(), 0);
}

}  // namespace
}  // namespace varimonde
