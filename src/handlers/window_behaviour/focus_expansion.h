// SPDX-License-Identifier: GPL-3.0-or-later
// Boxes and lists that grow while they hold the focus: the input boxes and the item lists
// grow down to the separator line, and, with the "扩展窗口" switch on, the side-1 value box
// and the value comparison list widen across the window while the analysis result box moves
// up beside them. Each returns to its size when the focus leaves. The same handlers keep the
// input boxes' placeholders and mirror a mouse selection between the two value boxes.
#pragma once

#include "core/items/item.h"

namespace varimonde {

class MainWindow;

// Step of an item list's got-focus handler: a list whose rows do not fit grows.
void growItemList(MainWindow& window, Side side);
// The value area's got-focus steps; false, having changed nothing, when the switch is off.
bool widenValueArea(MainWindow& window);

void connectFocusExpansion(MainWindow& window);

}  // namespace varimonde
