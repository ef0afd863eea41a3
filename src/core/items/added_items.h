// SPDX-License-Identifier: GPL-3.0-or-later
// The item syntax of the editor's add command: several items typed at once, name, value
// separator and value, one item per row separator, as the active profile writes them.
//
// Blanks are removed first, and line breaks too unless a separator is a line break (under
// Http协议 each header line is one item). A last piece without a value separator is dropped;
// a piece without a value, or with an empty name or value, is counted and skipped. A value
// keeps its trailing "=" or "==" and every separator after the first (`t=a=b` gives `a=b`).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/items/parse_items.h"

namespace varimonde {

struct AddedItem {
    std::string name;
    std::string value;  // as written
};

struct AddedItems {
    // True when the entry holds no separator at all, or leaves no piece to read.
    bool refused = false;
    std::vector<AddedItem> items;
    std::size_t tailErrors = 0;       // a last piece without a value separator
    std::size_t extraSeparators = 0;  // an empty name or value
    std::size_t missingValues = 0;    // a piece without a value separator
};

AddedItems parseAddedItems(std::string_view text, const ProfileTexts& profile);

// The reports of the skipped pieces, each with its count, in the order tail, extra, missing;
// empty when nothing was skipped.
std::string addedItemsMessages(const AddedItems& added);

}  // namespace varimonde
