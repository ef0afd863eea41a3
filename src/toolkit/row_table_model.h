// SPDX-License-Identifier: GPL-3.0-or-later
// The rows behind a report list: GBK cell texts plus the per-row integer (tag), cell
// images and state image, kept in a compact row store and converted to QString only when a
// cell is drawn. The store always has as many columns as the model has titles.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <span>
#include <string_view>

#include "toolkit/row_store.h"

namespace varimonde {

class RowTableModel : public QAbstractTableModel {
  public:
    explicit RowTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Very long cells are cut to this many bytes for display only; the row keeps the whole text.
    static constexpr std::size_t kShownBytes = 4096;
    static std::string_view shownPart(std::string_view cell) { return cell.substr(0, kShownBytes); }

    void setColumnTitles(const QStringList& titles);
    void setColumnTitle(int column, const QString& title);
    QString columnTitle(int column) const { return titles_.value(column); }

    const RowStore& rows() const { return rows_; }
    void replaceRows(RowStore rows);
    RowStore takeRows();
    // Hands the rows over and keeps an equal copy in their place, quietly: nothing shown changes.
    RowStore handOverRows();
    int appendRow(std::span<const std::string_view> cells);
    void removeRow(int row);
    void setCell(int row, int column, std::string_view text);
    // Exchanges two columns' texts in every row.
    void swapColumns(int a, int b);
    // Writes each row's 1-based position into `column`.
    void numberRows(int column);
    void setTag(int row, int tag) { rows_.setTag(static_cast<std::size_t>(row), tag); }

  private:
    QStringList titles_;
    RowStore rows_;
};

}  // namespace varimonde
