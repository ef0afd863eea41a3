// SPDX-License-Identifier: GPL-3.0-or-later
// Sorting records that carry the first sixteen bytes of their text as two numbers.
//
// A most-significant-byte-first radix sort over those cached heads: each pass splits a range by
// one byte of the head, so after a pass or two the ranges are small enough to stay in the cache,
// where a comparison sort of a large array keeps missing it. A byte that every record of a range
// has alike splits nothing and costs only its counting pass. Ranges of a few records, and records
// whose whole heads are equal, are finished by the caller's comparison, which must order heads as
// the bytes do (high word first, each word compared as an unsigned number). Records that compare
// equal end up in no particular order, as with std::sort.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace varimonde {

namespace head_sort_detail {

// Below this many records a comparison sort is cheaper than a counting pass over 256 buckets.
inline constexpr std::size_t kSmallRange = 48;

// Sorts [begin, end) by head bytes from `digit` on (0 is the highest byte of the high word);
// `scratch` has room for as many records.
template <class Record, class HeadOf, class Less>
void sortFromDigit(Record* begin, Record* end, Record* scratch, unsigned digit, const HeadOf& headOf,
                   const Less& less) {
    const auto byteOf = [&](const Record& record) {
        const auto [high, low] = headOf(record);
        const std::uint64_t word = digit < 8 ? high : low;
        return static_cast<std::size_t>(word >> (8 * (7 - digit % 8)) & 0xFF);
    };
    while (true) {
        const std::size_t size = static_cast<std::size_t>(end - begin);
        if (size <= kSmallRange || digit >= 16) {
            std::sort(begin, end, less);
            return;
        }
        std::array<std::size_t, 257> starts{};
        for (const Record* r = begin; r != end; ++r) ++starts[byteOf(*r) + 1];
        if (std::find(starts.begin() + 1, starts.end(), size) != starts.end()) {
            ++digit;  // every record has this byte alike
            continue;
        }
        for (std::size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
        std::array<std::size_t, 256> next;
        std::copy(starts.begin(), starts.end() - 1, next.begin());
        for (const Record* r = begin; r != end; ++r) scratch[next[byteOf(*r)]++] = *r;
        std::copy(scratch, scratch + size, begin);
        for (std::size_t b = 0; b < 256; ++b) {
            if (starts[b + 1] - starts[b] > 1)
                sortFromDigit(begin + starts[b], begin + starts[b + 1], scratch, digit + 1, headOf, less);
        }
        return;
    }
}

}  // namespace head_sort_detail

// Sorts `records` by `less`. `headOf(record)` gives the pair {high, low} of the head's two words.
template <class Record, class HeadOf, class Less>
void sortByHeads(std::vector<Record>& records, const HeadOf& headOf, const Less& less) {
    if (records.size() <= head_sort_detail::kSmallRange) {
        std::sort(records.begin(), records.end(), less);
        return;
    }
    std::vector<Record> scratch(records.size());
    head_sort_detail::sortFromDigit(records.data(), records.data() + records.size(), scratch.data(), 0u, headOf,
                                    less);
}

}  // namespace varimonde
