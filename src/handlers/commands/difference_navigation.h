// SPDX-License-Identifier: GPL-3.0-or-later
// F3 and Shift+F3: the next and the previous difference.
//
// In the value comparison list every row is a name whose values differ: the keys move the
// current row one down or up, and the value report follows as for a click. In a side list they
// move to the next (previous) item that the other side lacks. Past the last row the step wraps
// to the first (past the first, to the last) and the status bar says so. F3 and Shift+F3 are
// the desktop's "find next" and "find previous", which the user already knows from searching;
// the Alt+Down and Alt+Up of some diff programs would not be found in a list without being
// told. The list menu offers both steps with their keys shown.
#pragma once

namespace varimonde {

class MainWindow;

void connectDifferenceNavigation(MainWindow& window);

}  // namespace varimonde
