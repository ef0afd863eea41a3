// SPDX-License-Identifier: GPL-3.0-or-later
// Where the two value windows go, measured against the main window: the read view spans the
// main window's width from 30 pixels below its top, the editor covers it from just below the
// top of the value comparison list down to its bottom edge. Sizes are outer sizes.
#pragma once

namespace varimonde {

class EditBox;
class MainWindow;

enum class ViewPlacement {
    Created,  // as loaded at start-up: down to 20 pixels above the separator line
    Shown,    // each time it shows: down to the side-1 value box's height below that line
};

// Puts the caret at the end of a box's text, scrolled into view.
void putCaretAtEnd(EditBox& box);
// Places the read view and fills it with the side-1 value box's text, caret at the end.
void placeValueView(MainWindow& window, ViewPlacement placement);
// Places the editor and its controls, caret at the end of its text.
void layOutValueEditor(MainWindow& window);

}  // namespace varimonde
