// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/line_box.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <algorithm>

#include "core/text/gbk_literal.h"
#include "toolkit/qt_text.h"
#include "toolkit/window_services.h"

namespace varimonde {

LineModel::LineModel(QObject* parent) : QAbstractListModel(parent), lineStarts_{0} {}

int LineModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lineStarts_.size());
}

QVariant LineModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) return {};
    return toQString(line(index.row()));
}

void LineModel::setText(std::string text) {
    beginResetModel();
    // Swapped, not move-assigned: a short text moved into a string keeps that string's old room,
    // and an emptied box would go on holding the tens of megabytes of its last result.
    text_.swap(text);
    std::string().swap(text);
    // Counted first: the starts of two million lines are not moved while they grow.
    const auto breaks = static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n'));
    std::vector<std::uint32_t>().swap(lineStarts_);
    lineStarts_.reserve(breaks + 1);
    lineStarts_.push_back(0);
    for (std::size_t at = text_.find('\n'); at != std::string::npos; at = text_.find('\n', at + 1))
        lineStarts_.push_back(static_cast<std::uint32_t>(at + 1));
    endResetModel();
}

std::string_view LineModel::line(int row) const {
    if (row < 0 || row >= rowCount()) return {};
    const auto index = static_cast<std::size_t>(row);
    const std::size_t start = lineStarts_[index];
    std::size_t end = index + 1 < lineStarts_.size() ? lineStarts_[index + 1] - 1 : text_.size();
    if (end > start && text_[end - 1] == '\r') --end;
    return std::string_view(text_).substr(start, end - start);
}

LineBox::LineBox(QWidget* parent) : QListView(parent), model_(new LineModel(this)) {
    setModel(model_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    putCaretOnFirstLine();
}

void LineBox::putCaretOnFirstLine() {
    // The caret only: a line is highlighted once the user chooses it.
    selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::NoUpdate);
}

void LineBox::setText(std::string_view gbk) {
    replaceText(std::string(gbk));
}

void LineBox::appendText(std::string gbk) {
    if (model_->text().empty()) return replaceText(std::move(gbk));
    std::string text;
    text.reserve(model_->text().size() + gbk.size());
    text.append(model_->text()).append(gbk);
    replaceText(std::move(text));
}

void LineBox::replaceText(std::string text) {
    model_->setText(std::move(text));
    putCaretOnFirstLine();
    scrollToTop();
    if (textChanged) textChanged();
}

int LineBox::caretLine() const {
    return currentIndex().isValid() ? currentIndex().row() : 0;
}

std::string LineBox::caretLineText() const {
    return std::string(model_->line(caretLine()));
}

void LineBox::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    if (events.gotFocus && changesFocus(*event)) events.gotFocus();
}

void LineBox::focusOutEvent(QFocusEvent* event) {
    QListView::focusOutEvent(event);
    if (events.lostFocus && changesFocus(*event)) events.lostFocus();
}

void LineBox::keyPressEvent(QKeyEvent* event) {
    if (events.keyPressed && !events.keyPressed(keyPressFrom(*event))) return;
    if (event->matches(QKeySequence::Copy)) {
        copyToClipboard(caretLineText());
        return;
    }
    QListView::keyPressEvent(event);
}

void LineBox::mousePressEvent(QMouseEvent* event) {
    QListView::mousePressEvent(event);
    // Below the last line the caret goes to the last line, as in an edit box.
    if (event->button() == Qt::LeftButton && !indexAt(event->position().toPoint()).isValid())
        setCurrentIndex(model_->index(model_->rowCount() - 1, 0));
    if (event->button() == Qt::LeftButton && leftPressed) leftPressed();
}

void LineBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(toQString(u8"复制此行"_gbk), this, [this] { copyToClipboard(caretLineText()); });
    menu.addAction(toQString(u8"复制全部"_gbk), this, [this] { copyToClipboard(text()); });
    menu.exec(event->globalPos());
}

void LineBox::copyToClipboard(std::string_view gbk) const {
    setClipboardText(gbk);
}

}  // namespace varimonde
