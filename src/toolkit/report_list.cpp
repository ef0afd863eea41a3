// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/report_list.h"

#include <QCursor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

#include "toolkit/qt_text.h"
#include "toolkit/text_width_meter.h"

namespace varimonde {

namespace {

// Room around a cell's text (the item's margins) and around a header title (its sort arrow area).
constexpr int kCellPadding = 12;
constexpr int kHeaderPadding = 20;

}  // namespace

ReportList::ReportList(QWidget* parent) : QTableView(parent), model_(new RowTableModel(this)) {
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setShowGrid(false);
    setTextElideMode(Qt::ElideRight);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    // Both signals: Qt moves the focused index and the selection in separate steps, and a
    // Ctrl+click changes only the selection.
    const auto changed = [this] {
        if (heldBack_ == 0) reportRowIfChanged();
    };
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, changed);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, changed);
}

template <class Change>
void ReportList::changeRows(Change&& change) {
    ++heldBack_;
    change();
    --heldBack_;
    if (heldBack_ == 0) reportRowIfChanged();
}

void ReportList::reportRowIfChanged() {
    const int row = currentRow();
    if (row == reportedRow_) return;
    reportedRow_ = row;
    if (currentRowChanged) currentRowChanged();
}

void ReportList::setColumns(const std::vector<std::string>& titles, const std::vector<int>& widths) {
    QStringList qtTitles;
    for (const std::string& title : titles) qtTitles << toQString(title);
    changeRows([&] { model_->setColumnTitles(qtTitles); });
    widestCell_.assign(titles.size(), -1);
    for (std::size_t column = 0; column < widths.size(); ++column)
        setColumnWidthOf(static_cast<int>(column), widths[column]);
}

std::string ReportList::columnTitle(int column) const {
    return fromQString(model_->columnTitle(column));
}

void ReportList::setColumnTitle(int column, std::string_view title) {
    model_->setColumnTitle(column, toQString(title));
}

int ReportList::columnWidthOf(int column) const {
    return isColumnHidden(column) ? 0 : columnWidth(column);
}

void ReportList::setColumnWidthOf(int column, int width) {
    if (width <= 0) {
        setColumnHidden(column, true);
        return;
    }
    setColumnHidden(column, false);
    setColumnWidth(column, width);
}

void ReportList::forgetWidths(int column) {
    if (column < 0) {
        std::fill(widestCell_.begin(), widestCell_.end(), -1);
        return;
    }
    if (static_cast<std::size_t>(column) < widestCell_.size()) widestCell_[static_cast<std::size_t>(column)] = -1;
}

int ReportList::widestCell(int column) {
    int& widest = widestCell_[static_cast<std::size_t>(column)];
    if (widest >= 0) return widest;
    const RowStore& rows = model_->rows();
    TextWidthMeter meter(font());
    const TextColumn texts = rows.textColumn(column);
    if (texts.size() != rows.size()) {
        // A numbered column: its numbers lie one after another.
        widest = meter.widest(
            rows.size(), [&rows, column](std::size_t row) { return RowTableModel::shownPart(rows.cell(row, column)); });
        return widest;
    }
    widest = meter.widest(texts.size(), [&texts](std::size_t row) {
        // After a sort the cells lie scattered: the ones a few rows on are fetched ahead of their turn.
        constexpr std::size_t kAhead = 8;
        if (row + kAhead < texts.size()) __builtin_prefetch(texts.starts[row + kAhead]);
        return RowTableModel::shownPart(texts[row]);
    });
    return widest;
}

int ReportList::titleWidthOf(int column) const {
    // The style's own hint holds its margins, which differ between styles and fonts; the padding
    // stands in where the header gives none (a hidden section).
    const QHeaderView& header = *horizontalHeader();
    return std::max(header.sectionSizeHint(column),
                    header.fontMetrics().horizontalAdvance(model_->columnTitle(column)) + kHeaderPadding);
}

void ReportList::fitColumn(int column) {
    if (column < 0 || column >= columnCount()) return;
    const int titleWidth = titleWidthOf(column);
    const int cells = widestCell(column);
    setColumnWidthOf(column, std::max(titleWidth, cells > 0 ? cells + kCellPadding : 0));
}

void ReportList::giveValueColumnTheRest() {
    setColumnWidthOf(2, width() - columnWidthOf(0) - columnWidthOf(1) - 20);
}

void ReportList::fitItemColumns() {
    fitColumn(0);
    fitColumn(1);
    setColumnWidthOf(0, columnWidthOf(0) + 6);
    giveValueColumnTheRest();
    if (columnWidthOf(2) >= 20) return;
    setColumnWidthOf(2, 100);
    setColumnWidthOf(1, columnWidthOf(1) - 97);
}

void ReportList::fitResultColumns() {
    fitColumn(0);
    fitColumn(1);
    giveValueColumnTheRest();
}

void ReportList::replaceRows(RowStore rows) {
    model_->replaceRows(std::move(rows));
    forgetWidths(-1);
    // A reset model drops the selection without a signal.
    reportedRow_ = currentRow();
}

RowStore ReportList::takeRows() {
    RowStore rows = model_->takeRows();
    forgetWidths(-1);
    reportedRow_ = currentRow();
    return rows;
}

int ReportList::appendRow(std::initializer_list<std::string_view> cells) {
    forgetWidths(-1);
    int index = -1;
    changeRows([&] { index = model_->appendRow(std::span<const std::string_view>(cells.begin(), cells.size())); });
    return index;
}

void ReportList::removeRow(int row) {
    forgetWidths(-1);
    changeRows([&] {
        // Qt would hand the selection to the next row; a removed current row leaves none.
        if (row == currentRow()) setCurrentRow(-1);
        model_->removeRow(row);
    });
}

void ReportList::removeAllRows() {
    changeRows([&] {
        model_->replaceRows(RowStore());
        forgetWidths(-1);
    });
}

std::string ReportList::cellText(int row, int column) const {
    return std::string(cell(row, column));
}

std::string_view ReportList::cell(int row, int column) const {
    if (row < 0) return {};
    return model_->rows().cell(static_cast<std::size_t>(row), column);
}

void ReportList::setCellText(int row, int column, std::string_view text) {
    forgetWidths(column);
    model_->setCell(row, column, text);
}

void ReportList::swapColumns(int a, int b) {
    model_->swapColumns(a, b);
    forgetWidths(a);
    forgetWidths(b);
}

void ReportList::numberRows(int column) {
    model_->numberRows(column);
    forgetWidths(column);
}

int ReportList::rowTag(int row) const {
    if (row < 0 || row >= rowCount()) return 0;
    return model_->rows().tag(static_cast<std::size_t>(row));
}

void ReportList::setRowTag(int row, int tag) {
    if (row < 0 || row >= rowCount()) return;
    model_->setTag(row, tag);
}

int ReportList::currentRow() const {
    const QModelIndexList selected = selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ReportList::setCurrentRow(int row) {
    changeRows([&] {
        if (row < 0 || row >= rowCount()) {
            selectionModel()->clearSelection();
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
            return;
        }
        selectionModel()->setCurrentIndex(model_->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
}

void ReportList::scrollToRow(int row) {
    if (row >= 0 && row < rowCount()) scrollTo(model_->index(row, 0));
}

int ReportList::findRow(std::string_view key, bool exact) const {
    const RowStore& rows = model_->rows();
    if (rows.columnCount() < 2) return -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string_view name = rows.cell(i, 1);
        if (exact ? name == key : name.substr(0, key.size()) == key) return static_cast<int>(i);
    }
    return -1;
}

void ReportList::focusInEvent(QFocusEvent* event) {
    // Taking the focus by keyboard or by program, Qt makes the first row the focused row
    // without selecting it, so that the first arrow key would skip it. A list without a
    // focused row keeps none, and hears nothing of it.
    const bool hadFocusedRow = currentIndex().isValid();
    {
        const QSignalBlocker quiet(selectionModel());
        QTableView::focusInEvent(event);
        if (!hadFocusedRow && currentRow() < 0)
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    if (events.gotFocus && changesFocus(*event)) events.gotFocus();
}

void ReportList::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    if (events.lostFocus && changesFocus(*event)) events.lostFocus();
}

void ReportList::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QScrollBar* sideways = horizontalScrollBar();
    const int left = sideways->value();
    QTableView::scrollTo(index, hint);
    sideways->setValue(left);
}

int ReportList::rowPitch() const {
    return verticalHeader()->defaultSectionSize();
}

QPoint ReportList::menuPoint() const {
    if (!menuByKeyboard_) return QCursor::pos() + QPoint(3, 3);
    const int row = currentRow();
    const QRect place = row < 0 ? QRect() : visualRect(model_->index(row, 0));
    return viewport()->mapToGlobal(row < 0 ? QPoint(0, 0) : QPoint(std::max(0, place.left()), place.bottom() + 1));
}

void ReportList::keyPressEvent(QKeyEvent* event) {
    const bool menuKey =
        event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey) {
        // The keyboard's right click: for the current row, the menu under it.
        if (currentRow() >= 0) scrollToRow(currentRow());
        menuByKeyboard_ = true;
        if (rightClicked) rightClicked();
        menuByKeyboard_ = false;
        return;
    }
    if (events.keyPressed && !events.keyPressed(keyPressFrom(*event))) return;
    changeRows([&] { QTableView::keyPressEvent(event); });
}

void ReportList::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at.y());
    changeRows([&] {
        if (row < 0) {
            // Below the rows: no row stays current (the focused row is kept for the keyboard).
            selectionModel()->clearSelection();
        } else if (event->button() == Qt::RightButton || !indexAt(at).isValid()) {
            // A right click makes its row current, whatever the modifiers, as does a left
            // click beside the last column (which Qt would take for a click below the rows).
            setCurrentRow(row);
            return;
        }
        QTableView::mousePressEvent(event);
    });
}

void ReportList::mouseMoveEvent(QMouseEvent* event) {
    changeRows([&] { QTableView::mouseMoveEvent(event); });
}

void ReportList::mouseReleaseEvent(QMouseEvent* event) {
    changeRows([&] { QTableView::mouseReleaseEvent(event); });
    if (event->button() == Qt::LeftButton && clicked) clicked();
    if (event->button() == Qt::RightButton && rightClicked) rightClicked();
}

void ReportList::mouseDoubleClickEvent(QMouseEvent* event) {
    changeRows([&] { QTableView::mouseDoubleClickEvent(event); });
    if (event->button() == Qt::LeftButton && doubleClicked) doubleClicked();
}

void ReportList::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) forgetWidths(-1);
}

QModelIndex ReportList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // Home and End go to the first and the last row, as in a desktop list.
    if ((action == MoveHome || action == MoveEnd) && rowCount() > 0) {
        const int column = std::max(0, currentIndex().column());
        return model_->index(action == MoveHome ? 0 : rowCount() - 1, column);
    }
    return QTableView::moveCursor(action, modifiers);
}

}  // namespace varimonde
