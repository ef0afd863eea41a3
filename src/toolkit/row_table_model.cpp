// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/row_table_model.h"

#include <algorithm>
#include <utility>

#include "toolkit/qt_text.h"

namespace varimonde {

// The table is flat: only the invisible root has rows, and a valid parent, being a cell, reports
// none.
int RowTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RowTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : titles_.size();
}

// Only the display role answers; the cell is converted from GBK here, when drawn, and only its
// first kShownBytes bytes are taken.
QVariant RowTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    return toQString(shownPart(rows_.cell(static_cast<std::size_t>(index.row()), index.column())));
}

QVariant RowTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // QStringList::value gives an empty string for a section outside the list, so headers past the
    // titles read as blank.
    return titles_.value(section);
}

void RowTableModel::setColumnTitles(const QStringList& titles) {
    beginResetModel();
    titles_ = titles;
    // This keeps the store's column count equal to the title count: columns are added empty or the
    // last ones dropped, all inside the reset.
    rows_.setColumnCount(static_cast<int>(titles_.size()));
    endResetModel();
}

void RowTableModel::setColumnTitle(int column, const QString& title) {
    if (column < 0 || column >= titles_.size()) return;
    titles_[column] = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void RowTableModel::replaceRows(RowStore rows) {
    beginResetModel();
    // The old rows are freed after the view has let go of them.
    RowStore old = std::exchange(rows_, std::move(rows));
    // The incoming store may have any number of columns; it is brought to the title count before
    // the view reads it again.
    rows_.setColumnCount(static_cast<int>(titles_.size()));
    endResetModel();
}

RowStore RowTableModel::takeRows() {
    beginResetModel();
    // An empty store with one column per title takes the old one's place, so the column invariant
    // still holds.
    RowStore rows = std::exchange(rows_, RowStore(static_cast<int>(titles_.size())));
    endResetModel();
    return rows;
}

RowStore RowTableModel::handOverRows() {
    // The copy is packed, and the swap hands the caller the original store, moved, so views into
    // its cells stay valid. The model keeps equal texts, so no signal is sent.
    RowStore rows = rows_;
    std::swap(rows, rows_);
    return rows;
}

int RowTableModel::appendRow(std::span<const std::string_view> cells) {
    // The row count before the append is the new row's index.
    const int index = static_cast<int>(rows_.size());
    beginInsertRows(QModelIndex(), index, index);
    rows_.appendRow(cells);
    endInsertRows();
    return index;
}

void RowTableModel::removeRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    beginRemoveRows(QModelIndex(), row, row);
    rows_.removeRow(static_cast<std::size_t>(row));
    endRemoveRows();
}

void RowTableModel::setCell(int row, int column, std::string_view text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= titles_.size()) return;
    rows_.setCell(static_cast<std::size_t>(row), column, text);
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at);
}

void RowTableModel::swapColumns(int a, int b) {
    // With no rows, index(rowCount() - 1, ...) would be row -1. The changed range spans every
    // column between a and b: swapping 1 and 4 reports columns 1 to 4.
    if (a < 0 || b < 0 || a >= titles_.size() || b >= titles_.size() || rows_.empty()) return;
    rows_.swapColumns(a, b);
    emit dataChanged(index(0, std::min(a, b)), index(rowCount() - 1, std::max(a, b)));
}

void RowTableModel::numberRows(int column) {
    if (column < 0 || column >= titles_.size() || rows_.empty()) return;
    rows_.numberRows(column);
    emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

}  // namespace varimonde
