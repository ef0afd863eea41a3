// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/commands/value_report_handlers.h"

#include "core/items/parse_items.h"
#include "core/report/value_report.h"
#include "core/text/gbk_literal.h"
#include "handlers/commands/focus_tags.h"
#include "handlers/commands/side_rows.h"
#include "handlers/commands/value_marks.h"
#include "handlers/window_behaviour/focus_expansion.h"
#include "windows/main_window.h"

namespace varimonde {

namespace {

// Under the query profile item lines lose a trailing "&".
bool trimsAmpersand(MainWindow& window) {
    // True under the profile whose row separator is "&", or whenever 选择框6 is checked, whatever the
    // profile.
    return window.state().profile.rowSeparator == "&" || window.选择框6->isChecked();
}

void trimItemBoxes(MainWindow& window) {
    // Both item boxes are trimmed, not only the one just written.
    for (EditBox* box : {window.编辑框5, window.编辑框6}) box->setText(trimTrailingAmpersand(box->text()));
}

void sideRowChanged(MainWindow& window, Side side) {
    ReportList& list = window.sideList(side);
    // Pending events run first, so a focus change still in the queue has set focusTag before it is
    // tested below.
    runPendingEvents();
    if (list.hasFocus() && list.rowCount() > 0) {
        const std::string& otherTag = sideListTag(otherSide(side));
        // If the other side list or the value list took the focus last, that list started the
        // report and set this row; reporting from here would run it again with the sides swapped.
        if (window.state().focusTag == otherTag || window.state().focusTag == valueListTag()) return;
        showValueReport(window, list, window.sideList(otherSide(side)), side);
        runPendingEvents();
    }
    // The current row is scrolled into view in every case, also when no report ran.
    list.scrollToRow(list.currentRow());
}

void sideListGotFocus(MainWindow& window, Side side) {
    ReportList& list = window.sideList(side);
    runPendingEvents();
    growItemList(window, side);
    // focusTag and activeList are set before the report. The other side's row-change handler, run
    // while its counterpart row is selected, then finds this list's tag and returns.
    window.state().focusTag = sideListTag(side);
    window.state().activeList = &list;
    if (list.hasFocus() && list.rowCount() > 0) showValueReport(window, list, window.sideList(otherSide(side)), side);
    runPendingEvents();
}

void selectByName(ReportList& list, const std::string& name) {
    // Clearing first leaves the list with no current row when the name is not found.
    list.setCurrentRow(-1);
    const int row = list.findRow(name, true);
    if (row >= 0) list.setCurrentRow(row);
}

void valueListRowChosen(MainWindow& window) {
    ReportList& values = *window.超级列表框值对比3;
    const int current = values.currentRow();
    if (current < 0) return;
    // Tagging the value list before the side lists' rows change makes their row-change handlers
    // return without reporting.
    window.state().focusTag = valueListTag();
    runPendingEvents();
    const std::string name = values.cellText(current, column::kName);
    selectByName(*window.超级列表框对比1, name);
    selectByName(*window.超级列表框对比2, name);
    // Always reported from side 1, and side 2's row is found again by the counterpart lookup
    // inside showValueReport.
    showValueReport(window, *window.超级列表框对比1, *window.超级列表框对比2, Side::One);
    runPendingEvents();
}

void resultRowClicked(MainWindow& window, Side side) {
    ReportList& list = window.missingList(side);
    const int current = list.currentRow();
    if (current < 0) return;
    window.状态条1->clearNote();
    // The missing-list row is written as an item line into the item box of the same side.
    window.itemBox(side).setText(itemForm(window.state().profile, list.cellText(current, column::kName),
                                          list.cellText(current, column::kValue)));
    if (trimsAmpersand(window)) trimItemBoxes(window);
}

// Taking the focus acts as a click on the list's current row.
void resultListGotFocus(MainWindow& window, Side side) {
    ReportList& list = window.missingList(side);
    window.state().activeList = &list;
    window.state().focusTag = missingListTag(side);
    resultRowClicked(window, side);
}

}  // namespace

void showValueReport(MainWindow& window, ReportList& source, ReportList& other, Side sourceSide) {
    // A note on an earlier step is not about this row.
    window.状态条1->clearNote();
    // The other list loses its current row first and gets one back only when a counterpart is
    // found.
    other.setCurrentRow(-1);
    const int row = source.currentRow();
    if (row < 0) return;
    const std::string name = source.cellText(row, column::kName);
    const std::string value = source.cellText(row, column::kValue);
    // Looks up `name` among the other list's names under the window's match options; a negative
    // result means there is no counterpart.
    const long counterpart = findCounterpart(sideColumnsOf(other).names, name, window.matchOptions());
    std::string otherName;
    std::string otherValue;
    std::optional<ReportedItem> found;
    if (counterpart >= 0) {
        const int otherRow = static_cast<int>(counterpart);
        other.setCurrentRow(otherRow);
        other.scrollToRow(otherRow);
        // The counterpart's row-change handler runs here (see runPendingEvents).
        runPendingEvents();
        otherName = other.cellText(otherRow, column::kName);
        otherValue = other.cellText(otherRow, column::kValue);
        found = ReportedItem{otherName, otherValue};
    }
    const ReportedItem item{name, value};
    // With no counterpart `found` stays empty, and valueReportOf builds the box texts and the
    // report from the source item alone.
    const ValueReport shown = valueReportOf(window.state().profile, trimsAmpersand(window), sourceSide, item, found);
    window.编辑框5->setText(shown.itemBox1);
    window.编辑框6->setText(shown.itemBox2);
    if (found) {
        // Marks always take side 1's item first: when the report starts from side 2, the
        // counterpart is side 1's item.
        const ReportedItem& first = sourceSide == Side::One ? item : *found;
        const ReportedItem& second = sourceSide == Side::One ? *found : item;
        markValueBoxes(window, first.name, first.value, second.name, second.value);
    }
    window.分析结果编辑框1->setText(shown.report);
    // The box is shorter than a pair's report: the verdict is scrolled into view, the lengths
    // above it a scroll away.
    if (shown.endsWithVerdict) window.分析结果编辑框1->scrollToBottom();
    // A handler run above may have left a list without a current row: its box says so.
    const std::string none = noCounterpartText(window.state().profile.profileWord);
    if (window.超级列表框对比1->currentRow() < 0) window.编辑框5->setText(none);
    if (window.超级列表框对比2->currentRow() < 0) window.编辑框6->setText(none);
}

void connectValueReportHandlers(MainWindow& window) {
    // Both sides get the same four handlers, told apart by the captured side.
    for (Side side : {Side::One, Side::Two}) {
        ReportList& list = window.sideList(side);
        list.currentRowChanged = [&window, side] { sideRowChanged(window, side); };
        list.events.gotFocus = [&window, side] { sideListGotFocus(window, side); };
        ReportList& result = window.missingList(side);
        result.clicked = [&window, side] { resultRowClicked(window, side); };
        result.events.gotFocus = [&window, side] { resultListGotFocus(window, side); };
    }
    ReportList& values = *window.超级列表框值对比3;
    values.currentRowChanged = [&window] { valueListRowChosen(window); };
    // A click and a row change run the same report.
    values.clicked = [&window] { valueListRowChosen(window); };
    values.events.gotFocus = [&window] {
        window.state().activeList = window.超级列表框值对比3;
        // When widenValueArea returns false, focusTag keeps its earlier value.
        if (!widenValueArea(window)) return;
        window.state().focusTag = valueListTag();
        runPendingEvents();
    };
}

}  // namespace varimonde
