// SPDX-License-Identifier: GPL-3.0-or-later
// Plain reference versions of the core's fast algorithms, written straight from their rules:
// the search as a walk from one character to the next, the comparison as a scan from the top,
// and the sort as keys inserted one by one into a vector; and the character counts that a
// code-page conversion keeps. The unit tests and the fuzz targets check the real ones against them.
#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/compare/compare_sides.h"
#include "core/ordering/list_ordering.h"
#include "core/text/gbk_literal.h"
#include "core/text/gbk_text.h"

namespace varimonde::reference {

inline constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

// The first match at a character boundary, trying one position after another.
inline std::size_t plainFindText(std::string_view text, std::string_view needle, std::size_t from) {
    if (needle.empty()) return kNotFound;
    for (std::size_t pos = from; pos < text.size(); pos += charLength(text, pos))
        if (text.substr(pos, needle.size()) == needle) return pos;
    return kNotFound;
}

// Blanks removed character by character: a half-width blank (0x20) and a full-width one (A1 A1)
// go; with `lineBreaksToo`, every CR and LF byte goes as well, a trail byte included.
inline std::string plainRemoveBlanks(std::string_view text, bool lineBreaksToo) {
    std::string out;
    for (std::size_t pos = 0; pos < text.size(); pos += charLength(text, pos)) {
        const std::string_view character = text.substr(pos, charLength(text, pos));
        if (character == " " || character == "\xA1\xA1") continue;
        for (char c : character)
            if (!lineBreaksToo || (c != '\r' && c != '\n')) out.push_back(c);
    }
    return out;
}

// Characters of a GBK text: a double-byte character is one.
inline std::size_t gbkCharacterCount(std::string_view gbk) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < gbk.size(); pos += charLength(gbk, pos)) ++count;
    return count;
}

// Characters of a UTF-16 text: a surrogate pair is one, and so is a lone surrogate.
inline std::size_t utf16CharacterCount(std::u16string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool high = text[i] >= 0xD800 && text[i] <= 0xDBFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) ++i;
        ++count;
    }
    return count;
}

struct Outcome {
    std::vector<std::size_t> missingOnSide1;
    std::vector<std::size_t> missingOnSide2;
    std::vector<ValueDifference> differences;
    bool operator==(const Outcome&) const = default;
};

inline Outcome outcomeOf(const ComparisonResult& result) {
    return {result.missingOnSide1, result.missingOnSide2, result.differences};
}

inline void PrintTo(const Outcome& outcome, std::ostream* out) {
    auto list = [&](const char* label, const std::vector<std::size_t>& rows) {
        *out << label << "{";
        for (std::size_t row : rows) *out << row << " ";
        *out << "} ";
    };
    list("missing1", outcome.missingOnSide1);
    list("missing2", outcome.missingOnSide2);
    *out << "differences{";
    for (const ValueDifference& d : outcome.differences) *out << d.row1 << "->" << d.row2 << " ";
    *out << "}";
}

// The comparison as a scan from the top with the plain rule.
inline Outcome plainComparison(const SideRows& side1, const SideRows& side2, const MatchOptions& options) {
    Outcome outcome;
    for (std::size_t row1 = 0; row1 < side1.names.size(); ++row1) {
        std::size_t found = kNoRow;
        for (std::size_t row2 = 0; row2 < side2.names.size() && found == kNoRow; ++row2)
            if (nameMatches(side1.names[row1], side2.names[row2], options)) found = row2;
        if (found == kNoRow)
            outcome.missingOnSide2.push_back(row1);
        else if (side1.values[row1] != side2.values[found])
            outcome.differences.push_back({row1, found});
    }
    for (std::size_t row2 = 0; row2 < side2.names.size(); ++row2) {
        const bool found = std::any_of(side1.names.begin(), side1.names.end(), [&](std::string_view name1) {
            return nameMatches(side2.names[row2], name1, options);
        });
        if (!found) outcome.missingOnSide1.push_back(row2);
    }
    return outcome;
}

// The sort exactly as described: keys inserted one by one into a plain vector.
inline std::vector<std::size_t> plainInsertionPlacement(const std::vector<std::string>& keys,
                                                        const std::vector<std::string>& keyMap, SortKeyType type,
                                                        bool caseSensitive, bool ascending) {
    type = sortKeyTypeFrom(static_cast<int>(type));
    std::vector<std::string> sorted;
    std::vector<std::size_t> placement;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::string key = type == SortKeyType::ImageIndex ? keys[i] : std::string(trimBlanks(keys[i]));
        for (const std::string& entry : keyMap) {
            if (entry.starts_with(key + ":")) {
                key = replaceAll(entry, key + ":", "");
                break;
            }
        }
        std::size_t position = 0;
        if (type == SortKeyType::Flag) {
            position = key == gbk(u8"假") ? i + 1 : 1;
        } else {
            const SortKeyType searchType = type == SortKeyType::ImageIndex ? SortKeyType::Number : type;
            position = findInsertPosition(sorted, key, searchType, caseSensitive);
            sorted.insert(sorted.begin() + (static_cast<long>(position) - 1), key);
        }
        // Positions count from 1: the offset is made first, for begin() + position alone would
        // step past the end of an empty vector.
        placement.insert(placement.begin() + (static_cast<long>(position) - 1), i);
    }
    if (!ascending) std::reverse(placement.begin(), placement.end());
    return placement;
}

}  // namespace varimonde::reference
