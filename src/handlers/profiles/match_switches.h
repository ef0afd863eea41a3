// SPDX-License-Identifier: GPL-3.0-or-later
// The three matching switches (case, exact, pseudo-exact): each click is stored at once,
// and two of them explain their new state. MainWindow::matchOptions reads them for the core.
#pragma once

namespace varimonde {

class MainWindow;

void connectMatchSwitches(MainWindow& window);

}  // namespace varimonde
