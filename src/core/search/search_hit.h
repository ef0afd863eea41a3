// SPDX-License-Identifier: GPL-3.0-or-later
// The jump from a line of the search result box to the item it names: the name on the line
// and the first row of that exact name on each side.
#pragma once

#include <string_view>

#include "core/items/item.h"
#include "core/items/text_column.h"

namespace varimonde {

struct SearchHit {
    // The line without its trailing blanks: names never end in blanks here, as the result
    // box's lines were once read from a blank-filled buffer.
    std::string_view name;
    long row1 = -1;  // first side-1 row of exactly that name, or -1
    long row2 = -1;
    // The value report of a hit starts from side 1 when side 1 has the name, else from side 2.
    Side reportFrom() const { return row1 < 0 ? Side::Two : Side::One; }
};

// `names1` and `names2`: the two side lists' names, read in place.
SearchHit searchHitOn(std::string_view line, const TextColumn& names1, const TextColumn& names2);

}  // namespace varimonde
