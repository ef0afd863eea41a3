// SPDX-License-Identifier: GPL-3.0-or-later
// The item search of the side panel: the names of both sides' items whose name (or value)
// matches a key, grouped by side, as the text of the search result box.
//
// Matching follows the switches: exact with pseudo-exact compares the key with the start of
// the text, exact alone the whole text, and without exact the key may occur anywhere at a
// character boundary (a double-byte character is never entered). Without case sensitivity
// both sides are ASCII lower-cased. An empty text never matches; an empty key matches every
// other text except under plain exact matching.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/compare/compare_sides.h"
#include "core/compare/match_options.h"

namespace varimonde {

enum class SearchColumn { Name, Value };

// Whether `candidate` matches `key`, both already lower-cased when case is ignored.
bool searchMatches(std::string_view candidate, std::string_view key, const MatchOptions& options);

// The rows of `side` whose name (or value) matches `key`, in row order.
std::vector<std::size_t> searchHits(std::string_view key, const SideRows& side, SearchColumn column,
                                    const MatchOptions& options);

// The result text: "<word> 1号:" and the side-1 hits' names, an empty line, "<word> 2号:" and
// the side-2 hits' names, each line ended by CR LF; with no hit at all each heading is
// followed by "[空]" instead (the last without a line break). Names are written as stored,
// also when the values are searched.
std::string searchItems(std::string_view key, const SideRows& side1, const SideRows& side2, SearchColumn column,
                        const MatchOptions& options, std::string_view profileWord);
// The same for both lists' names and values read in place.
std::string searchItems(std::string_view key, const SideColumns& side1, const SideColumns& side2, SearchColumn column,
                        const MatchOptions& options, std::string_view profileWord);

}  // namespace varimonde
