// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/search_hit.h"

namespace varimonde {

namespace {

long firstRowNamed(const TextColumn& names, std::string_view name) {
    for (std::size_t row = 0; row < names.size(); ++row)
        if (names[row] == name) return static_cast<long>(row);
    return -1;
}

}  // namespace

SearchHit searchHitOn(std::string_view line, const TextColumn& names1, const TextColumn& names2) {
    // An empty line, or one made only of blanks, gives npos and so an empty name. For "ab  ", end
    // is 1 and the name is "ab".
    const std::size_t end = line.find_last_not_of(' ');
    SearchHit hit;
    // The name points into `line`, so the caller has to keep `line` alive while `hit` is in use.
    hit.name = end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
    hit.row1 = firstRowNamed(names1, hit.name);
    hit.row2 = firstRowNamed(names2, hit.name);
    return hit;
}

}  // namespace varimonde
