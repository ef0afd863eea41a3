// SPDX-License-Identifier: GPL-3.0-or-later
// Where two values part: the character runs of each text that the other lacks.
//
// The two texts are the ones the boxes show (decoded or not, as the decode switch says); the
// marks are byte ranges of those GBK texts that always begin and end at a character boundary,
// so a double-byte character is marked whole or not at all. Marked runs of side 1 are what a
// shortest edit script deletes, those of side 2 what it inserts; a changed run is marked on
// both. The script is Myers' O(NP) difference (Wu, Manber, Myers and Miller, "An O(NP)
// sequence comparison algorithm", 1990) from the dtl library, run on the part between the
// common start and the common end. When that part is longer than kMaxDiffedCharacters on
// either side, the script is not computed: only the first and the last differing character
// of each side is marked and `approximate` says so.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace varimonde {

// Characters per side, after the common start and end are set aside, up to which the
// difference is computed exactly. The work grows with the length times the number of
// differing characters: two wholly different texts of this length take 10 to 30 ms
// (bench/value_difference_bench), a value that differs in a few places far less at any length.
inline constexpr std::size_t kMaxDiffedCharacters = 1000;

struct MarkedRun {
    std::size_t offset;  // in GBK bytes
    std::size_t length;  // in GBK bytes, never 0
    bool operator==(const MarkedRun&) const = default;
};

struct ValueMarks {
    std::vector<MarkedRun> side1;  // runs of the first text that the second lacks
    std::vector<MarkedRun> side2;  // runs of the second text that the first lacks
    bool approximate = false;      // only the first and last differing characters are marked
    // Places (GBK byte offsets, at character boundaries) where the other text has characters
    // that this one lacks and nothing of this one stands in their stead: a pure insertion on the
    // other side, which no run of this side shows. A place beside a run of this side is left out.
    std::vector<std::size_t> gaps1;
    std::vector<std::size_t> gaps2;
    bool operator==(const ValueMarks&) const = default;
};

// Equal texts give no marks. `maxDiffed` is the bound above; tests lower it.
ValueMarks markValueDifference(std::string_view text1, std::string_view text2,
                               std::size_t maxDiffed = kMaxDiffedCharacters);

}  // namespace varimonde
