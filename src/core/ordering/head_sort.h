// SPDX-License-Identifier: GPL-3.0-or-later
// Sorting records that carry the first sixteen bytes of their text as two numbers.
//
// Radix passes over those cached heads, and only over the bytes in which some heads differ.
// When they differ in many bytes, the sort splits by one byte from the first (for a large array,
// the first split in place, so that only the largest of its parts needs room to move into): after
// a split or two the ranges are small enough to stay in the cache, where a comparison sort of a
// large array keeps missing it. When they differ in a few (numbered names behind a common
// beginning), a pass per byte from the last over the whole array is cheaper. Small ranges, and
// records whose whole heads are equal, are finished by the caller's comparison, which must order
// heads as the bytes do (high word first, each word compared as an unsigned number). Records that
// compare equal end up in no particular order, as with std::sort.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/process/fresh_pages.h"

namespace varimonde {

namespace head_sort_detail {

// Below this many records a comparison sort is cheaper than a counting pass over 256 buckets.
inline constexpr std::size_t kSmallRange = 64;

// Byte `digit` of a head (0 is the highest byte of the high word).
template <class Record, class HeadOf>
std::size_t headByte(const Record& record, unsigned digit, const HeadOf& headOf) {
    const auto [high, low] = headOf(record);
    const std::uint64_t word = digit < 8 ? high : low;
    return static_cast<std::size_t>(word >> (8 * (7 - digit % 8)) & 0xFF);
}

// How a range splits by its first head byte, from `digit` on, in which its records differ.
struct Split {
    unsigned digit = 0;
    std::size_t lowest = 0;  // the lowest and highest byte values found
    std::size_t highest = 0;
    std::array<std::size_t, 257> starts;  // starts[b]: where the bucket of byte b begins
};

// Finds the split of [data, data + size) by its first useful head byte from `digit` on (0 is the
// highest byte of the high word; bit d of `useful` set: some records differ in byte d). False
// when the range is small or its heads are all alike: a comparison sort then finishes it. Written
// into the caller's `split`: a sort makes one per range, and the counts are 2 KB.
template <class Record, class HeadOf>
bool findSplit(const Record* data, std::size_t size, unsigned digit, std::uint32_t useful, const HeadOf& headOf,
               Split& split) {
    while (true) {
        while (digit < 16 && (useful >> digit & 1) == 0) ++digit;
        if (size <= kSmallRange || digit >= 16) return false;
        split.starts.fill(0);
        split.lowest = 255;
        split.highest = 0;
        for (std::size_t k = 0; k < size; ++k) {
            const std::size_t byte = headByte(data[k], digit, headOf);
            ++split.starts[byte + 1];
            split.lowest = std::min(split.lowest, byte);
            split.highest = std::max(split.highest, byte);
        }
        if (split.lowest != split.highest) break;
        ++digit;  // every record has this byte alike
    }
    split.digit = digit;
    // Only the buckets from the lowest byte to the highest are walked: names often use a few
    // dozen byte values, and small ranges would otherwise spend most of their time on empty ones.
    for (std::size_t b = split.lowest + 1; b <= split.highest + 1; ++b) split.starts[b] += split.starts[b - 1];
    return true;
}

// Sorts the records in [data, data + size) by head bytes from `digit` on among the `useful` ones,
// using `buffer` (as long) as room to move them. Each split moves the records into the other
// array, so no pass copies them back: the sorted records end in `data` when `endInData`, else in
// `buffer`.
template <class Record, class HeadOf, class Less>
void sortFromDigit(Record* data, Record* buffer, std::size_t size, unsigned digit, std::uint32_t useful, bool endInData,
                   const HeadOf& headOf, const Less& less) {
    Split split;
    if (!findSplit(data, size, digit, useful, headOf, split)) {
        std::sort(data, data + size, less);
        if (!endInData) std::copy(data, data + size, buffer);
        return;
    }
    const auto byteOf = [&](const Record& record) { return headByte(record, split.digit, headOf); };
    std::array<std::size_t, 256> next;
    std::copy(split.starts.begin() + split.lowest, split.starts.begin() + split.highest + 1,
              next.begin() + split.lowest);
    for (std::size_t k = 0; k < size; ++k) buffer[next[byteOf(data[k])]++] = data[k];
    for (std::size_t b = split.lowest; b <= split.highest; ++b) {
        const std::size_t count = split.starts[b + 1] - split.starts[b];
        if (count == 0) continue;
        sortFromDigit(buffer + split.starts[b], data + split.starts[b], count, split.digit + 1, useful, !endInData,
                      headOf, less);
    }
}

// The same with room for the largest bucket only: the first split moves the records into their
// buckets in place, each displaced record in turn to its own bucket, and the buckets are then
// sorted one after another. For a million names spread over a few first letters the sort holds a
// fraction of the records a second time instead of all of them.
template <class Record, class HeadOf, class Less>
void sortInPlaceFromDigit(Record* data, std::size_t size, std::uint32_t useful, const HeadOf& headOf,
                          const Less& less) {
    Split split;
    if (!findSplit(data, size, 0u, useful, headOf, split)) {
        std::sort(data, data + size, less);
        return;
    }
    const auto byteOf = [&](const Record& record) { return headByte(record, split.digit, headOf); };
    std::array<std::size_t, 256> next;
    std::copy(split.starts.begin() + split.lowest, split.starts.begin() + split.highest + 1,
              next.begin() + split.lowest);
    std::size_t largest = 0;
    for (std::size_t b = split.lowest; b <= split.highest; ++b) {
        const std::size_t end = split.starts[b + 1];
        largest = std::max(largest, end - split.starts[b]);
        while (next[b] < end) {
            Record record = std::move(data[next[b]]);
            for (std::size_t target = byteOf(record); target != b; target = byteOf(record))
                std::swap(record, data[next[target]++]);
            data[next[b]++] = std::move(record);
        }
    }
    // Room left as it comes: every split writes each slot before reading it.
    const ResidentRoom<Record> scratch = residentRoomFor<Record>(largest);
    for (std::size_t b = split.lowest; b <= split.highest; ++b) {
        const std::size_t count = split.starts[b + 1] - split.starts[b];
        if (count == 0) continue;
        sortFromDigit(data + split.starts[b], scratch.get(), count, split.digit + 1, useful, true, headOf, less);
    }
}

// Heads that differ in at most this many bytes are sorted by passes from the last byte.
inline constexpr int kFewDigits = 8;

// A record's useful head bytes packed into one number that orders as the head does, beside the
// record's place.
struct PackedHead {
    std::uint64_t key;
    std::uint32_t place;
};

// The widest digit of a pass over packed heads: 2048 buckets stay in the nearest cache.
inline constexpr unsigned kPassBits = 11;

// Heads that differ in a few bytes: each useful byte is replaced by its rank among the values
// that byte takes (numbered names use a dozen, so four bits), the ranks are packed into one
// number, and that number is sorted by passes of up to eleven bits from the lowest, each
// keeping the order of the one before; five bytes of digits become two passes instead of five.
// The records then follow their packed heads, and the runs of equal heads are put in order by
// `less`.
template <class Record, class HeadOf, class Less>
void sortFromLastDigit(Record* records, std::size_t size, std::uint32_t useful, const HeadOf& headOf,
                       const Less& less) {
    std::array<unsigned, kFewDigits> digits{};
    std::size_t digitCount = 0;
    for (unsigned digit = 0; digit < 16; ++digit)
        if ((useful >> digit & 1) != 0) digits[digitCount++] = digit;
    std::array<std::array<bool, 256>, kFewDigits> seen{};
    for (std::size_t k = 0; k < size; ++k)
        for (std::size_t d = 0; d < digitCount; ++d) seen[d][headByte(records[k], digits[d], headOf)] = true;
    std::array<std::array<std::uint8_t, 256>, kFewDigits> rank{};
    std::array<unsigned, kFewDigits> bits{};
    unsigned totalBits = 0;
    for (std::size_t d = 0; d < digitCount; ++d) {
        unsigned values = 0;
        for (std::size_t b = 0; b < 256; ++b) {
            rank[d][b] = static_cast<std::uint8_t>(values);
            values += seen[d][b] ? 1 : 0;
        }
        bits[d] = static_cast<unsigned>(std::bit_width(values - 1));
        totalBits += bits[d];
    }
    const unsigned passes = (totalBits + kPassBits - 1) / kPassBits;
    const unsigned passBits = passes == 0 ? 0 : (totalBits + passes - 1) / passes;
    const std::uint64_t passMask = (std::uint64_t{1} << passBits) - 1;
    const std::size_t buckets = std::size_t{1} << passBits;
    std::vector<std::size_t> starts(passes * buckets, 0);
    ResidentRoom<PackedHead> packed = residentRoomFor<PackedHead>(size);
    for (std::size_t k = 0; k < size; ++k) {
        std::uint64_t key = 0;
        for (std::size_t d = 0; d < digitCount; ++d)
            key = key << bits[d] | rank[d][headByte(records[k], digits[d], headOf)];
        packed[k] = {key, static_cast<std::uint32_t>(k)};
        for (unsigned pass = 0; pass < passes; ++pass) ++starts[pass * buckets + (key >> (pass * passBits) & passMask)];
    }
    ResidentRoom<PackedHead> moved = residentRoomFor<PackedHead>(size);
    PackedHead* from = packed.get();
    PackedHead* to = moved.get();
    for (unsigned pass = 0; pass < passes; ++pass) {
        std::size_t* const next = starts.data() + pass * buckets;
        std::size_t start = 0;
        for (std::size_t b = 0; b < buckets; ++b) start += std::exchange(next[b], start);
        for (std::size_t k = 0; k < size; ++k) to[next[from[k].key >> (pass * passBits) & passMask]++] = from[k];
        std::swap(from, to);
    }
    // The array the last pass read from is free again before the records move.
    (from == packed.get() ? moved : packed).reset();
    const ResidentRoom<Record> scratch = residentRoomFor<Record>(size);
    for (std::size_t k = 0; k < size; ++k) scratch[k] = std::move(records[from[k].place]);
    std::move(scratch.get(), scratch.get() + size, records);
    for (std::size_t first = 0; first < size;) {
        std::size_t end = first + 1;
        while (end < size && from[end].key == from[first].key) ++end;
        if (end - first > 1) std::sort(records + first, records + end, less);
        first = end;
    }
}

}  // namespace head_sort_detail

// Never: the records are always split into a second array.
inline constexpr std::size_t kNeverInPlace = static_cast<std::size_t>(-1);

// Sorts the `count` records at `records` by `less`. `headOf(record)` gives the pair {high, low} of
// the head's two words. Records taking `inPlaceBytes` or more have their first split made in place,
// which holds a second copy of the largest part only instead of all of them, at about a fifth more
// time for the sort.
template <class Record, class HeadOf, class Less>
void sortByHeads(Record* records, std::size_t count, const HeadOf& headOf, const Less& less,
                 std::size_t inPlaceBytes = kNeverInPlace) {
    if (count <= head_sort_detail::kSmallRange) {
        std::sort(records, records + count, less);
        return;
    }
    // Bytes that no two records differ in are never counted.
    const auto [firstHigh, firstLow] = headOf(records[0]);
    std::uint64_t highDiffers = 0;
    std::uint64_t lowDiffers = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const auto [high, low] = headOf(records[k]);
        highDiffers |= high ^ firstHigh;
        lowDiffers |= low ^ firstLow;
    }
    std::uint32_t useful = 0;
    for (unsigned digit = 0; digit < 16; ++digit) {
        const std::uint64_t differs = digit < 8 ? highDiffers : lowDiffers;
        if ((differs >> (8 * (7 - digit % 8)) & 0xFF) != 0) useful |= std::uint32_t{1} << digit;
    }
    if (std::popcount(useful) <= head_sort_detail::kFewDigits) {
        head_sort_detail::sortFromLastDigit(records, count, useful, headOf, less);
        return;
    }
    if (count * sizeof(Record) >= inPlaceBytes) {
        head_sort_detail::sortInPlaceFromDigit(records, count, useful, headOf, less);
        return;
    }
    // Room to move the records into, left as it comes: every split writes each slot before reading it.
    const ResidentRoom<Record> scratch = residentRoomFor<Record>(count);
    head_sort_detail::sortFromDigit(records, scratch.get(), count, 0u, useful, true, headOf, less);
}

}  // namespace varimonde
