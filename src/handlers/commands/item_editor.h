// SPDX-License-Identifier: GPL-3.0-or-later
// Editing a side list in place: modify the current item's value, add items typed in the
// profile's item syntax, delete the current item, or take its value as a new Cookies text for
// that side. Modify and add use the editor window; Enter commits, leaving the editor or
// clicking the main window drops a modification. Edits change the list only: the input boxes
// keep their texts, so the next parse of that side starts from them again.
//
// A command that needs a current item and finds none changes nothing and says so.
#pragma once

namespace varimonde {

class MainWindow;

void connectItemEditor(MainWindow& window);

}  // namespace varimonde
