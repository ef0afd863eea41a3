// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/commands/replace_swap.h"

#include "core/items/parse_items.h"
#include "core/text/gbk_literal.h"
#include "handlers/commands/focus_tags.h"
#include "windows/main_window.h"

namespace varimonde {

namespace {

// Builds the item line for one list row from its name cell and the cell in `valueColumn`, joined
// by `itemForm` under the current profile, so either side's value in the value comparison list can
// be shown as a line.
std::string rowItemForm(MainWindow& window, const ReportList& list, int row, int valueColumn) {
    return itemForm(window.state().profile, list.cellText(row, column::kName), list.cellText(row, valueColumn));
}

// The value comparison row as both sides' items in `编辑框5`, one under the other.
void showValueRowInItemBox(MainWindow& window) {
    const ReportList& values = *window.超级列表框值对比3;
    const int row = values.currentRow();
    // With no current row in the value comparison list, 编辑框5 keeps its text.
    if (row < 0) return;
    // Side 1's line comes first, then two line breaks leave an empty line, and side 2's line is
    // appended below it.
    window.编辑框5->setText(rowItemForm(window, values, row, column::kValue1) + "\r\n\r\n");
    window.编辑框5->appendText(rowItemForm(window, values, row, column::kValue2));
}

// Gives the target side's current item the source side's current value.
void replaceValue(MainWindow& window, Side target) {
    // Example: with target Two the source is One, so the value of side 1's current row is written
    // into side 2's current row.
    const Side source = otherSide(target);
    ReportList& targetList = window.sideList(target);
    const ReportList& sourceList = window.sideList(source);
    const std::string name = targetList.cellText(targetList.currentRow(), column::kName);
    // The row that findRow returns serves only as a yes/no test that the source list holds an item
    // of that name.
    const bool found = sourceList.findRow(name, true) >= 0;
    if (!found || targetList.currentRow() < 0 || sourceList.currentRow() < 0) {
        // The side number in the message is the source's: a replace into side 2 that fails reports
        // the item as missing in side 1.
        const std::u8string_view sourceName = source == Side::One ? u8" 1号中没有[" : u8" 2号中没有[";
        window.状态条1->setText(u8"操作提示:"_gbk + window.state().profile.profileWord + gbk(sourceName) + name +
                                u8"]子项,操作失败！"_gbk);
        return;
    }
    const std::string value = sourceList.cellText(sourceList.currentRow(), column::kValue);
    targetList.setCellText(targetList.currentRow(), column::kValue, value);
    window.状态条1->setText(u8"操作提示:已将"_gbk + messageTag(window.state().focusTag) + u8"中子项["_gbk + name +
                            u8"]的值替换为:"_gbk + value);
    ReportList& values = *window.超级列表框值对比3;
    // The value comparison row is kept in step only while that list has the focus: its column for
    // the target side takes the source side's column, matching the cell copy just made.
    if (values.hasFocus()) {
        const int row = values.currentRow();
        const int targetColumn = target == Side::Two ? column::kValue2 : column::kValue1;
        const int sourceColumn = target == Side::Two ? column::kValue1 : column::kValue2;
        values.setCellText(row, targetColumn, values.cellText(row, sourceColumn));
    }
    // Runs after every successful replace, so 编辑框5 shows the comparison row as it now stands.
    showValueRowInItemBox(window);
}

// Calls the list's row-change handler directly if one is set, without changing the current row.
void runRowChangedHandler(ReportList& list) {
    if (list.currentRowChanged) list.currentRowChanged();
}

}  // namespace

void replaceWithSide1Value(MainWindow& window) {
    replaceValue(window, Side::Two);
}

void replaceWithSide2Value(MainWindow& window) {
    replaceValue(window, Side::One);
}

void swapValues(MainWindow& window) {
    ReportList& side1 = *window.超级列表框对比1;
    ReportList& side2 = *window.超级列表框对比2;
    ReportList& values = *window.超级列表框值对比3;
    const int row1 = side1.currentRow();
    const int row2 = side2.currentRow();
    // Without an item on both sides the exchange has no partner; giving the one item an empty
    // value would lose its own.
    if (row1 < 0 || row2 < 0) {
        window.状态条1->setText(u8"操作提示:1号与2号须各有一个当前子项才能互换值,未作改动！"_gbk);
        return;
    }
    // The value comparison list swaps the two value cells of its own current row, whatever rows
    // the side lists have; with no current row there, it is left alone.
    const int valueRow = values.currentRow();
    if (valueRow >= 0) {
        const std::string first = values.cellText(valueRow, column::kValue1);
        values.setCellText(valueRow, column::kValue1, values.cellText(valueRow, column::kValue2));
        values.setCellText(valueRow, column::kValue2, first);
    }
    // fromSide2 holds only when side 2 alone of the three lists has the focus. The side cells swap
    // when any of the three has it, so with the focus elsewhere only the comparison row changes.
    const bool fromSide2 = !side1.hasFocus() && !values.hasFocus() && side2.hasFocus();
    if (side1.hasFocus() || values.hasFocus() || fromSide2) {
        const std::string value1 = side1.cellText(row1, column::kValue);
        side1.setCellText(row1, column::kValue, side2.cellText(row2, column::kValue));
        side2.setCellText(row2, column::kValue, value1);
        // Side 1's handler runs unless side 2 had the focus, so the report is rebuilt from the
        // list the user was in.
        runRowChangedHandler(fromSide2 ? side2 : side1);
    }
    // The status bar names the item at the active list's current row; with no active list the name
    // is empty.
    const ReportList* active = window.state().activeList;
    const std::string name = active ? active->cellText(active->currentRow(), column::kName) : std::string();
    window.状态条1->setText(u8"操作提示:已将"_gbk + window.state().profile.profileWord + u8"[1号]与[2号]中子项["_gbk +
                            name + u8"]的值相互调换"_gbk);
}

}  // namespace varimonde
