// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/commands/analysis_commands.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/compare/compare_sides.h"
#include "core/items/parse_items.h"
#include "core/text/gbk_literal.h"
#include "handlers/commands/list_sorting.h"
#include "handlers/commands/parse_input_box.h"
#include "handlers/commands/side_rows.h"
#include "handlers/commands/value_report_handlers.h"
#include "toolkit/busy_feedback.h"
#include "toolkit/message_box.h"
#include "windows/main_window.h"

namespace varimonde {

namespace {

// Whether `cell` lies inside `text`.
bool liesIn(std::string_view cell, const std::string& text) {
    const std::less_equal<const char*> notAfter;
    return notAfter(text.data(), cell.data()) && notAfter(cell.data() + cell.size(), text.data() + text.size());
}

// The result rows take the side lists' cells as views where they lie in an input box's text,
// which the result list then keeps alive (a text never changes once handed out), and copies of
// any other cell (one the user edited, or of a text the box no longer holds). Only results of
// at least a quarter of a side's rows view its text: a few rows would keep a whole text alive
// once the box holds another, where their copies cost little.
class ResultRows {
  public:
    explicit ResultRows(int columns, std::size_t rows) : rows_(columns), count_(rows) { rows_.reserveRows(rows); }

    void viewText(const EditBox& box, const ReportList& list) {
        if (count_ * 4 < static_cast<std::size_t>(list.rowCount())) return;
        std::shared_ptr<const std::string> text = box.sharedText();
        texts_.push_back(text.get());
        rows_.keepAlive(std::move(text));
    }

    void append(std::initializer_list<std::string_view> cells) {
        for (std::string_view cell : cells)
            if (!cell.empty() && !inKeptText(cell)) return static_cast<void>(rows_.appendRow(cells));
        rows_.appendRowOfViews(cells);
    }

    RowStore numbered() {
        rows_.numberRows(column::kNumber);
        return std::move(rows_);
    }

  private:
    bool inKeptText(std::string_view cell) const {
        return std::any_of(texts_.begin(), texts_.end(),
                           [cell](const std::string* text) { return liesIn(cell, *text); });
    }

    RowStore rows_;
    std::size_t count_;
    std::vector<const std::string*> texts_;
};

RowStore missingRows(const ReportList& source, const EditBox& box, const std::vector<std::size_t>& rows) {
    const RowStore& items = source.rows();
    ResultRows out(3, rows.size());
    out.viewText(box, source);
    for (std::size_t row : rows) out.append({{}, items.cell(row, column::kName), items.cell(row, column::kValue)});
    return out.numbered();
}

RowStore differenceRows(const MainWindow& window, const std::vector<ValueDifference>& differences) {
    const RowStore& items1 = window.超级列表框对比1->rows();
    const RowStore& items2 = window.超级列表框对比2->rows();
    ResultRows out(4, differences.size());
    out.viewText(*window.编辑框1, *window.超级列表框对比1);
    out.viewText(*window.编辑框2, *window.超级列表框对比2);
    for (const ValueDifference& difference : differences)
        out.append({{},
                    items1.cell(difference.row1, column::kName),
                    items1.cell(difference.row1, column::kValue),
                    items2.cell(difference.row2, column::kValue)});
    return out.numbered();
}

// Whether the comparison may run; shows the refusal when not.
bool readyToCompare(MainWindow& window) {
    if (window.编辑框行分隔6->text() == window.编辑框值分隔7->text()) {
        MessageBox::show(&window, u8"行分隔符 与 值分隔符 相冲突！请修改！"_gbk, "", kWarningOk);
        return false;
    }
    const std::string& word = window.state().profile.profileWord;
    // A text with a hidden tail is longer than any placeholder: no copy of it is read.
    const auto holdsPlaceholder = [&word](const EditBox& box, Side side) {
        return !box.showsPartOnly() && box.text() == placeholderText(word, side);
    };
    if (holdsPlaceholder(*window.编辑框1, Side::One) || holdsPlaceholder(*window.编辑框2, Side::Two)) {
        MessageBox::show(&window, u8"请将需要分析对比的数据分别填入 1号和2号！"_gbk, u8"温馨提示"_gbk, kWarningOk);
        return false;
    }
    return !(window.编辑框1->isEmpty() && window.编辑框2->isEmpty());
}

// The lists of what a side lacks take the item lists' widths; their own name title ("缺少Cookies")
// is longer than the item lists' and keeps its whole width, taken from the value column.
void copyColumnWidths(const ReportList& from, ReportList& to) {
    to.setColumnWidthOf(0, from.columnWidthOf(0));
    const int name = std::max(from.columnWidthOf(1), to.titleWidthOf(1));
    to.setColumnWidthOf(1, name);
    const int value = from.columnWidthOf(2) - (name - from.columnWidthOf(1));
    to.setColumnWidthOf(2, std::max(value, to.titleWidthOf(2)));
}

bool sideListsAreLarge(MainWindow& window) {
    return window.超级列表框对比1->rowCount() + window.超级列表框对比2->rowCount() > kLargeRowCount;
}

// The rows a cancelled comparison still reads, handed over by the lists.
struct ReadRows {
    RowStore side1;
    RowStore side2;
};

// The comparison of the two side lists; nothing when the user cancelled a long one. Large lists
// are compared beside the window, reading the lists' rows in place: while it runs the window
// waits and the rows cannot change; a cancel hands the rows over to the comparison (the lists
// keep equal copies), so that it never reads rows the user goes on to change.
std::optional<ComparisonResult> compareLists(MainWindow& window, ReportList& side1, ReportList& side2) {
    const MatchOptions options = window.matchOptions();
    const SideColumns columns1 = sideColumnsOf(side1);
    const SideColumns columns2 = sideColumnsOf(side2);
    if (!sideListsAreLarge(window)) return compareSides(columns1, columns2, options);
    auto handedOver = std::make_shared<ReadRows>();
    auto result = std::make_shared<ComparisonResult>();
    const bool done = runBesideWindow(
        &window, u8"对比数据"_gbk, u8"正在对比 1号 与 2号 ..."_gbk,
        [columns1, columns2, handedOver, result, options] { *result = compareSides(columns1, columns2, options); });
    if (!done) {
        handedOver->side1 = side1.handOverRows();
        handedOver->side2 = side2.handOverRows();
        return std::nullopt;
    }
    return std::move(*result);
}

void compareSidesCommand(MainWindow& window) {
    if (!readyToCompare(window)) return;
    ReportList& side1 = *window.超级列表框对比1;
    ReportList& side2 = *window.超级列表框对比2;
    ReportList& missing1 = *window.超级列表框结果1;
    ReportList& missing2 = *window.超级列表框结果2;
    ReportList& values = *window.超级列表框值对比3;
    const std::optional<ComparisonResult> compared = compareLists(window, side1, side2);
    if (!compared) {
        window.状态条1->setText(u8"操作提示:已取消对比,结果列表未改变。"_gbk);
        return;
    }
    const ComparisonResult& result = *compared;
    for (ReportList* list : {&values, &missing1, &missing2}) list->removeAllRows();
    missing2.replaceRows(missingRows(side1, *window.编辑框1, result.missingOnSide2));
    values.replaceRows(differenceRows(window, result.differences));
    missing1.replaceRows(missingRows(side2, *window.编辑框2, result.missingOnSide1));
    for (ReportList* list : {&values, &missing1, &missing2})
        list->setColumnTitle(column::kNumber, std::to_string(list->rowCount()));
    copyColumnWidths(side1, missing1);
    copyColumnWidths(side2, missing2);
    window.状态条1->setText(comparisonSummary(result, window.state().profile.profileWord));
}

void decodeSwitchClicked(MainWindow& window) {
    const BusyCursor busy(sideListsAreLarge(window));
    // Every click swaps once, whatever the switch's new state.
    window.超级列表框对比1->swapColumns(column::kValue, column::kOtherForm);
    window.超级列表框对比2->swapColumns(column::kValue, column::kOtherForm);
    compareSidesCommand(window);
    // The item boxes show the current item in the form the lists now show.
    ReportList& side1 = *window.超级列表框对比1;
    ReportList& side2 = *window.超级列表框对比2;
    const bool fromSide2 = window.state().activeList == &side2 && side2.currentRow() >= 0;
    if (fromSide2) {
        showValueReport(window, side2, side1, Side::Two);
    } else if (side1.currentRow() >= 0) {
        showValueReport(window, side1, side2, Side::One);
    }
}

void reloadCommand(MainWindow& window) {
    reparseSides(window);
    for (ReportList* list : {window.超级列表框结果1, window.超级列表框结果2, window.超级列表框值对比3})
        list->removeAllRows();
    window.编辑框5->setText("");
    window.状态条1->setText(u8"操作提示:已重新载入原始数据！:"_gbk);
}

void autoSortSwitchClicked(MainWindow& window) {
    if (!window.选择框7->isChecked()) {
        window.settings().writeSetting(SettingKey::AutoSort, switchValue(false));
        return;
    }
    const BusyCursor busy(sideListsAreLarge(window));
    sortSideList(*window.超级列表框对比1);
    sortSideList(*window.超级列表框对比2);
    window.settings().writeSetting(SettingKey::AutoSort, switchValue(true));
}

}  // namespace

void connectAnalysisCommands(MainWindow& window) {
    window.按钮1->clicked = [&window] { compareSidesCommand(window); };
    window.按钮4->clicked = [&window] { compareSidesCommand(window); };
    window.按钮5->clicked = [&window] { reloadCommand(window); };
    window.选择框8->clicked = [&window] { decodeSwitchClicked(window); };
    window.选择框7->clicked = [&window] { autoSortSwitchClicked(window); };
}

}  // namespace varimonde
