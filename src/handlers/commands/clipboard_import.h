// SPDX-License-Identifier: GPL-3.0-or-later
// "从剪贴板导入" of the input boxes' context menu and its shortcut, Ctrl+Shift+V: what the
// clipboard holds (a cURL command of bash, cmd or PowerShell, a raw HTTP request or response,
// a block of Set-Cookie lines, the JSON of a HAR file) is recognised and the part the active
// profile analyses fills the box. A text of none of these forms, or one that cannot be read,
// leaves the box as it is with a note in the status bar; Ctrl+V still pastes any text as it is.
#pragma once

#include "core/items/item.h"

namespace varimonde {

class MainWindow;

void connectClipboardImport(MainWindow& window);

void importFromClipboard(MainWindow& window, Side side);

}  // namespace varimonde
