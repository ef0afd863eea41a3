// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/commands/difference_navigation.h"

#include <functional>

#include "core/report/value_report.h"
#include "core/text/gbk_literal.h"
#include "handlers/commands/side_rows.h"
#include "windows/main_window.h"

namespace varimonde {

namespace {

void stepToDifference(MainWindow& window, ReportList& list, bool forward);

// The row after (before) `current` for which `wanted` holds, going round once; -1 when none.
// `wrapped` tells whether the step passed the end (the start).
int nextWantedRow(int count, int current, bool forward, const std::function<bool(int)>& wanted, bool& wrapped) {
    wrapped = false;
    int row = current;
    for (int step = 0; step < count; ++step) {
        row += forward ? 1 : -1;
        if (row >= count || row < 0) {
            row = forward ? 0 : count - 1;
            wrapped = true;
        }
        if (wanted(row)) return row;
    }
    return -1;
}

std::function<bool(int)> rowsOtherSideLacks(MainWindow& window, ReportList& list) {
    const Side side = &list == window.超级列表框对比1 ? Side::One : Side::Two;
    ReportList& other = window.sideList(otherSide(side));
    return [&list, names = sideColumnsOf(other).names, options = window.matchOptions()](int row) {
        return findCounterpart(names, list.cellText(row, column::kName), options) < 0;
    };
}

bool isSideList(MainWindow& window, const ReportList& list) {
    return &list == window.超级列表框对比1 || &list == window.超级列表框对比2;
}

std::string wrapNote(bool sideList, bool forward) {
    if (sideList) return forward ? u8"已从头查找另一侧缺少的项"_gbk : u8"已从尾查找另一侧缺少的项"_gbk;
    return forward ? u8"已回到第一个值不同的项"_gbk : u8"已回到最后一个值不同的项"_gbk;
}

// F3 and Shift+F3 in `list`, before what its keys did so far.
void takeF3(MainWindow& window, ReportList& list) {
    std::function<bool(const KeyPress&)> before = list.events.keyPressed;
    list.events.keyPressed = [&window, &list, before](const KeyPress& key) {
        const bool f3 = key.key == kKeyF3 && (key.modifiers & (kCtrl | kAlt)) == 0;
        if (!f3) return before ? before(key) : true;
        stepToDifference(window, list, (key.modifiers & kShift) == 0);
        return false;
    };
}

ReportList* steppableList(MainWindow& window) {
    ReportList* list = window.state().activeList;
    const bool steppable = list == window.超级列表框值对比3 || (list != nullptr && isSideList(window, *list));
    return steppable && list->rowCount() > 0 ? list : nullptr;
}

// Two entries at the end of the list menu, shown for the lists that step, with their keys
// after a tab (where a menu shows an entry's shortcut).
void addMenuSteps(MainWindow& window) {
    PopupMenu& menu = *window.listMenu;
    QAction* next = menu.addItem("", [&window] {
        if (ReportList* list = steppableList(window)) stepToDifference(window, *list, true);
    });
    QAction* previous = menu.addItem("", [&window] {
        if (ReportList* list = steppableList(window)) stepToDifference(window, *list, false);
    });
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&window, next, previous] {
        ReportList* list = steppableList(window);
        next->setVisible(list != nullptr);
        previous->setVisible(list != nullptr);
        if (list == nullptr) return;
        const bool sideList = isSideList(window, *list);
        PopupMenu::setCaption(next, (sideList ? u8"下一个另一侧缺少的项"_gbk : u8"下一个值不同的项"_gbk) + "\tF3");
        PopupMenu::setCaption(previous,
                              (sideList ? u8"上一个另一侧缺少的项"_gbk : u8"上一个值不同的项"_gbk) + "\tShift+F3");
    });
}

void stepToDifference(MainWindow& window, ReportList& list, bool forward) {
    const bool sideList = isSideList(window, list);
    const std::function<bool(int)> wanted = sideList ? rowsOtherSideLacks(window, list) : [](int) { return true; };
    bool wrapped = false;
    const int row = nextWantedRow(list.rowCount(), list.currentRow(), forward, wanted, wrapped);
    if (row < 0) {
        window.状态条1->showNote(sideList ? u8"另一侧不缺少任何项"_gbk : u8"没有值不同的项"_gbk);
        return;
    }
    const int before = list.currentRow();
    list.setCurrentRow(row);
    list.scrollToRow(row);
    // A step round to the same row changes no row: the report is run as a click runs it.
    if (!sideList && row == before && list.clicked) list.clicked();
    // The report of the new row has ended the note of an earlier step; a step from no current
    // row to the first (last) row is no wrap.
    if (wrapped && before >= 0) window.状态条1->showNote(wrapNote(sideList, forward));
}

}  // namespace

void connectDifferenceNavigation(MainWindow& window) {
    for (ReportList* list : {window.超级列表框对比1, window.超级列表框对比2, window.超级列表框值对比3})
        takeF3(window, *list);
    addMenuSteps(window);
}

}  // namespace varimonde
