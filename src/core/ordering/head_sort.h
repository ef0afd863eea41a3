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

// Sorts the records in [data, data + size) by head bytes from `digit` on (0 is the highest byte
// of the high word), using `buffer` (as long) as room to move them. Each split moves the records
// into the other array, so no pass copies them back: the sorted records end in `data` when
// `endInData`, else in `buffer`.
template <class Record, class HeadOf, class Less>
void sortFromDigit(Record* data, Record* buffer, std::size_t size, unsigned digit, bool endInData, const HeadOf& headOf,
                   const Less& less) {
    const auto byteOf = [&](const Record& record) {
        const auto [high, low] = headOf(record);
        const std::uint64_t word = digit < 8 ? high : low;
        return static_cast<std::size_t>(word >> (8 * (7 - digit % 8)) & 0xFF);
    };
    std::array<std::size_t, 257> starts;
    while (true) {
        if (size <= kSmallRange || digit >= 16) {
            std::sort(data, data + size, less);
            if (!endInData) std::copy(data, data + size, buffer);
            return;
        }
        starts.fill(0);
        for (std::size_t k = 0; k < size; ++k) ++starts[byteOf(data[k]) + 1];
        if (std::find(starts.begin() + 1, starts.end(), size) == starts.end()) break;
        ++digit;  // every record has this byte alike
    }
    for (std::size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
    std::array<std::size_t, 256> next;
    std::copy(starts.begin(), starts.end() - 1, next.begin());
    for (std::size_t k = 0; k < size; ++k) buffer[next[byteOf(data[k])]++] = data[k];
    for (std::size_t b = 0; b < 256; ++b) {
        const std::size_t count = starts[b + 1] - starts[b];
        if (count == 0) continue;
        sortFromDigit(buffer + starts[b], data + starts[b], count, digit + 1, !endInData, headOf, less);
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
    head_sort_detail::sortFromDigit(records.data(), scratch.data(), records.size(), 0u, true, headOf, less);
}

}  // namespace varimonde
