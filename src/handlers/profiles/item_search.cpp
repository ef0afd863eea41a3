// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/profiles/item_search.h"

#include "core/search/search_items.h"
#include "core/text/gbk_literal.h"
#include "handlers/commands/side_rows.h"
#include "handlers/commands/value_report_handlers.h"
#include "windows/main_window.h"

namespace varimonde {

namespace {

void runSearch(MainWindow& window, EditBox& box, SearchColumn column) {
    window.编辑框4->setText("");
    const std::string result =
        searchItems(box.text(), sideRowsOf(*window.超级列表框对比1), sideRowsOf(*window.超级列表框对比2), column,
                    window.matchOptions(), window.state().profile.profileWord);
    window.编辑框4->appendText(result);
    window.编辑框4->scrollToTop();
}

void connectSearchBox(MainWindow& window, EditBox& box, SearchColumn column, std::string placeholder) {
    box.textChanged = [&window, &box, column] { runSearch(window, box, column); };
    box.events.gotFocus = [&box, placeholder] { box.setText(box.text() == placeholder ? "" : box.text()); };
    box.events.lostFocus = [&box, placeholder] {
        if (box.isEmpty()) box.setText(placeholder);
        runPendingEvents();
    };
    box.events.keyPressed = [&box](const KeyPress& key) {
        // The key is one line: Enter would put a line break into it and find nothing.
        if (key.key == kKeyEnter) return false;
        if (key.key != kKeyA || key.modifiers != kCtrl) return true;
        box.selectWholeText();
        return false;
    };
}

// Names never end in blanks here: the line is read as the original's blank-filled buffer was.
std::string_view withoutTrailingBlanks(std::string_view line) {
    const std::size_t end = line.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

void selectNamed(ReportList& list, std::string_view name) {
    list.setCurrentRow(-1);
    const int row = list.findRow(name, true);
    list.setCurrentRow(row);
    list.scrollToRow(row);
}

void jumpLater(MainWindow& window) {
    runAfterCurrentEvent(window.编辑框4, [&window] { jumpToSearchHit(window); });
}

}  // namespace

void jumpToSearchHit(MainWindow& window) {
    runPendingEvents();
    const std::string line = window.编辑框4->caretLineText();
    runPendingEvents();
    const std::string_view name = withoutTrailingBlanks(line);
    selectNamed(*window.超级列表框对比1, name);
    runPendingEvents();
    selectNamed(*window.超级列表框对比2, name);
    if (window.超级列表框对比1->currentRow() < 0)
        showValueReport(window, *window.超级列表框对比2, *window.超级列表框对比1, Side::Two);
    else
        showValueReport(window, *window.超级列表框对比1, *window.超级列表框对比2, Side::One);
    runPendingEvents();
}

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
        if (window.state().focusJump) return;
        window.state().focusJump = true;
        jumpLater(window);
    };
    results.events.lostFocus = [&window] {
        runPendingEvents();
        window.state().focusJump = false;
    };
}

}  // namespace varimonde
