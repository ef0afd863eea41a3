// SPDX-License-Identifier: GPL-3.0-or-later
// The copy commands of the list menu (items 3 to 9): one row, a name, a value, a whole list
// in item form (name, value separator, value, row separator), or a side completed with the
// items it lacks, put on the clipboard and confirmed in the status bar. They read the list
// the menu was opened on (`activeList`); nothing in the lists changes.
#pragma once

namespace varimonde {

class MainWindow;

void copySide1Data(MainWindow& window);     // item 3, on the value comparison list
void copySide2Data(MainWindow& window);     // item 4, on the value comparison list
void copyWholeList(MainWindow& window);     // item 5
void copyCurrentRow(MainWindow& window);    // item 6
void copyMergedSide(MainWindow& window);    // item 7
void copyCurrentName(MainWindow& window);   // item 8
void copyCurrentValue(MainWindow& window);  // item 9

}  // namespace varimonde
