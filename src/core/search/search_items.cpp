// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/search_items.h"

#include <cstdint>

#include "core/text/gbk_literal.h"
#include "core/text/gbk_text.h"

namespace varimonde {

namespace {

// Row numbers of a list: a list has fewer than 2^31 rows.
using Hits = std::vector<std::uint32_t>;

// `Side`: SideRows, or SideColumns read in place; both hold names and values alike.
template <class Side>
Hits foldedKeyHits(std::string_view foldedKey, const Side& side, SearchColumn column, const MatchOptions& options) {
    // The value column is searched only for matching; the hit lists are still written with names.
    const auto& searched = column == SearchColumn::Name ? side.names : side.values;
    Hits hits;
    // `lowered` is reused from row to row, and `candidate` points into it only until the next row
    // overwrites it.
    std::string lowered;
    for (std::size_t row = 0; row < searched.size(); ++row) {
        std::string_view candidate = searched[row];
        // Empty texts are skipped here; searchMatches would reject them anyway.
        if (candidate.empty()) continue;
        if (!options.caseSensitive) {
            lowered = asciiLower(candidate);
            candidate = lowered;
        }
        // The cast to uint32_t depends on a list having fewer than 2^31 rows.
        if (searchMatches(candidate, foldedKey, options)) hits.push_back(static_cast<std::uint32_t>(row));
    }
    return hits;
}

template <class Side>
void appendHits(std::string& result, const Hits& hits, const Side& side) {
    for (const std::uint32_t row : hits) {
        result += side.names[row];
        result += "\r\n";
    }
}

template <class Side>
std::size_t hitBytes(const Hits& hits, const Side& side) {
    std::size_t bytes = 0;
    // Each hit costs its name plus 2 bytes for CR LF, which matches what appendHits writes.
    for (const std::uint32_t row : hits) bytes += side.names[row].size() + 2;
    return bytes;
}

template <class Side>
std::string searchItemsOf(std::string_view key, const Side& side1, const Side& side2, SearchColumn column,
                          const MatchOptions& options, std::string_view profileWord) {
    // The key is folded once for both sides, and foldedKeyHits folds each candidate in the same
    // way.
    const std::string foldedKey = options.caseSensitive ? std::string(key) : asciiLower(key);
    const std::string heading1 = std::string(profileWord) + u8" 1号:\r\n"_gbk;
    const std::string heading2 = std::string(profileWord) + u8" 2号:\r\n"_gbk;
    const Hits hits1 = foldedKeyHits(foldedKey, side1, column, options);
    const Hits hits2 = foldedKeyHits(foldedKey, side2, column, options);
    // Sized at once: a result of every item runs to tens of megabytes.
    std::string result;
    // The 2 is the "\r\n" placed between the side-1 part and heading2.
    result.reserve(heading1.size() + 2 + heading2.size() + hitBytes(hits1, side1) + hitBytes(hits2, side2));
    result += heading1;
    appendHits(result, hits1, side1);
    const std::size_t side1End = result.size();
    result += "\r\n" + heading2;
    appendHits(result, hits2, side2);
    // There were no hits only if nothing followed heading1 and the text grew by exactly "\r\n"
    // plus heading2 after that point.
    const bool noHits = side1End == heading1.size() && result.size() == side1End + 2 + heading2.size();
    // With no hits a new text is built, and the reserved buffer is not used.
    if (noHits) return heading1 + u8"[空]"_gbk + "\r\n" + heading2 + u8"[空]"_gbk;
    return result;
}

}  // namespace

bool searchMatches(std::string_view candidate, std::string_view key, const MatchOptions& options) {
    if (candidate.empty()) return false;
    // Pseudo-exact matching compares only the start. substr clamps to the candidate's size, so
    // "ab" against key "abc" gives "ab" != "abc" and fails. An empty key matches every non-empty
    // text.
    if (options.exactMatch && options.pseudoExact) return candidate.substr(0, key.size()) == key;
    // Plain exact matching needs equal texts, so an empty key never matches here, since the
    // candidate is never empty.
    if (options.exactMatch) return candidate == key;
    return key.empty() || containsText(candidate, key);
}

std::vector<std::size_t> searchHits(std::string_view key, const SideRows& side, SearchColumn column,
                                    const MatchOptions& options) {
    // The uint32_t hit rows are widened to size_t for the caller.
    const Hits hits = foldedKeyHits(options.caseSensitive ? std::string(key) : asciiLower(key), side, column, options);
    return {hits.begin(), hits.end()};
}

std::string searchItems(std::string_view key, const SideRows& side1, const SideRows& side2, SearchColumn column,
                        const MatchOptions& options, std::string_view profileWord) {
    // Both overloads run the same template; they differ only in how each side holds its names and
    // values.
    return searchItemsOf(key, side1, side2, column, options, profileWord);
}

std::string searchItems(std::string_view key, const SideColumns& side1, const SideColumns& side2, SearchColumn column,
                        const MatchOptions& options, std::string_view profileWord) {
    return searchItemsOf(key, side1, side2, column, options, profileWord);
}

}  // namespace varimonde
