// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start: title, window state, start counter, the stored profile and
// switches, the placeholders, showing the window and the tooltips, in that order.
#pragma once

#include <string_view>

namespace varimonde {

class MainWindow;
class SettingsFile;

void runStartupSequence(MainWindow& window);

// Counts one start under "Times Count", read and written as one step so that windows started
// together each count. True when the thank-you window is due: the count stood at 20, and
// starts again at 0 (written before the window shows, for the same reason).
bool countStartIn(SettingsFile& settings);

}  // namespace varimonde
