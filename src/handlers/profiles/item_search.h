// SPDX-License-Identifier: GPL-3.0-or-later
// The two search boxes of the side panel (by name, by value) and the jump from a line of the
// result box to the item it names.
//
// Every change of a search box's text searches both side lists and writes the result box
// once, shown from its top. Each box shows its placeholder while it is empty and without
// the focus; taking the focus clears the placeholder (or writes the text back), and each
// such write searches again. A click on the result box, Up or Down in it, or its taking the
// focus makes the item named on the caret's line current on each side that has it and
// reports it; the jump runs once the click or key has moved the caret.
#pragma once

namespace varimonde {

class MainWindow;

void connectItemSearch(MainWindow& window);

}  // namespace varimonde
