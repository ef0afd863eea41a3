// Re-filling a side's item list from its input box, on every change of the box's text.
#pragma once

#include "core/items/item.h"

namespace varimonde {

class MainWindow;

void parseSide(MainWindow& window, Side side);

}  // namespace varimonde
