// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/commands/analysis_commands.h"

#include <memory>
#include <optional>

#include "core/compare/compare_sides.h"
#include "core/items/parse_items.h"
#include "core/text/gbk_literal.h"
#include "handlers/commands/list_sorting.h"
#include "handlers/commands/parse_input_box.h"
#include "handlers/commands/side_rows.h"
#include "toolkit/busy_feedback.h"
#include "toolkit/message_box.h"
#include "windows/main_window.h"

namespace varimonde {

namespace {

RowStore missingRows(const ReportList& source, const std::vector<std::size_t>& rows) {
    const RowStore& items = source.rows();
    RowStore out(3);
    out.reserveRows(rows.size());
    for (std::size_t row : rows) out.appendRow({{}, items.cell(row, column::kName), items.cell(row, column::kValue)});
    out.numberRows(column::kNumber);
    return out;
}

RowStore differenceRows(const ReportList& side1, const ReportList& side2,
                        const std::vector<ValueDifference>& differences) {
    const RowStore& items1 = side1.rows();
    const RowStore& items2 = side2.rows();
    RowStore out(4);
    out.reserveRows(differences.size());
    for (const ValueDifference& difference : differences)
        out.appendRow({{},
                       items1.cell(difference.row1, column::kName),
                       items1.cell(difference.row1, column::kValue),
                       items2.cell(difference.row2, column::kValue)});
    out.numberRows(column::kNumber);
    return out;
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

void copyColumnWidths(const ReportList& from, ReportList& to) {
    for (int column = 0; column < 3; ++column) to.setColumnWidthOf(column, from.columnWidthOf(column));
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
    if (!sideListsAreLarge(window)) return compareSides(sideRowsOf(side1), sideRowsOf(side2), options);
    auto views = std::make_shared<std::pair<SideRows, SideRows>>(sideRowsOf(side1), sideRowsOf(side2));
    auto handedOver = std::make_shared<ReadRows>();
    auto result = std::make_shared<ComparisonResult>();
    const bool done = runBesideWindow(
        &window, u8"对比数据"_gbk, u8"正在对比 1号 与 2号 ..."_gbk,
        [views, handedOver, result, options] { *result = compareSides(views->first, views->second, options); });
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
    missing2.replaceRows(missingRows(side1, result.missingOnSide2));
    values.replaceRows(differenceRows(side1, side2, result.differences));
    missing1.replaceRows(missingRows(side2, result.missingOnSide1));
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
    renumberRows(*window.超级列表框对比1);
    renumberRows(*window.超级列表框对比2);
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
