// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/har_entry_chooser.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/text/gbk_literal.h"
#include "core/text/gbk_text.h"
#include "toolkit/qt_text.h"

namespace varimonde {

namespace {

// Case is ignored for ASCII letters only: the texts are GBK.
bool entryHolds(const HarEntry& entry, std::string_view lowerFilter) {
    // `lowerFilter` must already be lowered by asciiLower, as applyFilter does. The first field
    // that holds it settles the match.
    for (const std::string* field : {&entry.method, &entry.url, &entry.status, &entry.started})
        if (containsText(asciiLower(*field), lowerFilter)) return true;
    return false;
}

}  // namespace

// Only a reference to `entries` is kept: the vector must outlive the dialog, and every filtering
// reads it again.
HarEntryChooser::HarEntryChooser(QWidget* owner, std::string_view title, std::string_view note,
                                 const std::vector<HarEntry>& entries)
    : QDialog(owner), entries_(entries) {
    setWindowTitle(toQString(title));
    resize(760, 420);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(toQString(note), this));

    auto* filterRow = new QHBoxLayout;
    // The & makes Alt+F a mnemonic, and the buddy set below sends that focus to the filter box.
    auto* filterLabel = new QLabel(QStringLiteral("筛选(&F):"), this);
    filterBox = new QLineEdit(this);
    filterBox->setPlaceholderText(QStringLiteral("输入网址、方法、状态码或时间的一部分"));
    filterLabel->setBuddy(filterBox);
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(filterBox, 1);
    countLine = new QLabel(this);
    filterRow->addWidget(countLine);
    layout->addLayout(filterRow);

    entryList = new ReportList(this);
    entryList->setColumns({u8"序号"_gbk, u8"方法"_gbk, u8"网址"_gbk, u8"状态"_gbk, u8"开始时间"_gbk},
                          {50, 60, 400, 50, 180});
    entryList->setAccessibleName(QStringLiteral("HAR条目"));
    layout->addWidget(entryList, 1);

    auto* sideRow = new QHBoxLayout;
    requestButton = new QRadioButton(QStringLiteral("请求(&Q)"), this);
    responseButton = new QRadioButton(QStringLiteral("响应(&R)"), this);
    requestButton->setChecked(true);
    sideRow->addWidget(new QLabel(QStringLiteral("取条目的:"), this));
    sideRow->addWidget(requestButton);
    sideRow->addWidget(responseButton);
    sideRow->addStretch(1);
    auto* buttons = new QDialogButtonBox(this);
    okButton = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    // As the dialog's default button it is pressed by Enter typed in the filter box, which leads
    // through accepted to takeCurrentRow.
    okButton->setDefault(true);
    sideRow->addWidget(buttons);
    layout->addLayout(sideRow);

    // Every keystroke rebuilds the whole list from entries_.
    connect(filterBox, &QLineEdit::textChanged, this, [this] { applyFilter(); });
    filterBox->installEventFilter(this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { takeCurrentRow(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    entryList->doubleClicked = [this] { takeCurrentRow(); };
    entryList->currentRowChanged = [this] { okButton->setEnabled(entryList->currentRow() >= 0); };
    // Enter in the list takes its row; the list would otherwise keep the key.
    entryList->events.keyPressed = [this](const KeyPress& key) {
        // Any other key returns true and goes on to the list as usual.
        if (key.key != kKeyEnter) return true;
        takeCurrentRow();
        return false;
    };
    // The first fill, with an empty filter, lists every entry and makes the first row current.
    applyFilter();
}

bool HarEntryChooser::eventFilter(QObject* watched, QEvent* event) {
    if (watched != filterBox || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Other keys return false and stay with the line edit.
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_PageUp && key != Qt::Key_PageDown) return false;
    // The keys that move through the list go to it; the filter box keeps the focus and the typing.
    QApplication::sendEvent(entryList, event);
    return true;
}

void HarEntryChooser::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The list has its width once the dialog is laid out.
    fitColumns();
}

void HarEntryChooser::applyFilter() {
    const std::string filter = asciiLower(fromQString(filterBox->text()));
    shownEntries_.clear();
    RowStore rows(entryList->columnCount());
    // shownEntries_ grows in step with the rows, so row r shows entry shownEntries_[r]. The number
    // column keeps the file position, so a filter leaving entries 3 and 7 (counted from 0) shows
    // rows numbered 4 and 8.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const HarEntry& entry = entries_[i];
        if (!filter.empty() && !entryHolds(entry, filter)) continue;
        shownEntries_.push_back(i);
        rows.appendRow({std::to_string(i + 1), entry.method, entry.url, entry.status, entry.started});
    }
    entryList->replaceRows(std::move(rows));
    // With no row left there is no current row (-1) and OK is disabled, so neither Enter nor OK
    // takes anything.
    entryList->setCurrentRow(shownEntries_.empty() ? -1 : 0);
    okButton->setEnabled(!shownEntries_.empty());
    countLine->setText(QStringLiteral("显示 %1 / 共 %2 个条目").arg(shownEntries_.size()).arg(entries_.size()));
    // The fitted column widths depend on the texts just listed.
    fitColumns();
}

// Every column but the URL fits its title and texts whole (a start time with its milliseconds and
// zone); the URL takes the rest of the list's width, and a scroll bar shows a longer one.
void HarEntryChooser::fitColumns() {
    constexpr int kUrl = 2;
    constexpr int kNarrowestUrl = 200;
    int others = 0;
    for (int column = 0; column < entryList->columnCount(); ++column) {
        if (column == kUrl) continue;
        entryList->fitColumn(column);
        others += entryList->columnWidthOf(column);
    }
    // For example, other columns 340 wide in a 700-wide viewport leave the URL 360. In a 450-wide
    // viewport the URL keeps 200 and the list scrolls sideways.
    entryList->setColumnWidthOf(kUrl, std::max(kNarrowestUrl, entryList->viewport()->width() - others));
}

void HarEntryChooser::takeCurrentRow() {
    const int row = entryList->currentRow();
    // Row -1, or a row past the shown entries, takes nothing and leaves the dialog open.
    if (row < 0 || static_cast<std::size_t>(row) >= shownEntries_.size()) return;
    choice_ = HarChoice{shownEntries_[static_cast<std::size_t>(row)], responseButton->isChecked()};
    accept();
}

std::optional<HarChoice> HarEntryChooser::choose() {
    // The reset keeps an earlier run's choice from coming back, and the focus in the filter box
    // lets typing filter at once.
    choice_.reset();
    filterBox->setFocus();
    if (exec() != QDialog::Accepted) return std::nullopt;
    // The shown paths accept only through takeCurrentRow, which sets choice_ first.
    return choice_;
}

}  // namespace varimonde
