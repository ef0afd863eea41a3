// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/commands/list_sorting.h"

#include <functional>

#include "core/ordering/list_ordering.h"
#include "core/text/gbk_text.h"
#include "handlers/commands/side_rows.h"
#include "toolkit/report_list.h"
#include "windows/list_columns.h"

namespace varimonde {

namespace {

std::vector<std::string> sortKeys(const ReportList& list, int keyColumn, SortKeyType type) {
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(list.rowCount()));
    const RowStore& rows = list.rows();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (type == SortKeyType::ImageIndex) {
            keys.push_back(std::to_string(rows.image(row, keyColumn)));
            continue;
        }
        keys.emplace_back(trimBlanks(rows.cell(row, keyColumn)));
    }
    return keys;
}

// Moves the rows to the places `order` gives (entry q is the row that ends up at row q) and keeps the
// current row on its item; `renumbered`, when it names a column, is numbered afresh.
void placeRows(ReportList& list, const std::function<std::vector<std::size_t>()>& order, int renumbered = -1) {
    int marker = 0;
    const int current = list.currentRow();
    if (current >= 0) {
        if (list.rowTag(current) == 0) list.setRowTag(current, 1);
        marker = list.rowTag(current);
    }
    const std::vector<std::size_t> placement = order();
    // Only the rows' places move, not their texts; an image of -1 (none) moved to a place does
    // not overwrite the one there.
    RowStore rows = list.takeRows();
    rows.reorder(placement, renumbered);
    list.replaceRows(std::move(rows));
    if (marker == 0) return;
    for (int row = 0; row < list.rowCount(); ++row) {
        if (list.rowTag(row) != marker) continue;
        list.setCurrentRow(row);
        list.scrollToRow(row);
        return;
    }
}

}  // namespace

void sortListView(ReportList& list, int keyColumn, const std::vector<std::string>& keyMap, int keyType,
                  bool caseSensitive, bool ascending) {
    const SortKeyType type = sortKeyTypeFrom(keyType);
    placeRows(list,
              [&] { return sortPlacement(sortKeys(list, keyColumn, type), keyMap, type, caseSensitive, ascending); });
}

void sortSideList(ReportList& list) {
    // The general sort with these settings, without its copy of every key.
    placeRows(
        list, [&list] { return nameSortPlacement(sideColumnsOf(list).names); }, column::kNumber);
}

}  // namespace varimonde
