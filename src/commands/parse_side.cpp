/*
 * Parses a side's input box into items and fills that side's list. parseSide empties the list
 * first, takes two check boxes as parse options and lets the parser ask yes/no questions in a
 * warning box. A result text is shown whenever the parser gives one, but only a completed parse
 * fills the list and updates the status bar, the side's item box and the first column's title,
 * which becomes the item count.
 */
#include "commands/parse_side.h"

#include "core/items/parse_items.h"
#include "ui/main_window.h"
#include "ui/toolkit/message_box.h"

namespace varimonde {

namespace {

std::vector<ListRow> listRowsFrom(ItemList&& items) {
    std::vector<ListRow> rows(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        // Moved one by one: a braced list would copy every string.
        std::vector<std::string>& cells = rows[i].cells;
        // Four cells a row, in the order ordinal, name, value, altValue; the value report handlers
        // read columns 1 and 2 as name and value.
        cells.reserve(4);
        cells.push_back(std::move(item.ordinal));
        cells.push_back(std::move(item.name));
        cells.push_back(std::move(item.value));
        cells.push_back(std::move(item.altValue));
    }
    return rows;
}

}  // namespace

void reparseSides(MainWindow& window) {
    window.编辑框1->setText(window.编辑框1->text());
    window.编辑框2->setText(window.编辑框2->text());
}

void parseSide(MainWindow& window, Side side) {
    ReportList& list = window.sideList(side);
    list.removeAllRows();
    const ParseOptions options{window.选择框8->isChecked(), window.选择框7->isChecked()};
    const auto confirm = [&window](const ParseQuestion& question) {
        return MessageBox::show(&window, question.text, question.title, kWarningYesNo) == MessageAnswer::Yes;
    };
    ParseResult result = parseItems(window.inputBox(side).text(), window.state().profile, side, options, confirm);
    if (result.resultText) window.分析结果编辑框1->setText(*result.resultText);
    // On any other stop the list stays empty from the clearing above, and the status bar and item
    // box keep their text.
    if (result.stop != ParseStop::Completed) return;

    const std::size_t count = result.items.size();
    list.replaceRows(listRowsFrom(std::move(result.items)));
    window.状态条1->setText(result.statusText);
    window.itemBox(side).setText(result.itemBoxText);
    list.fitItemColumns();
    list.setColumnTitle(0, std::to_string(count));
}

}  // namespace varimonde
