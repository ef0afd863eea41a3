// SPDX-License-Identifier: GPL-3.0-or-later
// Re-filling a side's item list from its input box, on every change of the box's text.
#pragma once

#include "core/items/item.h"

namespace varimonde {

class MainWindow;

void parseSide(MainWindow& window, Side side);

// Re-parses both sides the way the program always has: each input box's own text is written
// back, and its text-changed handler parses it.
void reparseSides(MainWindow& window);

}  // namespace varimonde
