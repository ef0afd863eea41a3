// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/window_behaviour/focus_expansion.h"

#include "core/items/parse_items.h"
#include "core/text/gbk_literal.h"
#include "windows/main_window.h"

namespace varimonde {

namespace {

const std::string& returnHint() {
    return u8"操作提示:按(Esc)键 或 点击其他部位 返回！"_gbk;
}

// Down to just above the separator line. The control's top counts from its picture box and the
// line's from the window; the few pixels between the two (the picture boxes sit at y 1 and -5)
// are part of the expanded sizes the window is designed with.
int heightToSeparator(MainWindow& window, const QWidget& control) {
    return window.分隔条1->y() - control.y() - 1;
}

void setHeight(QWidget& control, int height) {
    control.resize(control.width(), height);
}

std::string placeholderOf(MainWindow& window, Side side) {
    return placeholderText(window.state().profile.profileWord, side);
}

void inputBoxGotFocus(MainWindow& window, Side side) {
    EditBox& box = window.inputBox(side);
    runPendingEvents();
    box.raise();
    setHeight(box, heightToSeparator(window, box));
    box.scrollToBottom();
    window.状态条1->setText(returnHint());
    // A text with a hidden tail is longer than any placeholder: no copy of it is read.
    if (!box.showsPartOnly() && box.text() == placeholderOf(window, side)) {
        box.setText("");
        return;
    }
    // After the click that gave the focus has placed the caret, or it would undo the selection.
    runAfterCurrentEvent(&box, [&box] { box.selectWholeText(); });
}

void inputBoxLostFocus(MainWindow& window, Side side) {
    EditBox& box = window.inputBox(side);
    if (box.isEmpty()) box.setText(placeholderOf(window, side));
    setHeight(box, window.编辑框3->height());
    runPendingEvents();
}

bool selectsAll(EditBox& box, const KeyPress& key) {
    if (key.key == kKeyA && key.modifiers == kCtrl) box.selectWholeText();
    return true;
}

void restoreValueArea(MainWindow& window) {
    runPendingEvents();
    ProgramState& state = window.state();
    if (!window.选择框5->isChecked()) return;
    if (state.valueAreaExpanded) {
        ReportList& values = *window.超级列表框值对比3;
        const int left = window.图片框2->x() + window.超级列表框对比1->x();
        values.setGeometry(left, values.y(), state.valueListWidthBefore, values.height());
        window.编辑框5->setGeometry(left, window.编辑框5->y(), state.valueBoxWidthBefore, window.编辑框5->height());
        window.分析结果编辑框1->move(window.分析结果编辑框1->x(), window.编辑框5->y());
        const int width = static_cast<int>(values.width() / 2.66);
        values.setColumnWidthOf(column::kValue1, width);
        values.setColumnWidthOf(column::kValue2, width);
        state.valueAreaExpanded = false;
    }
    runPendingEvents();
}

// Lets pending events run, as each step of the widening does; they may take the focus away
// from the value area (the window being activated by the same click, say), whose lost-focus
// handler has then restored it: the widening stops there rather than widen it again.
bool stillWidening(MainWindow& window) {
    runPendingEvents();
    const bool focused = window.编辑框5->hasFocus() || window.超级列表框值对比3->hasFocus();
    return focused && window.state().valueAreaExpanded;
}

// Mouse moves over one value box select the same bytes in the other.
void mirrorSelection(EditBox& from, EditBox& to) {
    if (!from.hasFocus()) return;
    const long start = from.selectionStart();
    if (static_cast<long>(to.text().size()) < start) {
        to.setSelection(-1, 0);
        return;
    }
    to.setSelection(start, from.selectionLength());
}

}  // namespace

void growItemList(MainWindow& window, Side side) {
    ReportList& list = window.sideList(side);
    // The rows and the header, each a row high, fit: nothing to grow.
    if ((list.rowCount() + 1) * list.rowPitch() <= list.height()) return;
    list.raise();
    setHeight(list, heightToSeparator(window, list));
}

bool widenValueArea(MainWindow& window) {
    ProgramState& state = window.state();
    if (!window.选择框5->isChecked()) return false;
    EditBox& box = *window.编辑框5;
    ReportList& values = *window.超级列表框值对比3;
    if (!state.valueAreaExpanded) {
        state.valueBoxWidthBefore = box.width();
        state.valueListWidthBefore = values.width();
        state.valueAreaExpanded = true;
    }
    const QRect line = window.分隔条1->geometry();
    box.setGeometry(line.x(), box.y(), line.width(), box.height());
    if (!stillWidening(window)) return true;
    const int width = static_cast<int>(values.width() / 1.88);
    values.setColumnWidthOf(column::kValue1, width);
    values.setColumnWidthOf(column::kValue2, width);
    values.setGeometry(line.x(), values.y(), line.width(), values.height());
    if (!stillWidening(window)) return true;
    window.分析结果编辑框1->move(window.分析结果编辑框1->x(), window.编辑框4->y());
    if (!stillWidening(window)) return true;
    window.状态条1->setText(returnHint());
    return true;
}

void connectFocusExpansion(MainWindow& window) {
    for (Side side : {Side::One, Side::Two}) {
        EditBox& box = window.inputBox(side);
        box.events.gotFocus = [&window, side] { inputBoxGotFocus(window, side); };
        box.events.lostFocus = [&window, side] { inputBoxLostFocus(window, side); };
        box.events.keyPressed = [&window, &box](const KeyPress& key) {
            if (key.key == kKeyEscape) window.setFocus();
            return selectsAll(box, key);
        };
        ReportList& list = window.sideList(side);
        list.events.lostFocus = [&window, &list] {
            runPendingEvents();
            setHeight(list, window.编辑框4->height());
            runPendingEvents();
        };
        window.missingList(side).events.lostFocus = [] { runPendingEvents(); };
    }
    EditBox& box5 = *window.编辑框5;
    EditBox& box6 = *window.编辑框6;
    box5.events.gotFocus = [&window] { widenValueArea(window); };
    box5.events.lostFocus = [&window] { restoreValueArea(window); };
    window.超级列表框值对比3->events.lostFocus = [&window] { restoreValueArea(window); };
    box5.mouseMoved = [&box5, &box6] { mirrorSelection(box5, box6); };
    box6.mouseMoved = [&box5, &box6] { mirrorSelection(box6, box5); };
    box5.events.keyPressed = [&box5](const KeyPress& key) { return selectsAll(box5, key); };
    box6.events.keyPressed = [&box6](const KeyPress& key) { return selectsAll(box6, key); };
}

}  // namespace varimonde
