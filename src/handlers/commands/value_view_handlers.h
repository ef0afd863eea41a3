// SPDX-License-Identifier: GPL-3.0-or-later
// The read view of the side-1 value: shown by "大" and by a double click on the value
// comparison list, hidden by "小", Esc or "大" again, and following the side-1 value box while
// it is visible.
#pragma once

namespace varimonde {

class MainWindow;

void connectValueViewHandlers(MainWindow& window);

}  // namespace varimonde
