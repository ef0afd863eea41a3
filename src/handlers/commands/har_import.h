// SPDX-License-Identifier: GPL-3.0-or-later
// A HAR file for the input boxes, dropped on a box, given on the window's command line or held
// in the clipboard. The file is read and its JSON parsed beside the window, so that a large one
// does not freeze it; the chooser then lists its entries, and the chosen entry's request or
// response fills the box as any imported message does (imported_message.h). A file that cannot
// be read, is not a HAR file or has no entries is named in a message box and changes nothing.
#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

#include "core/items/item.h"

namespace varimonde {

class MainWindow;

// Drops of a .har file on the input boxes.
void connectHarDrops(MainWindow& window);

// Whether a file is taken for a HAR file by its name (".har", any case).
bool isHarFileName(const QString& path);

// The chooser asks once for each side of `sides`, in order, each time for an entry of the same
// file (two entries of one file can go to the two sides); a cancel ends the questions.
// `name` (GBK) names the file in messages.
void importHarFile(MainWindow& window, const QString& path, const std::vector<Side>& sides);
// The same for the UTF-8 JSON text of a HAR file already read.
void importHarText(MainWindow& window, std::string json, std::string_view name, const std::vector<Side>& sides);

}  // namespace varimonde
