// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/commands/list_menu.h"

#include <initializer_list>

#include "core/text/gbk_literal.h"
#include "core/text/gbk_text.h"
#include "handlers/commands/copy_commands.h"
#include "handlers/commands/focus_tags.h"
#include "handlers/commands/replace_swap.h"
#include "windows/main_window.h"

namespace varimonde {

namespace {

// Only makes items visible. prepareListMenu hides every item first, so successive calls build one
// fresh set.
void show(MainWindow& window, std::initializer_list<ListMenuItem> items) {
    for (ListMenuItem item : items) window.listMenuItem(item)->setVisible(true);
}

void retitle(MainWindow& window, ListMenuItem item, const std::string& title) {
    PopupMenu::setCaption(window.listMenuItem(item), title);
}

std::string currentName(MainWindow& window) {
    const ReportList* list = window.state().activeList;
    // The active list's current-row name, or empty when no list is active.
    return list ? list->cellText(list->currentRow(), column::kName) : std::string();
}

int currentRowOfActiveList(MainWindow& window) {
    const ReportList* list = window.state().activeList;
    // -1 when no list is active.
    return list ? list->currentRow() : -1;
}

void openMenu(MainWindow& window, const ReportList& list) {
    window.listMenu->popUpAt(list.menuPoint());
}

void prepareListMenu(MainWindow& window) {
    // Each integer from 1 to kListMenuItemCount is cast to a ListMenuItem and hidden. The items
    // visible afterwards are exactly those the tests below show.
    for (int item = 1; item <= kListMenuItemCount; ++item)
        window.listMenuItem(static_cast<ListMenuItem>(item))->setVisible(false);
    // Keyboard focus, not `activeList`, decides whether this is a side list.
    const bool side1Focused = window.超级列表框对比1->hasFocus();
    const bool side2Focused = window.超级列表框对比2->hasFocus();
    if (side1Focused || side2Focused) {
        show(window, {ListMenuItem::CopyList, ListMenuItem::CopyRow, ListMenuItem::CopyValue, ListMenuItem::CopyName,
                      ListMenuItem::CopyMergedMissing, ListMenuItem::SecondSeparator, ListMenuItem::SwapValues});
        // A side list offers only replacing from the other side: with side 1 focused,
        // ReplaceWithSide2 is shown.
        show(window, {side1Focused ? ListMenuItem::ReplaceWithSide2 : ListMenuItem::ReplaceWithSide1});
        show(window, {ListMenuItem::ThirdSeparator, ListMenuItem::Modify, ListMenuItem::Delete, ListMenuItem::Add});
        // Lower-cased before the test, so a current name such as "SESSION_COOKIE" also adds the
        // analyse item.
        if (containsText(asciiLower(currentName(window)), "cookie"))
            show(window, {ListMenuItem::AnalyseItem, ListMenuItem::FirstSeparator});
    }
    const std::string& tag = window.state().focusTag;
    // A missing list offers only the copy items, and nothing that edits.
    if (tag == missingListTag(Side::One) || tag == missingListTag(Side::Two))
        show(window, {ListMenuItem::CopyList, ListMenuItem::CopyRow, ListMenuItem::CopyValue, ListMenuItem::CopyName,
                      ListMenuItem::CopyMergedMissing});
    // The value list needs at least one row. Its copy, swap and replace items are retitled with
    // the current name before being shown.
    if (window.超级列表框值对比3->rowCount() > 0 && tag == valueListTag()) {
        const std::string name = currentName(window);
        show(window, {ListMenuItem::CopyName, ListMenuItem::CopySide1, ListMenuItem::CopySide2});
        retitle(window, ListMenuItem::CopySide1, u8"复制 数据 1号["_gbk + name + "]");
        retitle(window, ListMenuItem::CopySide2, u8"复制 数据 2号["_gbk + name + "]");
        show(window, {ListMenuItem::SecondSeparator, ListMenuItem::SwapValues});
        retitle(window, ListMenuItem::SwapValues, u8"互换 值 1号-2号"_gbk);
        retitle(window, ListMenuItem::ReplaceWithSide1, u8"替换 1号["_gbk + name + u8"]值 到 2号值"_gbk);
        retitle(window, ListMenuItem::ReplaceWithSide2, u8"替换 2号["_gbk + name + u8"]值 到 1号值"_gbk);
        show(window, {ListMenuItem::ReplaceWithSide1, ListMenuItem::ReplaceWithSide2});
    }
}

}  // namespace

void connectListMenu(MainWindow& window) {
    ProgramState& state = window.state();
    ReportList& side1 = *window.超级列表框对比1;
    ReportList& side2 = *window.超级列表框对比2;
    // The two side lists record `editRow` and `activeList` in different orders.
    side1.rightClicked = [&window, &state, &side1] {
        // The menu is prepared and `editRow` is read while `activeList` still holds whatever it
        // held before this click. Only then is it set to side 1.
        prepareListMenu(window);
        state.editRow = currentRowOfActiveList(window);
        state.activeList = &side1;
        openMenu(window, side1);
    };
    side2.rightClicked = [&window, &state, &side2] {
        // Here `editRow` is read before the menu is prepared, and `activeList` is still set to
        // side 2 last.
        state.editRow = currentRowOfActiveList(window);
        prepareListMenu(window);
        state.activeList = &side2;
        openMenu(window, side2);
    };
    for (ReportList* side : {&side1, &side2})
        side->clicked = [&window, &state] { state.editRow = currentRowOfActiveList(window); };
    for (Side side : {Side::One, Side::Two}) {
        ReportList& missing = window.missingList(side);
        missing.rightClicked = [&window, &state, &missing] {
            // A missing list is made active before the menu is prepared. `editRow` is left as it
            // was.
            state.activeList = &missing;
            prepareListMenu(window);
            openMenu(window, missing);
        };
    }
    ReportList& values = *window.超级列表框值对比3;
    values.rightClicked = [&window, &state, &values] {
        // The value list becomes active even without a current row, but the menu opens only when
        // one exists.
        state.activeList = &values;
        if (values.currentRow() < 0) return;
        prepareListMenu(window);
        openMenu(window, values);
    };

    const std::pair<ListMenuItem, void (*)(MainWindow&)> commands[] = {
        {ListMenuItem::CopySide1, copySide1Data},
        {ListMenuItem::CopySide2, copySide2Data},
        {ListMenuItem::CopyList, copyWholeList},
        {ListMenuItem::CopyRow, copyCurrentRow},
        {ListMenuItem::CopyMergedMissing, copyMergedSide},
        {ListMenuItem::CopyName, copyCurrentName},
        {ListMenuItem::CopyValue, copyCurrentValue},
        {ListMenuItem::ReplaceWithSide1, replaceWithSide1Value},
        {ListMenuItem::ReplaceWithSide2, replaceWithSide2Value},
        {ListMenuItem::SwapValues, swapValues},
    };
    // `command = command` copies the function pointer into the lambda, because C++17 does not let
    // a lambda capture a structured binding directly.
    for (const auto& [item, command] : commands)
        PopupMenu::setCommand(window.listMenuItem(item), [&window, command = command] { command(window); });
}

}  // namespace varimonde
