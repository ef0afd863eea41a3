/*
 * Connects the two side lists, their missing-item lists and the value list to a report of the
 * chosen item. showValueReport is the common step: it finds the first row of the other list whose
 * name matches under the window's match options, then either selects it and shows both items and
 * their comparison, or shows the item alone. Focus handlers record the focused list in the window
 * state's focusTag and activeList, and the row-change handler reads focusTag to decide whether to
 * report.
 */
#include "commands/value_report_handlers.h"

#include "commands/focus_tags.h"
#include "commands/side_rows.h"
#include "commands/value_marks.h"
#include "core/items/parse_items.h"
#include "core/report/value_report.h"
#include "core/text/gbk_literal.h"
#include "profiles/match_switches.h"
#include "ui/main_window.h"
#include "window_behaviour/focus_expansion.h"

namespace varimonde {

namespace {

// Under the query profile item lines lose a trailing "&".
bool trimsAmpersand(MainWindow& window) {
    return window.state().profile.rowSeparator == "&" || window.选择框6->isChecked();
}

void trimItemBoxes(MainWindow& window) {
    for (EditBox* box : {window.编辑框5, window.编辑框6}) box->setText(trimTrailingAmpersand(box->text()));
}

void reportPair(MainWindow& window, ReportList& other, int counterpart, Side sourceSide, const std::string& name,
                const std::string& value) {
    other.setCurrentRow(-1);
    other.setCurrentRow(counterpart);
    other.scrollToRow(counterpart);
    runPendingEvents();
    const std::string otherValue = other.cellText(counterpart, 2);
    const std::string otherName = other.cellText(counterpart, 1);
    const ProfileTexts& profile = window.state().profile;
    const std::string sourceLine = itemForm(profile, name, value);
    const std::string otherLine = itemForm(profile, otherName, otherValue);
    const bool fromSide1 = sourceSide == Side::One;
    // 编辑框5 always holds side 1's item and 编辑框6 side 2's: reporting from side 2 with value x
    // against side 1's y puts the side-1 line with y in 编辑框5, and pairReport gets y before x.
    window.编辑框5->setText(fromSide1 ? sourceLine : otherLine);
    window.编辑框6->setText(fromSide1 ? otherLine : sourceLine);
    if (trimsAmpersand(window)) trimItemBoxes(window);
    if (fromSide1)
        markValueBoxes(window, name, value, otherName, otherValue);
    else
        markValueBoxes(window, otherName, otherValue, name, value);
    window.分析结果编辑框1->setText(fromSide1 ? pairReport(value, otherValue, window.state().profile.profileWord)
                                              : pairReport(otherValue, value, window.state().profile.profileWord));
    // The verdict is the report's last line, and the box is shorter than the report: it is
    // scrolled into view, the lengths above it a scroll away.
    window.分析结果编辑框1->scrollToBottom();
}

void reportAlone(MainWindow& window, Side sourceSide, const std::string& name, const std::string& value) {
    const std::string& rowSeparator = window.state().profile.rowSeparator;
    std::string line = itemLine(window.state().profile, name, value);
    // Only a "\r\n" row separator is appended as it is; under the ampersand trimming the line ends
    // with "\r\n" instead, and otherwise nothing is appended.
    if (rowSeparator == "\r\n")
        line += rowSeparator;
    else if (trimsAmpersand(window))
        line += "\r\n";
    // Only the source side's item box is written here; the other side's box gets the
    // no-counterpart text in showValueReport, since its list was left without a current row.
    window.itemBox(sourceSide).setText(line);
    window.分析结果编辑框1->setText(singleReport(value, sourceSide));
}

void sideRowChanged(MainWindow& window, Side side) {
    ReportList& list = window.sideList(side);
    runPendingEvents();
    if (list.hasFocus() && list.rowCount() > 0) {
        const std::string& otherTag = sideListTag(otherSide(side));
        // No report while the focus tag names the other side's list or the value list; the row is
        // still scrolled into view below.
        if (window.state().focusTag == otherTag || window.state().focusTag == valueListTag()) return;
        showValueReport(window, list, window.sideList(otherSide(side)), side);
        runPendingEvents();
    }
    list.scrollToRow(list.currentRow());
}

void sideListGotFocus(MainWindow& window, Side side) {
    ReportList& list = window.sideList(side);
    runPendingEvents();
    growItemList(window, side);
    // Set before the report: selecting the counterpart in the other list can reach sideRowChanged
    // for that side, which returns on finding this list's tag.
    window.state().focusTag = sideListTag(side);
    window.state().activeList = &list;
    if (list.hasFocus() && list.rowCount() > 0) showValueReport(window, list, window.sideList(otherSide(side)), side);
    runPendingEvents();
}

void selectByName(ReportList& list, const std::string& name) {
    list.setCurrentRow(-1);
    // When no row has the name, the list is left without a current row.
    const int row = list.findRow(name, true);
    if (row >= 0) list.setCurrentRow(row);
}

void valueListRowChosen(MainWindow& window) {
    ReportList& values = *window.超级列表框值对比3;
    const int current = values.currentRow();
    if (current < 0) return;
    // Set before the side lists are reselected, so that row changes they fire return early in
    // sideRowChanged.
    window.state().focusTag = valueListTag();
    runPendingEvents();
    const std::string name = values.cellText(current, 1);
    // The report then runs from side 1; if side 1 has no row of that name, showValueReport returns
    // after clearing side 2's current row and leaves the item boxes as they are.
    selectByName(*window.超级列表框对比1, name);
    selectByName(*window.超级列表框对比2, name);
    showValueReport(window, *window.超级列表框对比1, *window.超级列表框对比2, Side::One);
    runPendingEvents();
}

void resultRowClicked(MainWindow& window, Side side) {
    ReportList& list = window.missingList(side);
    const int current = list.currentRow();
    if (current < 0) return;
    window.itemBox(side).setText(
        itemForm(window.state().profile, list.cellText(current, 1), list.cellText(current, 2)));
    if (trimsAmpersand(window)) trimItemBoxes(window);
}

void resultListGotFocus(MainWindow& window, Side side) {
    ReportList& list = window.missingList(side);
    window.state().activeList = &list;
    window.state().focusTag = missingListTag(side);
    // Focus on a missing-item list shows its current row as a click would.
    resultRowClicked(window, side);
}

}  // namespace

void showValueReport(MainWindow& window, ReportList& source, ReportList& other, Side sourceSide) {
    const MatchOptions options = matchOptionsOf(window);
    // Cleared first: with no counterpart found the other list keeps no current row, which the
    // checks below turn into the no-counterpart text in that side's item box.
    other.setCurrentRow(-1);
    const int row = source.currentRow();
    if (row < 0) return;
    const std::string name = source.cellText(row, 1);
    const std::string value = source.cellText(row, 2);
    // A negative result means no row of the other side matches.
    const long counterpart = findCounterpart(namesOf(other), name, options);
    if (counterpart >= 0)
        reportPair(window, other, static_cast<int>(counterpart), sourceSide, name, value);
    else
        reportAlone(window, sourceSide, name, value);
    const std::string none = u8"无对应"_gbk + window.state().profile.profileWord + u8"项"_gbk;
    if (window.超级列表框对比1->currentRow() < 0) window.编辑框5->setText(none);
    if (window.超级列表框对比2->currentRow() < 0) window.编辑框6->setText(none);
}

void connectValueReportHandlers(MainWindow& window) {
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
    values.clicked = [&window] { valueListRowChosen(window); };
    values.events.gotFocus = [&window] {
        window.state().activeList = window.超级列表框值对比3;
        // The active list is set on every focus, the focus tag only when widenValueArea returns
        // true.
        if (!widenValueArea(window)) return;
        window.state().focusTag = valueListTag();
        runPendingEvents();
    };
}

}  // namespace varimonde
