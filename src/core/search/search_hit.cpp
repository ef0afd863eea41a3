// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/search_hit.h"

#include <algorithm>

namespace varimonde {

namespace {

long firstRowNamed(const std::vector<std::string_view>& names, std::string_view name) {
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<long>(found - names.begin());
}

}  // namespace

SearchHit searchHitOn(std::string_view line, const std::vector<std::string_view>& names1,
                      const std::vector<std::string_view>& names2) {
    const std::size_t end = line.find_last_not_of(' ');
    SearchHit hit;
    hit.name = end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
    hit.row1 = firstRowNamed(names1, hit.name);
    hit.row2 = firstRowNamed(names2, hit.name);
    return hit;
}

}  // namespace varimonde
