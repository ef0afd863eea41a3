// SPDX-License-Identifier: GPL-3.0-or-later
// Folding the side panel away and back. The compact layout is 642 pixels wide and shows the
// main area only, with the wide analyse button above the lists; the full layout brings the
// panel back at 832 x 590. The caption of the thin button along the left edge tells which
// layout is in force (">" full, "<" compact); the choice is stored under "是否精简". After each
// toggle the layout is recorded afresh, so that later size changes scale the new one.
#pragma once

namespace varimonde {

class MainWindow;

void toggleCompact(MainWindow& window);

void connectCompactMode(MainWindow& window);

}  // namespace varimonde
