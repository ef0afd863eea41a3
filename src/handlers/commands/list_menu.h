// SPDX-License-Identifier: GPL-3.0-or-later
// The one popup menu of the five lists: which items it shows for the list it opens on, the
// titles that name the value comparison list's current item, and the right-click and
// left-click handlers that record the list (`activeList`) and row (`editRow`) the commands
// act on. The got-focus handlers of the lists have set `activeList` and `focusTag` before
// any of these run: a click that moves the focus raises got-focus first.
#pragma once

namespace varimonde {

class MainWindow;

void connectListMenu(MainWindow& window);

}  // namespace varimonde
