// SPDX-License-Identifier: GPL-3.0-or-later
// Re-filling a side's item list from its input box, on every change of the box's text.
#pragma once

#include "core/items/item.h"

namespace varimonde {

class MainWindow;

void parseInputBox(MainWindow& window, Side side);

// Re-parses both sides by writing each input box's own text back: its text-changed handler then
// parses it, with the same checks and messages as for an edit.
void reparseSides(MainWindow& window);

}  // namespace varimonde
