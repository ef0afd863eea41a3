// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/commands/copy_commands.h"

#include "core/items/parse_items.h"
#include "core/text/gbk_literal.h"
#include "core/text/gbk_text.h"
#include "handlers/commands/focus_tags.h"
#include "windows/main_window.h"

namespace varimonde {

namespace {

ReportList* activeList(MainWindow& window) {
    return window.state().activeList;
}

// A cell of the active list's current row; empty without a list or a current row.
std::string currentCell(MainWindow& window, int column) {
    const ReportList* list = activeList(window);
    return list ? list->cellText(list->currentRow(), column) : std::string();
}

std::string listInItemForm(MainWindow& window, const ReportList* list) {
    std::string text;
    if (list == nullptr) return text;
    const RowStore& rows = list->rows();
    for (std::size_t row = 0; row < rows.size(); ++row)
        text += itemForm(window.state().profile, rows.cell(row, column::kName), rows.cell(row, column::kValue));
    return text;
}

// Under the query profile a copied text loses its last "&".
std::string withoutTrailingAmpersand(MainWindow& window, std::string text) {
    if (window.选择框6->isChecked() && !text.empty() && text.back() == '&') text.pop_back();
    return text;
}

std::string copyPrefix(MainWindow& window) {
    return window.选择框8->isChecked() ? u8"操作提示:已复制 URL解码后 "_gbk : u8"操作提示:已复制 原始编码 "_gbk;
}

const std::string& word(MainWindow& window) {
    return window.state().profile.profileWord;
}

void copyAndSay(MainWindow& window, std::string_view text, std::string_view message) {
    setClipboardText(text);
    window.状态条1->setText(message);
}

void copySideData(MainWindow& window, int valueColumn, std::u8string_view side) {
    const std::string text =
        itemForm(window.state().profile, currentCell(window, column::kName), currentCell(window, valueColumn));
    const std::string message = window.选择框8->isChecked() ? gbk(u8"操作提示:已复制 URL解码 后当前数据 ") + gbk(side)
                                                            : gbk(u8"操作提示:已复制 原始编码 当前数据 ") + gbk(side);
    copyAndSay(window, text, message);
}

// What copying a whole list says: a side list names its side when its name column carries
// the profile word (not under the custom profile); a result list names the side that lacks.
std::string wholeListMessage(MainWindow& window, const ReportList& list) {
    const std::string valueTitle = list.columnTitle(column::kValue);
    const bool namedByWord = containsText(list.columnTitle(column::kName), word(window));
    if (namedByWord && valueTitle == u8"值[1]"_gbk) return copyPrefix(window) + word(window) + u8"[1号]全部数据"_gbk;
    if (namedByWord && valueTitle == u8"值[2]"_gbk) return copyPrefix(window) + word(window) + u8"[2号]全部数据"_gbk;
    if (&list == window.超级列表框结果1) return copyPrefix(window) + word(window) + u8"[1号]缺少数据"_gbk;
    if (&list == window.超级列表框结果2) return copyPrefix(window) + word(window) + u8"[2号]缺少数据"_gbk;
    return {};
}

}  // namespace

void copySide1Data(MainWindow& window) {
    copySideData(window, column::kValue1, u8"1号");
}

void copySide2Data(MainWindow& window) {
    copySideData(window, column::kValue2, u8"2号");
}

void copyWholeList(MainWindow& window) {
    const ReportList* list = activeList(window);
    setClipboardText(withoutTrailingAmpersand(window, listInItemForm(window, list)));
    const std::string message = list ? wholeListMessage(window, *list) : std::string();
    if (!message.empty()) window.状态条1->setText(message);
}

void copyCurrentRow(MainWindow& window) {
    std::string text =
        itemLine(window.state().profile, currentCell(window, column::kName), currentCell(window, column::kValue));
    if (!window.选择框6->isChecked()) text += window.state().profile.rowSeparator;
    copyAndSay(window, text, u8"操作提示:已复制当前行["_gbk + word(window) + u8"=值]数据"_gbk);
}

void copyMergedSide(MainWindow& window) {
    const std::string& tag = window.state().focusTag;
    const std::string& w = word(window);
    if (tag == sideListTag(Side::One) && window.超级列表框结果1->rowCount() == 0) {
        copyAndSay(window, withoutTrailingAmpersand(window, listInItemForm(window, activeList(window))),
                   u8"操作提示:"_gbk + w + u8"[1号]相对[2号]没有需要补全的Cookies项,已复制Cokies[1号]全部项!"_gbk);
        return;
    }
    if (tag == sideListTag(Side::Two) && window.超级列表框结果2->rowCount() == 0) {
        copyAndSay(window, withoutTrailingAmpersand(window, listInItemForm(window, activeList(window))),
                   u8"操作提示:"_gbk + w + u8"[2号]相对[1号]没有需要补全的"_gbk + w + u8"项,已复制"_gbk + w +
                       u8"[2号]全部项!"_gbk);
        return;
    }
    for (Side side : {Side::One, Side::Two}) {
        ReportList& items = window.sideList(side);
        ReportList& missing = window.missingList(side);
        if (!items.hasFocus() && !missing.hasFocus()) continue;
        setClipboardText(
            withoutTrailingAmpersand(window, listInItemForm(window, &items) + listInItemForm(window, &missing)));
        break;
    }
    window.状态条1->setText(u8"操作提示:已将"_gbk + messageTag(tag) + u8"缺少"_gbk + w + u8"值补全,并复制！"_gbk);
}

void copyCurrentName(MainWindow& window) {
    copyAndSay(window, currentCell(window, column::kName), u8"操作提示:已复制当前项"_gbk + word(window) + u8"[名]"_gbk);
}

void copyCurrentValue(MainWindow& window) {
    copyAndSay(window, currentCell(window, column::kValue),
               u8"操作提示:已复制当前项"_gbk + word(window) + u8"[值]"_gbk);
}

}  // namespace varimonde
