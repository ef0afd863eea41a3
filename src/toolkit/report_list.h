// SPDX-License-Identifier: GPL-3.0-or-later
// A report-style list view: rows of GBK cells under titled columns.
//
// Rows and columns count from 0. The current row is the selected row, or -1. Writing it
// selects and focuses the row; -1 clears it. `currentRowChanged` fires whenever the current
// row changes, and only once the change is complete, so that the handler reads the new row:
// after a whole mouse press, drag step or key press (Qt moves its focused index before it
// moves the selection), after a program write, after a row is removed (removing the current
// row leaves none current). Writing -1 and then a
// row fires it twice. A click that moves the focus raises got-focus first; a right click makes
// its row current first, and Shift+F10 or the Menu key raise the right-click event for the
// current row; a click below the rows leaves no row current. `replaceRows` alone
// is quiet: it drops the current row, and its callers choose the next one.
//
// A width of 0 hides a column. Columns are fitted to their widest cell in pixels; the widest
// width of each column is kept until its cells change, so refitting after a size change
// costs nothing whatever the number of rows.
#pragma once

#include <QTableView>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/control_events.h"
#include "toolkit/row_table_model.h"

namespace varimonde {

class ReportList : public QTableView {
    // Its own type to Qt, so that finding a window's lists finds no other table view.
    Q_OBJECT

  public:
    explicit ReportList(QWidget* parent = nullptr);

    // Titles (GBK) and widths of the columns; rows are kept.
    void setColumns(const std::vector<std::string>& titles, const std::vector<int>& widths);
    int columnCount() const { return model_->columnCount(); }
    std::string columnTitle(int column) const;
    void setColumnTitle(int column, std::string_view title);
    int columnWidthOf(int column) const;
    void setColumnWidthOf(int column, int width);
    // The width that shows a column's whole title in the header's font and style.
    int titleWidthOf(int column) const;
    // Fits a column to its title and its widest cell.
    void fitColumn(int column);
    // Columns 0 and 1 fitted, column 0 widened by 6 and column 2 given the rest of the width
    // less 20; a column 2 left under 20 pixels becomes 100, taken from column 1.
    void fitItemColumns();
    // Columns 0 and 1 fitted and column 2 given the rest of the width less 20.
    void fitResultColumns();

    int rowCount() const { return model_->rowCount(); }
    const RowStore& rows() const { return model_->rows(); }
    // The list's columns are given to `rows`: cells past them are dropped.
    void replaceRows(RowStore rows);
    // Moves all rows out, leaving the list empty (quietly, as replaceRows); to be put back.
    RowStore takeRows();
    // Hands the rows over to the caller and keeps an equal copy: the list shows, selects and
    // measures what it did. Views into the handed-over rows' texts taken before stay valid for
    // as long as the caller keeps them (a moved store keeps its bytes in place), which lets
    // work that read them go on after the list has changed.
    RowStore handOverRows() { return model_->handOverRows(); }
    int appendRow(std::initializer_list<std::string_view> cells);
    void removeRow(int row);
    void removeAllRows();
    std::string cellText(int row, int column) const;
    // A view of a cell, valid until the list's rows change; empty outside the rows.
    std::string_view cell(int row, int column) const;
    void setCellText(int row, int column, std::string_view text);
    void swapColumns(int a, int b);
    void numberRows(int column);
    int rowTag(int row) const;
    void setRowTag(int row, int tag);

    int currentRow() const;
    void setCurrentRow(int row);
    void scrollToRow(int row);
    // Rows scroll into view vertically only: a name wider than the list would otherwise push
    // the ordinal column out of sight at every click.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // The height of one row, for telling whether the rows fit.
    int rowPitch() const;
    // Where the list menu opens: at the mouse cursor, 3 px right and down, for a right click;
    // under the current row for the keyboard's menu request (Shift+F10 or the Menu key).
    QPoint menuPoint() const;
    // First row whose column-1 text equals `key` (exact) or begins with it; -1 if none.
    int findRow(std::string_view key, bool exact) const;

    std::function<void()> currentRowChanged;
    std::function<void()> clicked;
    std::function<void()> rightClicked;
    std::function<void()> doubleClicked;
    ControlEvents events;

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

  private:
    // Runs `change` with the row event held back, then fires it once if the row changed.
    template <class Change>
    void changeRows(Change&& change);
    void reportRowIfChanged();
    void forgetWidths(int column);
    int widestCell(int column);
    void giveValueColumnTheRest();

    RowTableModel* model_;
    int reportedRow_ = -1;
    int heldBack_ = 0;
    std::vector<int> widestCell_;  // per column; -1 until measured
    bool menuByKeyboard_ = false;
};

}  // namespace varimonde
