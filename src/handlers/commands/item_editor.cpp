// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/commands/item_editor.h"

#include "core/codec/percent_codec.h"
#include "core/items/added_items.h"
#include "core/text/gbk_literal.h"
#include "core/text/gbk_text.h"
#include "handlers/commands/focus_tags.h"
#include "toolkit/message_box.h"
#include "windows/main_window.h"
#include "windows/value_window_placement.h"

namespace varimonde {

namespace {

// Declared ahead because commitEditor, defined before it, calls it.
void addItems(MainWindow& window);

// May be null when no list has yet been recorded as the one the commands act on.
ReportList* activeList(MainWindow& window) {
    return window.state().activeList;
}

// A null list and an out-of-range row, including -1 for "no current row", both count as having no
// row.
bool hasRow(const ReportList* list, int row) {
    return list != nullptr && row >= 0 && row < list->rowCount();
}

// Focus goes to the editor's text box, so typing goes there at once.
void showEditor(MainWindow& window) {
    ValueEditWindow& editor = *window.valueEditor;
    editor.show();
    editor.raise();
    editor.activateWindow();
    editor.编辑框1->setFocus();
}

void closeEditor(MainWindow& window) {
    window.valueEditor->hide();
    // Cleared after hiding, so the next add starts empty. A modify sets its own text when it
    // opens.
    window.valueEditor->编辑框1->setText("");
}

// The other form of an edited value: the edited text counts as the shown form.
std::string otherFormOf(MainWindow& window, const std::string& value) {
    // With decoding on (选择框8) the typed text is the decoded form, and its other form is the
    // percent-encoding. With decoding off, text containing '%' is decoded for the other form, and
    // text without '%' is its own other form. Example: decoding off, "a%20b" gives "a b" and "ab"
    // gives "ab".
    if (window.选择框8->isChecked()) return percentEncode(value, true, true);
    return containsText(value, "%") ? percentDecode(value, true) : value;
}

// Used when an added item replaces an existing row. Both forms are rebuilt from the row's name and
// the typed value, and the name cell is left as it is.
void writeValue(ReportList& list, int row, const std::string& written, bool decode) {
    const Item item = itemWithValue(list.cellText(row, column::kName), written, decode);
    list.setCellText(row, column::kValue, item.value);
    list.setCellText(row, column::kOtherForm, item.altValue);
}

void commitModification(MainWindow& window, const std::string& value) {
    ReportList* list = activeList(window);
    // The row is `editRow`, recorded when the editor opened or by a list click, not the list's
    // current row at commit time. If that row no longer exists, nothing changes and the editor
    // closes.
    const int row = window.state().editRow;
    if (!hasRow(list, row)) {
        window.状态条1->setText(u8"操作提示:没有选中的子项,未作修改！"_gbk);
        closeEditor(window);
        return;
    }
    list->setCellText(row, column::kValue, value);
    // The value cell takes the text as typed. Only the other-form cell is derived.
    list->setCellText(row, column::kOtherForm, otherFormOf(window, value));
    window.状态条1->setText(u8"操作提示:已修改"_gbk + window.state().focusTag + u8"中的子项["_gbk +
                            list->cellText(row, column::kName) + u8"]的值为:"_gbk + value);
    closeEditor(window);
}

// Enter in the editor: the text less one trailing line break is committed.
void commitEditor(MainWindow& window) {
    std::string text = window.valueEditor->编辑框1->text();
    // Only one trailing CRLF is removed: "x\r\n\r\n" commits "x\r\n", and a lone "\n" is kept.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    ProgramState& state = window.state();
    if (!state.addMode) {
        commitModification(window, text);
        return;
    }
    // An empty text adds nothing, but the editor still closes and add mode ends. addItems reads
    // the editor's text again itself, so the trimmed copy only decides emptiness here.
    if (!text.empty()) addItems(window);
    window.valueEditor->hide();
    state.addMode = false;
}

bool askToReplace(MainWindow& window, const std::string& name) {
    // Only a Yes replaces. Any other answer leaves the caller to append a new row.
    return MessageBox::show(&window, u8"当前列表已存在["_gbk + name + u8"],是否替换？"_gbk, u8"已存在的Cookies！"_gbk,
                            kWarningYesNo) == MessageAnswer::Yes;
}

// Removes the current row of the active list and numbers the rows again; false without one.
bool removeCurrentRow(MainWindow& window) {
    ReportList* list = activeList(window);
    // Acts on the list's current row at this moment, not on `editRow`.
    const int row = list ? list->currentRow() : -1;
    if (!hasRow(list, row)) {
        window.状态条1->setText(u8"操作提示:没有选中的子项,未作删除！"_gbk);
        return false;
    }
    const std::string name = list->cellText(row, column::kName);
    list->removeRow(row);
    // Renumbers the number column so it runs 1..n again after the gap.
    list->numberRows(column::kNumber);
    window.状态条1->setText(u8"操作提示:已删除"_gbk + messageTag(window.state().focusTag) + u8"中的子项["_gbk + name +
                            "]");
    return true;
}

// Delete in a side list: the row that takes the deleted one's place becomes current, or the
// new last row when the last one went.
void deleteWithKey(MainWindow& window) {
    ReportList* list = activeList(window);
    const int row = list ? list->currentRow() : -1;
    // `list` is dereferenced only after removeCurrentRow succeeded, which proves it non-null.
    // Nothing is selected once the list is empty.
    if (!removeCurrentRow(window) || list->rowCount() == 0) return;
    // The index read before removal now names the row that followed. If that leaves no current
    // row, row-1 is taken instead. Example: 5 rows and row 4 deleted leave 4 rows; setting row 4
    // gives no current row, so row 3 becomes current.
    list->setCurrentRow(row);
    if (list->currentRow() < 0) list->setCurrentRow(row - 1);
}

void openEditorToModify(MainWindow& window) {
    ProgramState& state = window.state();
    ReportList* list = activeList(window);
    // The edit targets this row until commit. With no active list it is -1, the editor opens
    // empty, and a commit reports that there is no row.
    state.editRow = list ? list->currentRow() : -1;
    const std::string name = list ? list->cellText(state.editRow, column::kName) : std::string();
    window.valueEditor->编辑框1->setText(list ? list->cellText(state.editRow, column::kValue) : std::string());
    window.valueEditor->透明标签1->setCaption(u8"修改Cookies:["_gbk + name +
                                              u8"]的值;    快捷键:Enter(回车键)确定修改 - Esc(返回)"_gbk);
    // Out of add mode, leaving the editor box drops the modification.
    state.addMode = false;
    showEditor(window);
}

void openEditorToAdd(MainWindow& window) {
    // In add mode the box's lost-focus handler leaves the editor open. Activating the main window
    // still closes it.
    window.state().addMode = true;
    showEditor(window);
    window.valueEditor->透明标签1->setCaption(u8"请输入新增"_gbk + window.state().profile.profileWord +
                                              u8"数据,按Enter回车键确认！(可批量)"_gbk);
}

void addItems(MainWindow& window) {
    ReportList* list = activeList(window);
    if (list == nullptr) return;
    const std::string text = window.valueEditor->编辑框1->text();
    const AddedItems added = parseAddedItems(text, window.state().profile);
    // A refused input changes nothing in the list. The status bar shows the text that was
    // rejected.
    if (added.refused) {
        window.状态条1->setText(u8"操作提示:添加失败,数据不完整！"_gbk + text);
        return;
    }
    window.分析结果编辑框1->setText(u8"等待分析"_gbk);
    const bool decode = window.选择框8->isChecked();
    int lastRow = 0;
    for (const AddedItem& item : added.items) {
        // Each item is looked up by name, with `true` passed to findRow. When the user declines to
        // replace, the item falls through and a second row with the same name is appended.
        const int existing = list->findRow(item.name, true);
        if (existing >= 0 && askToReplace(window, item.name)) {
            writeValue(*list, existing, item.value, decode);
            lastRow = existing;
            continue;
        }
        Item row = itemWithValue(item.name, item.value, decode);
        // The number cell is rowCount()+1 taken before the append, so numbering continues from the
        // end. appendRow returns the new row's index.
        lastRow = list->appendRow({std::to_string(list->rowCount() + 1), row.name, row.value, row.altValue});
    }
    // The last row added or replaced becomes current and is scrolled into view.
    list->setCurrentRow(lastRow);
    list->scrollToRow(lastRow);
    const std::string messages = addedItemsMessages(added);
    if (!messages.empty()) {
        // Non-empty messages mean some items were filtered out. They are listed in the result box.
        window.分析结果编辑框1->setText(messages);
        // The status bar would otherwise still tell of the command before this one.
        window.状态条1->setText(u8"操作提示:新增项目完成,有错误的数据已过滤,详见分析结果！"_gbk);
        return;
    }
    window.分析结果编辑框1->setText(u8"空"_gbk);
    window.状态条1->setText(u8"操作提示:新增项目成功！"_gbk);
}

void deleteCurrentItem(MainWindow& window) {
    // Unlike the Delete key, the menu command does not move the current row afterwards.
    removeCurrentRow(window);
}

}  // namespace

void connectItemEditor(MainWindow& window) {
    ValueEditWindow& editor = *window.valueEditor;
    EditBox& box = *editor.编辑框1;
    editor.shown = [&window] { layOutValueEditor(window); };
    // Ctrl+A and Enter are handled and return false; every other key returns true.
    box.events.keyPressed = [&window, &box](const KeyPress& key) {
        if (key.key == kKeyA && key.modifiers == kCtrl) {
            box.selectWholeText();
            return false;
        }
        if (key.key != kKeyEnter) return true;
        commitEditor(window);
        return false;
    };
    box.events.lostFocus = [&window] {
        // Only a modification is dropped when focus leaves. Add mode stays open, though activating
        // the main window below closes the editor in both modes.
        if (!window.state().addMode) closeEditor(window);
    };
    window.activated = [&window] { closeEditor(window); };

    for (Side side : {Side::One, Side::Two}) {
        ReportList& list = window.sideList(side);
        list.doubleClicked = [&window, &list] {
            // A double-click without a current row does nothing.
            if (list.currentRow() >= 0) openEditorToModify(window);
        };
        // Only the two side lists get the Delete key. The missing and value-comparison lists are
        // not wired here.
        list.events.keyPressed = [&window](const KeyPress& key) {
            if (key.key != kKeyDelete) return true;
            deleteWithKey(window);
            return false;
        };
    }
    PopupMenu::setCommand(window.listMenuItem(ListMenuItem::Modify), [&window] { openEditorToModify(window); });
    PopupMenu::setCommand(window.listMenuItem(ListMenuItem::Delete), [&window] { deleteCurrentItem(window); });
    PopupMenu::setCommand(window.listMenuItem(ListMenuItem::Add), [&window] { openEditorToAdd(window); });
}

}  // namespace varimonde
