// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/search_items.h"

#include <cstdint>

#include "core/text/gbk_literal.h"
#include "core/text/gbk_text.h"

namespace varimonde {

namespace {

// Row numbers of a list: a list has fewer than 2^31 rows.
using Hits = std::vector<std::uint32_t>;

Hits foldedKeyHits(std::string_view foldedKey, const SearchedSide& side, SearchColumn column,
                   const MatchOptions& options) {
    const auto& textOf = column == SearchColumn::Name ? side.nameOf : side.valueOf;
    Hits hits;
    std::string lowered;
    for (std::size_t row = 0; row < side.rows; ++row) {
        std::string_view candidate = textOf(row);
        if (candidate.empty()) continue;
        if (!options.caseSensitive) {
            lowered = asciiLower(candidate);
            candidate = lowered;
        }
        if (searchMatches(candidate, foldedKey, options)) hits.push_back(static_cast<std::uint32_t>(row));
    }
    return hits;
}

void appendHits(std::string& result, const Hits& hits, const SearchedSide& side) {
    for (const std::uint32_t row : hits) {
        result += side.nameOf(row);
        result += "\r\n";
    }
}

std::size_t hitBytes(const Hits& hits, const SearchedSide& side) {
    std::size_t bytes = 0;
    for (const std::uint32_t row : hits) bytes += side.nameOf(row).size() + 2;
    return bytes;
}

}  // namespace

bool searchMatches(std::string_view candidate, std::string_view key, const MatchOptions& options) {
    if (candidate.empty()) return false;
    if (options.exactMatch && options.pseudoExact) return candidate.substr(0, key.size()) == key;
    if (options.exactMatch) return candidate == key;
    return key.empty() || containsText(candidate, key);
}

SearchedSide searchedSideOf(const SideRows& side) {
    return {side.names.size(), [&side](std::size_t row) { return side.names[row]; },
            [&side](std::size_t row) { return side.values[row]; }};
}

std::vector<std::size_t> searchHits(std::string_view key, const SideRows& side, SearchColumn column,
                                    const MatchOptions& options) {
    const Hits hits = foldedKeyHits(options.caseSensitive ? std::string(key) : asciiLower(key), searchedSideOf(side),
                                    column, options);
    return {hits.begin(), hits.end()};
}

std::string searchItems(std::string_view key, const SideRows& side1, const SideRows& side2, SearchColumn column,
                        const MatchOptions& options, std::string_view profileWord) {
    return searchItems(key, searchedSideOf(side1), searchedSideOf(side2), column, options, profileWord);
}

std::string searchItems(std::string_view key, const SearchedSide& side1, const SearchedSide& side2, SearchColumn column,
                        const MatchOptions& options, std::string_view profileWord) {
    const std::string foldedKey = options.caseSensitive ? std::string(key) : asciiLower(key);
    const std::string heading1 = std::string(profileWord) + u8" 1号:\r\n"_gbk;
    const std::string heading2 = std::string(profileWord) + u8" 2号:\r\n"_gbk;
    const Hits hits1 = foldedKeyHits(foldedKey, side1, column, options);
    const Hits hits2 = foldedKeyHits(foldedKey, side2, column, options);
    // Sized at once: a result of every item runs to tens of megabytes.
    std::string result;
    result.reserve(heading1.size() + 2 + heading2.size() + hitBytes(hits1, side1) + hitBytes(hits2, side2));
    result += heading1;
    appendHits(result, hits1, side1);
    const std::size_t side1End = result.size();
    result += "\r\n" + heading2;
    appendHits(result, hits2, side2);
    const bool noHits = side1End == heading1.size() && result.size() == side1End + 2 + heading2.size();
    if (noHits) return heading1 + u8"[空]"_gbk + "\r\n" + heading2 + u8"[空]"_gbk;
    return result;
}

}  // namespace varimonde
