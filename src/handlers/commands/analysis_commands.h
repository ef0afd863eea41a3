// SPDX-License-Identifier: GPL-3.0-or-later
// The commands on the side lists as a whole: compare the two sides into the three
// result lists, swap the value forms (decode switch), reload both texts, and the
// auto-sort switch.
#pragma once

namespace varimonde {

class MainWindow;

void connectAnalysisCommands(MainWindow& window);

}  // namespace varimonde
