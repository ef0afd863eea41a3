// SPDX-License-Identifier: GPL-3.0-or-later
// Where the two values of the value report differ, marked in the side 1 and side 2 value boxes
// and in the value view window.
//
// The values are the ones the lists show, so the marks follow the decode switch. The boxes hold
// item lines (name, value separator, value): the marks are moved past the name. The view window
// shows side 1's line and takes side 1's marks when its text is that line.
#pragma once

#include <string_view>

namespace varimonde {

class MainWindow;

void markValueBoxes(MainWindow& window, std::string_view name1, std::string_view value1, std::string_view name2,
                    std::string_view value2);

// The view window, when shown, takes the marks of the side 1 box.
void connectValueMarks(MainWindow& window);

}  // namespace varimonde
