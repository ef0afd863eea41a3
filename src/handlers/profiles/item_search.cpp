// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/profiles/item_search.h"

#include "core/search/search_hit.h"
#include "core/search/search_items.h"
#include "core/text/gbk_literal.h"
#include "handlers/commands/side_rows.h"
#include "handlers/commands/value_report_handlers.h"
#include "windows/main_window.h"

namespace varimonde {

namespace {

// Declared ahead because jumpLater, defined before it, schedules it.
void jumpToSearchHit(MainWindow& window);

void runSearch(MainWindow& window, EditBox& box, SearchColumn column) {
    // The box is cleared, then filled by a single append, so it holds only this search's result.
    window.编辑框4->setText("");
    std::string result =
        searchItems(box.text(), sideColumnsOf(*window.超级列表框对比1), sideColumnsOf(*window.超级列表框对比2), column,
                    window.matchOptions(), window.state().profile.profileWord);
    window.编辑框4->appendText(std::move(result));
    window.编辑框4->scrollToTop();
}

void connectSearchBox(MainWindow& window, EditBox& box, SearchColumn column, std::string placeholder) {
    box.textChanged = [&window, &box, column] { runSearch(window, box, column); };
    // Taking the focus writes either "" over the placeholder or the box's own text back; each
    // write fires textChanged and searches again.
    box.events.gotFocus = [&box, placeholder] { box.setText(box.text() == placeholder ? "" : box.text()); };
    box.events.lostFocus = [&box, placeholder] {
        // Only an empty box gets the placeholder back, and that write also runs a search for the
        // placeholder text.
        if (box.isEmpty()) box.setText(placeholder);
        runPendingEvents();
    };
    box.events.keyPressed = [&box](const KeyPress& key) {
        // The key is one line: Enter would put a line break into it and find nothing.
        if (key.key == kKeyEnter) return false;
        // Returning true passes the key on; only Ctrl+A is consumed, after selecting the whole
        // text.
        if (key.key != kKeyA || key.modifiers != kCtrl) return true;
        box.selectWholeText();
        return false;
    };
}

// Selects `row` as the list's only current row (none for -1) and shows it.
void selectRow(ReportList& list, long row) {
    // Clearing first makes `row` the only current row; a row of -1 leaves none.
    list.setCurrentRow(-1);
    list.setCurrentRow(static_cast<int>(row));
    list.scrollToRow(static_cast<int>(row));
}

void jumpLater(MainWindow& window) {
    // Deferred until the current event is done, so the click or arrow key has moved the caret
    // before its line is read.
    runAfterCurrentEvent(window.编辑框4, [&window] { jumpToSearchHit(window); });
}

void jumpToSearchHit(MainWindow& window) {
    runPendingEvents();
    const std::string line = window.编辑框4->caretLineText();
    runPendingEvents();
    ReportList& side1 = *window.超级列表框对比1;
    ReportList& side2 = *window.超级列表框对比2;
    // Finds the line's item in each side's names; a side without it gets -1 and so ends with no
    // current row.
    const SearchHit hit = searchHitOn(line, sideColumnsOf(side1).names, sideColumnsOf(side2).names);
    selectRow(side1, hit.row1);
    runPendingEvents();
    selectRow(side2, hit.row2);
    // reportFrom picks the side the report starts from, and showValueReport then looks up the
    // other side's counterpart.
    if (hit.reportFrom() == Side::One)
        showValueReport(window, side1, side2, Side::One);
    else
        showValueReport(window, side2, side1, Side::Two);
    runPendingEvents();
}

}  // namespace

void connectItemSearch(MainWindow& window) {
    connectSearchBox(window, *window.编辑框3, SearchColumn::Name, u8"[#查项#]"_gbk);
    connectSearchBox(window, *window.编辑框7, SearchColumn::Value, u8"[#查值#]"_gbk);

    LineBox& results = *window.编辑框4;
    results.leftPressed = [&window] { jumpLater(window); };
    results.events.keyPressed = [&window](const KeyPress& key) {
        if (key.key == kKeyUp || key.key == kKeyDown) jumpLater(window);
        return true;
    };
    results.events.gotFocus = [&window] {
        // The guard limits the focus to one jump; it is cleared again when the box loses the
        // focus.
        if (window.state().guards.resultBoxJumped) return;
        window.state().guards.resultBoxJumped = true;
        jumpLater(window);
    };
    results.events.lostFocus = [&window] {
        runPendingEvents();
        window.state().guards.resultBoxJumped = false;
    };
}

}  // namespace varimonde
