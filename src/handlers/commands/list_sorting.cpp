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
    const auto column = static_cast<std::size_t>(keyColumn);
    for (const ListRow& row : list.rows()) {
        if (type == SortKeyType::ImageIndex) {
            keys.push_back(std::to_string(column < row.images.size() ? row.images[column] : -1));
            continue;
        }
        keys.emplace_back(column < row.cells.size() ? trimBlanks(row.cells[column]) : std::string_view());
    }
    return keys;
}

// The images a target row had before the sort; an image of -1 (none) of the source row moved
// there does not overwrite them.
struct RowImages {
    std::vector<int> images;
    int stateImage = -1;
};

void keepTargetImages(ListRow& moved, const RowImages& target) {
    std::vector<int> images = target.images;
    images.resize(std::max(moved.images.size(), target.images.size()), -1);
    for (std::size_t c = 0; c < moved.images.size(); ++c)
        if (moved.images[c] != -1) images[c] = moved.images[c];
    moved.images = std::move(images);
    if (moved.stateImage == -1) moved.stateImage = target.stateImage;
}

// Moves the rows to the places `order` gives (entry q is the row that ends up at row q) and keeps the
// current row on its item.
void placeRows(ReportList& list, const std::function<std::vector<std::size_t>()>& order) {
    int marker = 0;
    const int current = list.currentRow();
    if (current >= 0) {
        if (list.rowTag(current) == 0) list.setRowTag(current, 1);
        marker = list.rowTag(current);
    }
    const std::vector<std::size_t> placement = order();
    // Rows are moved to their places, not copied: at 100k rows the copies cost as much as the sort.
    std::vector<ListRow> rows = list.takeRows();
    std::vector<RowImages> targetImages;
    targetImages.reserve(rows.size());
    for (const ListRow& row : rows) targetImages.push_back({row.images, row.stateImage});
    std::vector<ListRow> sorted;
    sorted.reserve(rows.size());
    for (std::size_t target = 0; target < placement.size(); ++target) {
        sorted.push_back(std::move(rows[placement[target]]));
        keepTargetImages(sorted.back(), targetImages[target]);
    }
    list.replaceRows(std::move(sorted));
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
    placeRows(list, [&list] { return nameSortPlacement(namesOf(list)); });
}

void renumberRows(ReportList& list) {
    list.numberRows(column::kNumber);
}

}  // namespace varimonde
