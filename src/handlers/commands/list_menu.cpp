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

void show(MainWindow& window, std::initializer_list<int> items) {
    for (int item : items) window.listMenuItem(item)->setVisible(true);
}

void retitle(MainWindow& window, int item, const std::string& title) {
    PopupMenu::setCaption(window.listMenuItem(item), title);
}

std::string currentName(MainWindow& window) {
    const ReportList* list = window.state().activeList;
    return list ? list->cellText(list->currentRow(), 1) : std::string();
}

int currentRowOfActiveList(MainWindow& window) {
    const ReportList* list = window.state().activeList;
    return list ? list->currentRow() : -1;
}

void openMenu(MainWindow& window, const ReportList& list) {
    window.listMenu->popUpAt(list.menuPoint());
}

}  // namespace

void prepareListMenu(MainWindow& window) {
    for (int item = 1; item <= MainWindow::kListMenuItems; ++item) window.listMenuItem(item)->setVisible(false);
    const bool side1Focused = window.超级列表框对比1->hasFocus();
    const bool side2Focused = window.超级列表框对比2->hasFocus();
    if (side1Focused || side2Focused) {
        show(window, {5, 6, 9, 8, 7, 10, 13});
        show(window, {side1Focused ? 12 : 11});
        show(window, {14, 15, 16, 17});
        if (containsText(asciiLower(currentName(window)), "cookie")) show(window, {1, 2});
    }
    const std::string& tag = window.state().focusTag;
    if (tag == missingListTag(Side::One) || tag == missingListTag(Side::Two)) show(window, {5, 6, 9, 8, 7});
    if (window.超级列表框值对比3->rowCount() > 0 && tag == valueListTag()) {
        const std::string name = currentName(window);
        show(window, {8, 3, 4});
        retitle(window, 3, u8"复制 数据 1号["_gbk + name + "]");
        retitle(window, 4, u8"复制 数据 2号["_gbk + name + "]");
        show(window, {10, 13});
        retitle(window, 13, u8"互换 值 1号-2号"_gbk);
        retitle(window, 11, u8"替换 1号["_gbk + name + u8"]值 到 2号值"_gbk);
        retitle(window, 12, u8"替换 2号["_gbk + name + u8"]值 到 1号值"_gbk);
        show(window, {11, 12});
    }
}

void connectListMenu(MainWindow& window) {
    ProgramState& state = window.state();
    ReportList& side1 = *window.超级列表框对比1;
    ReportList& side2 = *window.超级列表框对比2;
    // The two side lists record `editRow` and `activeList` in different orders.
    side1.rightClicked = [&window, &state, &side1] {
        prepareListMenu(window);
        state.editRow = currentRowOfActiveList(window);
        state.activeList = &side1;
        openMenu(window, side1);
    };
    side2.rightClicked = [&window, &state, &side2] {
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
            state.activeList = &missing;
            prepareListMenu(window);
            openMenu(window, missing);
        };
    }
    ReportList& values = *window.超级列表框值对比3;
    values.rightClicked = [&window, &state, &values] {
        state.activeList = &values;
        if (values.currentRow() < 0) return;
        prepareListMenu(window);
        openMenu(window, values);
    };

    const std::pair<int, void (*)(MainWindow&)> commands[] = {
        {3, copySide1Data},          {4, copySide2Data},   {5, copyWholeList},    {6, copyCurrentRow},
        {7, copyMergedSide},         {8, copyCurrentName}, {9, copyCurrentValue}, {11, replaceWithSide1Value},
        {12, replaceWithSide2Value}, {13, swapValues},
    };
    for (const auto& [item, command] : commands)
        PopupMenu::setCommand(window.listMenuItem(item), [&window, command = command] { command(window); });
}

}  // namespace varimonde
