// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing and swapping values between the two sides' current items (list menu items 11, 12
// and 13). Only the value cells of the lists change: the input boxes keep their texts and the
// comparison is not run again.
//
// A replace or a swap needs a current item on both sides. Without one nothing changes and the
// status bar says why: a replace shows its usual failure message, a swap its own.
#pragma once

namespace varimonde {

class MainWindow;

void replaceWithSide1Value(MainWindow& window);  // item 11: side 2's item gets side 1's value
void replaceWithSide2Value(MainWindow& window);  // item 12: side 1's item gets side 2's value
void swapValues(MainWindow& window);             // item 13

}  // namespace varimonde
