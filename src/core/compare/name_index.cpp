// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/compare/name_index.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <string>

#include "core/ordering/head_sort.h"
#include "core/process/fresh_pages.h"
#include "core/text/gbk_text.h"

namespace varimonde {

RangeMinimum::RangeMinimum(std::vector<std::uint32_t> values) : values_(std::move(values)) {
    const std::size_t blockCount = (values_.size() + kBlock - 1) / kBlock;
    if (blockCount == 0) return;
    std::vector<std::uint32_t> minima(blockCount);
    for (std::size_t b = 0; b < blockCount; ++b)
        minima[b] = scan(b * kBlock, std::min(values_.size(), (b + 1) * kBlock));
    blockLevels_.push_back(std::move(minima));
    for (std::size_t span = 2; span <= blockCount; span *= 2) {
        const std::vector<std::uint32_t>& below = blockLevels_.back();
        std::vector<std::uint32_t> level(blockCount - span + 1);
        for (std::size_t b = 0; b < level.size(); ++b) level[b] = std::min(below[b], below[b + span / 2]);
        blockLevels_.push_back(std::move(level));
    }
}

std::uint32_t RangeMinimum::scan(std::size_t first, std::size_t last) const {
    return *std::min_element(values_.begin() + static_cast<long>(first), values_.begin() + static_cast<long>(last));
}

std::uint32_t RangeMinimum::query(std::size_t first, std::size_t last) const {
    const std::size_t firstBlock = first / kBlock;
    const std::size_t lastBlock = (last - 1) / kBlock;
    if (lastBlock - firstBlock <= 1) return scan(first, last);
    std::uint32_t result = std::min(scan(first, (firstBlock + 1) * kBlock), scan(lastBlock * kBlock, last));
    // Whole blocks in between: two overlapping power-of-two spans cover them.
    const std::size_t wholeBlocks = lastBlock - firstBlock - 1;
    const std::size_t level = static_cast<std::size_t>(std::bit_width(wholeBlocks)) - 1;
    const std::vector<std::uint32_t>& spans = blockLevels_[level];
    result = std::min(result, spans[firstBlock + 1]);
    return std::min(result, spans[lastBlock - (std::size_t{1} << level)]);
}

namespace {

// The names of a side one after another in one buffer, lower-cased when asked. The buffer and
// its starts are rooms: they are written in full, once.
class NameBuffer {
  public:
    template <class Column>
    NameBuffer(const Column& names, bool fold) : count_(names.size()) {
        std::size_t total = 0;
        for (std::size_t row = 0; row < count_; ++row) total += names[row].size();
        text_ = residentRoomFor<char>(total);
        textSize_ = total;
        starts_ = residentRoomFor<std::uint32_t>(count_ + 1);
        // The caller's names may lie anywhere in memory: fetch a few ahead of the copy.
        constexpr std::size_t kAhead = 8;
        std::size_t filled = 0;
        for (std::size_t row = 0; row < count_; ++row) {
            if (row + kAhead < count_) __builtin_prefetch(names[row + kAhead].data());
            const std::string_view name = names[row];
            starts_[row] = static_cast<std::uint32_t>(filled);
            std::memcpy(text_.get() + filled, name.data(), name.size());
            if (fold) asciiLowerInPlace(text_.get() + filled, name.size());
            filled += name.size();
        }
        starts_[count_] = static_cast<std::uint32_t>(filled);
    }

    std::size_t size() const { return count_; }
    void prefetchEntry(std::size_t row) const { __builtin_prefetch(&starts_[row]); }
    void prefetchText(std::size_t row) const { __builtin_prefetch(text_.get() + starts_[row]); }
    std::uint32_t start(std::size_t row) const { return starts_[row]; }
    std::uint32_t end(std::size_t row) const { return starts_[row + 1]; }
    std::string_view name(std::size_t row) const { return {text_.get() + starts_[row], end(row) - start(row)}; }
    std::string_view text() const { return {text_.get(), textSize_}; }

  private:
    std::size_t count_;
    ResidentRoom<char> text_;
    std::size_t textSize_ = 0;
    ResidentRoom<std::uint32_t> starts_;
};

// --- exact modes: a hash table of first occurrences ------------------------------------

// The caller's names as they are, where nothing needs to be lower-cased: views, or a list's column.
template <class Column>
class NameViews {
  public:
    explicit NameViews(const Column& names) : names_(names) {}
    std::size_t size() const { return names_.size(); }
    void prefetchEntry(std::size_t row) const { prefetchRow(names_, row); }
    void prefetchText(std::size_t row) const { __builtin_prefetch(names_[row].data()); }
    std::string_view name(std::size_t row) const { return names_[row]; }

  private:
    const Column& names_;
};

// A row with the low half of its name's hash; the high half chose its partition.
struct HashedRow {
    std::uint32_t hashLow;
    std::uint32_t row;
};

// Partitions of up to about this many names of the larger side.
constexpr std::size_t kPartitionRows = 8192;

unsigned partitionBits(std::size_t largerSide) {
    return static_cast<unsigned>(std::bit_width(largerSide / kPartitionRows));
}

std::size_t partitionOf(std::uint64_t hash, unsigned bits) {
    return bits == 0 ? 0 : static_cast<std::size_t>(hash >> (64 - bits));
}

// A side's rows grouped by the top bits of their names' hashes, rows ascending within a group.
// Both sides split alike, equal names meet in the same partition, and each partition's table
// is small enough to stay in the cache, where one table for a million names would not. All
// partitions lie in one array, made resident in one step: a million rows fill 8 MB that would
// otherwise fault in 4 KB at a time over a few hundred separate blocks.
class HashPartitions {
  public:
    // One pass: each row goes straight to its partition, whose room in the array is its share and
    // a margin, so neither the hashes nor a count of each partition need to be kept first. Empty
    // when some partition outgrows its room (many rows of one name).
    template <class Names>
    static std::optional<HashPartitions> inShares(const Names& names, unsigned bits) {
        const std::size_t partitions = std::size_t{1} << bits;
        const std::size_t share = names.size() >> bits;
        const std::size_t room = share + share / 8 + 16;
        HashPartitions split;
        split.rows_ = residentRoomFor<HashedRow>(partitions * room);
        split.firsts_.resize(partitions);
        split.ends_.resize(partitions);
        for (std::size_t p = 0; p < partitions; ++p) split.firsts_[p] = split.ends_[p] = p * room;
        const bool fitted = split.place(names, bits, [&](std::size_t p) { return split.ends_[p] < (p + 1) * room; });
        return fitted ? std::optional(std::move(split)) : std::nullopt;
    }

    // Two passes: the size of each partition counted first, then the rows placed.
    template <class Names>
    static HashPartitions counted(const Names& names, unsigned bits) {
        const std::size_t partitions = std::size_t{1} << bits;
        HashPartitions split;
        std::vector<std::size_t> sizes(partitions, 0);
        for (std::size_t row = 0; row < names.size(); ++row) ++sizes[partitionOf(hashOf(names.name(row)), bits)];
        split.rows_ = residentRoomFor<HashedRow>(names.size());
        split.firsts_.resize(partitions);
        split.ends_.resize(partitions);
        std::size_t start = 0;
        for (std::size_t p = 0; p < partitions; ++p) {
            split.firsts_[p] = split.ends_[p] = start;
            start += sizes[p];
        }
        split.place(names, bits, [](std::size_t) { return true; });
        return split;
    }

    std::size_t size() const { return firsts_.size(); }
    std::span<const HashedRow> operator[](std::size_t p) const {
        return {rows_.get() + firsts_[p], rows_.get() + ends_[p]};
    }

    static std::uint64_t hashOf(std::string_view name) { return std::hash<std::string_view>()(name); }

  private:
    // Appends every row to its partition while `hasRoom(partition)`; false when a row found none.
    template <class Names, class HasRoom>
    bool place(const Names& names, unsigned bits, const HasRoom& hasRoom) {
        // Names of a side read in a list's order may still lie anywhere in memory: fetch ahead.
        constexpr std::size_t kAhead = 8;
        for (std::size_t row = 0; row < names.size(); ++row) {
            if (row + 2 * kAhead < names.size()) names.prefetchEntry(row + 2 * kAhead);
            if (row + kAhead < names.size()) names.prefetchText(row + kAhead);
            const std::uint64_t h = hashOf(names.name(row));
            const std::size_t p = partitionOf(h, bits);
            if (!hasRoom(p)) return false;
            rows_[ends_[p]++] = {static_cast<std::uint32_t>(h), static_cast<std::uint32_t>(row)};
        }
        return true;
    }

    ResidentRoom<HashedRow> rows_;
    std::vector<std::size_t> firsts_;  // where each partition begins in rows_
    std::vector<std::size_t> ends_;    // and where it ends
};

template <class Names>
HashPartitions partitionByHash(const Names& names, unsigned bits) {
    if (std::optional<HashPartitions> split = HashPartitions::inShares(names, bits)) return std::move(*split);
    return HashPartitions::counted(names, bits);
}

// A slot of a partition's table, one per distinct hash among its side-2 rows: the hash held beside
// its rows, so that a probe reads the table alone.
struct HashSlot {
    std::uint32_t hashLow;
    std::uint32_t candidate;    // 0: empty, else 1 + the partition index of the first side-2 row with the hash
    std::uint32_t firstWanted;  // 0, or 1 + the first side-1 row with the hash
};

// Scratch space kept from one partition to the next. The table is all empty between partitions:
// each partition empties the slots it filled, which costs less than clearing the whole table.
struct MatchScratch {
    std::vector<HashSlot> table;
    std::vector<std::uint32_t> slotOf;  // the slot of each side-2 row of the partition
};

// Both directions for one partition by hash alone, written into `matched`: for each side-1 row the
// first side-2 row with its hash, and for each side-2 row the first side-1 row with its hash. One
// table of the side-2 rows serves both: probing it with the side-1 rows from the top records in
// each slot the first side-1 row that reached it. Only hashes are read here, all of them close
// together; the names are compared afterwards (`confirmByName`).
void matchHashes(std::span<const HashedRow> rows1, std::span<const HashedRow> rows2, MatchScratch& scratch,
                 MatchedRows& matched) {
    if (rows1.empty() || rows2.empty()) return;
    // A quarter full at most: a probe then mostly ends at its first slot, and the branches that
    // follow it are mostly foreseen.
    const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, rows2.size() * 4));
    const std::size_t mask = capacity - 1;
    std::vector<HashSlot>& table = scratch.table;
    if (table.size() < capacity) table.assign(capacity, HashSlot{0, 0, 0});
    // The slot holding this hash, or the first free slot after its home.
    auto probe = [&](std::uint32_t hashLow) {
        std::size_t i = hashLow & mask;
        while (table[i].candidate != 0 && table[i].hashLow != hashLow) i = (i + 1) & mask;
        return i;
    };
    scratch.slotOf.resize(rows2.size());
    for (std::size_t k = 0; k < rows2.size(); ++k) {
        const std::size_t slot = probe(rows2[k].hashLow);
        if (table[slot].candidate == 0)  // the first from the top stays
            table[slot] = {rows2[k].hashLow, static_cast<std::uint32_t>(k + 1), 0};
        scratch.slotOf[k] = static_cast<std::uint32_t>(slot);
    }
    for (const HashedRow& wanted : rows1) {
        HashSlot& slot = table[probe(wanted.hashLow)];
        if (slot.candidate == 0) continue;
        matched.inSide2[wanted.row] = rows2[slot.candidate - 1].row;
        if (slot.firstWanted == 0) slot.firstWanted = wanted.row + 1;
    }
    for (std::size_t k = 0; k < rows2.size(); ++k) {
        const std::uint32_t firstWanted = table[scratch.slotOf[k]].firstWanted;
        if (firstWanted != 0) matched.inSide1[rows2[k].row] = firstWanted - 1;
    }
    // Only side-2 rows fill slots; a probe that finds none writes nothing.
    for (const std::uint32_t slot : scratch.slotOf) table[slot] = HashSlot{0, 0, 0};
}

// The first candidate row named `name`, found by scanning its partition; for the rare name whose
// hash another name shares.
template <class Names>
MatchedRow firstRowNamed(std::string_view name, const Names& candidates, const HashPartitions& partitions,
                         unsigned bits) {
    const std::uint64_t h = HashPartitions::hashOf(name);
    for (const HashedRow& entry : partitions[partitionOf(h, bits)]) {
        if (entry.hashLow == static_cast<std::uint32_t>(h) && candidates.name(entry.row) == name) return entry.row;
    }
    return kNoRow;
}

// Checks each match by hash against the names, wanted rows in order and the candidates' names
// fetched ahead, so the cache misses of names scattered over a large text overlap. A match the
// other direction has already confirmed (`confirmed`: its confirmed matches, or null) is taken
// without reading the names: when the candidate's own first match is the wanted row, the two
// names are equal.
template <class Names>
void confirmByName(const Names& wanted, const Names& candidates, const HashPartitions& candidatePartitions,
                   unsigned bits, std::vector<MatchedRow>& found, const std::vector<MatchedRow>* confirmed) {
    constexpr std::size_t kAhead = 16;
    const std::size_t count = found.size();
    const auto settled = [&](std::size_t q) { return confirmed != nullptr && (*confirmed)[found[q]] == q; };
    for (std::size_t q = 0; q < count; ++q) {
        // Where the other direction settles most matches, its answers are what is read ahead.
        if (q + kAhead < count && found[q + kAhead] != kNoRow) {
            if (confirmed != nullptr)
                __builtin_prefetch(confirmed->data() + found[q + kAhead]);
            else
                candidates.prefetchEntry(found[q + kAhead]);
        }
        if (confirmed == nullptr && q + kAhead / 2 < count && found[q + kAhead / 2] != kNoRow)
            candidates.prefetchText(found[q + kAhead / 2]);
        if (found[q] == kNoRow || settled(q)) continue;
        const std::string_view name = wanted.name(q);
        if (candidates.name(found[q]) != name) found[q] = firstRowNamed(name, candidates, candidatePartitions, bits);
    }
}

// Both directions of the exact match: for each name of a side, the first row of the other side
// with the same name. A match by hash is the first row with that name whenever the names agree,
// as every row with the name has the hash.
template <class Names>
MatchedRows exactMatches(const Names& names1, const Names& names2) {
    const unsigned bits = partitionBits(std::max(names1.size(), names2.size()));
    const HashPartitions partitions1 = partitionByHash(names1, bits);
    const HashPartitions partitions2 = partitionByHash(names2, bits);
    MatchedRows matched{residentFilled(names1.size(), kNoRow), residentFilled(names2.size(), kNoRow)};
    MatchScratch scratch;
    for (std::size_t p = 0; p < partitions1.size(); ++p) matchHashes(partitions1[p], partitions2[p], scratch, matched);
    confirmByName(names1, names2, partitions2, bits, matched.inSide2, nullptr);
    confirmByName(names2, names1, partitions1, bits, matched.inSide1, &matched.inSide2);
    return matched;
}

// --- prefix and contains modes: texts in byte order ------------------------------------

// The first 16 bytes of a text as two big-endian numbers, zero-padded: comparing heads
// compares those bytes, and a text that ends early compares as if followed by zeros.
struct Head {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    auto operator<=>(const Head&) const = default;
};

constexpr std::size_t kHeadBytes = 16;

Head headOf(std::string_view text) {
    Head head;
    for (std::size_t i = 0; i < kHeadBytes; ++i) {
        const std::uint64_t byte = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
        std::uint64_t& half = i < 8 ? head.high : head.low;
        half = half << 8 | byte;
    }
    return head;
}

// The head cut to its first `count` bytes (the rest zero).
Head cutHead(Head head, std::size_t count) {
    if (count >= kHeadBytes) return head;
    if (count >= 8) {
        head.low &= count == 8 ? 0 : ~std::uint64_t{0} << (8 * (kHeadBytes - count));
        return head;
    }
    head.high &= count == 0 ? 0 : ~std::uint64_t{0} << (8 * (8 - count));
    head.low = 0;
    return head;
}

// One indexed text: its head held inline so that most comparisons stay in the entry
// array, where the whole text lies in the buffer, and its row.
struct Entry {
    Head head;
    std::uint32_t start;
    std::uint32_t length;
    std::uint32_t row;
};

// Texts of one buffer kept in byte order. The entries lie in a room: a side of 100k names fills
// 4 MB, which would otherwise fault in 4 KB at a time.
class OrderedTexts {
  public:
    explicit OrderedTexts(std::string_view text) : text_(text) {}

    void add(std::uint32_t start, std::uint32_t length, std::uint32_t row) {
        if (count_ == capacity_) reserve(std::max<std::size_t>(16, 2 * capacity_));
        entries_[count_++] = {headOf(text_.substr(start, length)), start, length, row};
    }

    // Room for `count` entries in all, the ones added kept.
    void reserve(std::size_t count) {
        if (count <= capacity_) return;
        ResidentRoom<Entry> room = residentRoomFor<Entry>(count);
        if (count_ > 0) std::memcpy(room.get(), entries_.get(), count_ * sizeof(Entry));
        entries_ = std::move(room);
        capacity_ = count;
    }

    // Sorts by the cached heads first; a comparison reads the buffer only past equal heads.
    void sort() {
        sortByHeads(
            entries_.get(), count_,
            [](const Entry& entry) {
                return std::pair{entry.head.high, entry.head.low};
            },
            [this](const Entry& a, const Entry& b) { return lessThan(a, b); });
    }

    std::span<const Entry> entries() const { return {entries_.get(), count_}; }
    std::string_view textOf(const Entry& entry) const { return text_.substr(entry.start, entry.length); }

    // For each wanted name (in `wanted`, sorted), the first row among the texts here that
    // begin with it (and, when `exact`, are as long), or kNoRow. Empty wanted names give
    // `emptyRow` when `emptyIsSpecial`.
    std::vector<MatchedRow> firstRows(const OrderedTexts& wanted, bool exact, MatchedRow emptyRow,
                                      bool emptyIsSpecial) const {
        std::vector<std::uint32_t> rows;
        emptyWithResidentRoom(rows, count_);
        for (const Entry& entry : entries()) rows.push_back(entry.row);
        const RangeMinimum firstRow(std::move(rows));

        // Wanted names in byte order: the first text not below each one only moves forward.
        std::vector<MatchedRow> found = residentFilled(wanted.entries().size(), kNoRow);
        std::size_t cursor = 0;
        for (const Entry& query : wanted.entries()) {
            const std::string_view key = wanted.textOf(query);
            if (emptyIsSpecial && key.empty()) {
                found[query.row] = emptyRow;
                continue;
            }
            cursor = gallop(cursor, [&](const Entry& entry) { return compareLeading(entry, key, query.head) < 0; });
            // Texts equal to the key come first among those that begin with it.
            const std::size_t runEnd = gallop(cursor, [&](const Entry& entry) {
                return compareLeading(entry, key, query.head) == 0 && (!exact || entry.length == key.size());
            });
            if (runEnd > cursor) found[query.row] = firstRow.query(cursor, runEnd);
        }
        return found;
    }

  private:
    // Sign of (the entry's text cut to the key's length) against the key: 0 when the text
    // begins with the key. `keyHead` is the key's head.
    int compareLeading(const Entry& entry, std::string_view key, const Head& keyHead) const {
        const std::size_t count = std::min(key.size(), kHeadBytes);
        const Head head = cutHead(entry.head, count);
        if (head != keyHead) return head < keyHead ? -1 : 1;
        if (entry.length < count) return -1;
        if (count == key.size()) return 0;
        if (entry.length == kHeadBytes) return -1;
        const std::size_t cut = std::min<std::size_t>(entry.length, key.size());
        return textOf(entry).substr(kHeadBytes, cut - kHeadBytes).compare(key.substr(kHeadBytes));
    }

    bool lessThan(const Entry& a, const Entry& b) const {
        if (a.head != b.head) return a.head < b.head;
        if (std::min(a.length, b.length) <= kHeadBytes) return a.length < b.length;
        return textOf(a).substr(kHeadBytes) < textOf(b).substr(kHeadBytes);
    }

    // First k from `from` on where `holds` is false, `holds` being true then false. Steps
    // of doubling length, then bisection: cheap when the answer is near.
    template <class Holds>
    std::size_t gallop(std::size_t from, Holds holds) const {
        const std::size_t size = count_;
        std::size_t lo = from;
        std::size_t hi = from;
        for (std::size_t step = 1; hi < size && holds(entries_[hi]); step *= 2) {
            lo = hi + 1;
            hi = lo + step;
        }
        hi = std::min(hi, size);
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (holds(entries_[mid]))
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }

    std::string_view text_;
    ResidentRoom<Entry> entries_;
    std::size_t count_ = 0;
    std::size_t capacity_ = 0;
};

// The wanted names in byte order, each entry's row being its index in `wanted`.
OrderedTexts sortedNames(const NameBuffer& names) {
    OrderedTexts sorted(names.text());
    sorted.reserve(names.size());
    for (std::size_t row = 0; row < names.size(); ++row)
        sorted.add(names.start(row), names.end(row) - names.start(row), static_cast<std::uint32_t>(row));
    sorted.sort();
    return sorted;
}

// The first seven bytes of a suffix (zero-padded) and then its length up to 7: in the
// order of these keys a suffix that is a prefix of another comes first, as in byte order.
std::uint64_t headKey(std::string_view text, std::size_t start, std::size_t end) {
    const std::size_t length = std::min<std::size_t>(end - start, 7);
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < 7; ++i) key = key << 8 | (i < length ? static_cast<unsigned char>(text[start + i]) : 0);
    return key << 8 | length;
}

// Positions of `text` in the byte order of their suffixes, where the suffix at a position
// ends where its own name ends (`ends[pos]`), so no suffix runs into the next name. Equal
// suffixes of different names end up next to each other in any order.
//
// Prefix doubling that only refines open runs: the suffixes are first sorted by their
// seven-byte head; each round then sorts every run of suffixes that are still equal over
// the `covered` bytes compared so far by the rank of the suffix `covered` bytes further on.
// A run is closed once its suffixes are shorter than `covered`: they are then equal.
// Unlike comparing suffixes directly, this stays O(n log n) on long repetitive names.
std::vector<std::uint32_t> sortSuffixes(std::string_view text, const std::vector<std::uint32_t>& ends) {
    const std::size_t size = text.size();
    std::vector<std::uint32_t> order(size);
    std::vector<std::uint32_t> rank(size);  // index in `order` of the first suffix of its run
    struct Run {
        std::uint32_t first, last;
    };
    std::vector<Run> open;
    std::size_t covered = 7;
    {
        std::vector<std::pair<std::uint64_t, std::uint32_t>> keyed(size);
        for (std::size_t pos = 0; pos < size; ++pos)
            keyed[pos] = {headKey(text, pos, ends[pos]), static_cast<std::uint32_t>(pos)};
        std::sort(keyed.begin(), keyed.end());
        for (std::size_t k = 0; k < size;) {
            std::size_t end = k + 1;
            while (end < size && keyed[end].first == keyed[k].first) ++end;
            for (std::size_t j = k; j < end; ++j) {
                order[j] = keyed[j].second;
                rank[keyed[j].second] = static_cast<std::uint32_t>(k);
            }
            if (end - k > 1 && ends[order[k]] - order[k] >= covered)
                open.push_back({static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(end)});
            k = end;
        }
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> refined;  // (rank further on + 1 or 0, position)
    while (!open.empty()) {
        // All keys first: the ranks they read must be those of the round before.
        refined.clear();
        for (const Run& run : open) {
            for (std::size_t k = run.first; k < run.last; ++k) {
                const std::uint32_t pos = order[k];
                const std::uint32_t further = pos + covered < ends[pos] ? rank[pos + covered] + 1 : 0;
                refined.push_back({further, pos});
            }
        }
        std::vector<Run> stillOpen;
        auto slice = refined.begin();
        for (const Run& run : open) {
            const auto sliceEnd = slice + (run.last - run.first);
            std::sort(slice, sliceEnd);
            for (std::size_t k = run.first; k < run.last;) {
                std::size_t end = k + 1;
                while (end < run.last && slice[end - run.first].first == slice[k - run.first].first) ++end;
                for (std::size_t j = k; j < end; ++j) {
                    order[j] = slice[j - run.first].second;
                    rank[order[j]] = static_cast<std::uint32_t>(k);
                }
                if (end - k > 1 && ends[order[k]] - order[k] >= 2 * covered)
                    stillOpen.push_back({static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(end)});
                k = end;
            }
            slice = sliceEnd;
        }
        open.swap(stillOpen);
        covered *= 2;
    }
    return order;
}

// Which suffixes can begin a wanted name: their first byte is a whole wanted name, or
// their first two bytes begin one. Empty wanted names are answered apart.
class SuffixFilter {
  public:
    explicit SuffixFilter(const NameBuffer& wanted) : pairs_(std::make_unique<std::bitset<65536>>()) {
        for (std::size_t q = 0; q < wanted.size(); ++q) {
            const std::string_view name = wanted.name(q);
            if (name.size() == 1) singles_.set(byte(name, 0));
            if (name.size() >= 2) pairs_->set(byte(name, 0) << 8 | byte(name, 1));
        }
    }

    bool keeps(std::string_view text, std::size_t pos, std::size_t end) const {
        if (singles_.test(byte(text, pos))) return true;
        return pos + 1 < end && pairs_->test(byte(text, pos) << 8 | byte(text, pos + 1));
    }

  private:
    static std::size_t byte(std::string_view text, std::size_t pos) { return static_cast<unsigned char>(text[pos]); }

    std::bitset<256> singles_;
    std::unique_ptr<std::bitset<65536>> pairs_;
};

// Names up to this length have their suffixes sorted by direct comparison.
constexpr std::size_t kDirectSortLength = 64;

// `sortedWanted`: the wanted names in byte order (from `sortedNames(wanted)`).
std::vector<MatchedRow> containsMatches(const NameBuffer& wanted, const OrderedTexts& sortedWanted,
                                        const NameBuffer& candidates) {
    MatchedRow firstNonEmptyRow = kNoRow;
    std::size_t longest = 0;
    for (std::size_t row = 0; row < candidates.size(); ++row) {
        const std::size_t length = candidates.name(row).size();
        if (firstNonEmptyRow == kNoRow && length > 0) firstNonEmptyRow = static_cast<MatchedRow>(row);
        longest = std::max(longest, length);
    }
    const SuffixFilter filter(wanted);
    const std::string_view text = candidates.text();
    OrderedTexts suffixes(text);
    if (longest <= kDirectSortLength) {
        // One kept suffix a name is a first guess; the room doubles when it fills.
        suffixes.reserve(candidates.size());
        for (std::size_t row = 0; row < candidates.size(); ++row) {
            const std::string_view name = candidates.name(row);
            const std::uint32_t start = candidates.start(row);
            for (std::size_t pos = 0; pos < name.size(); pos += charLength(name, pos)) {
                if (!filter.keeps(name, pos, name.size())) continue;
                suffixes.add(static_cast<std::uint32_t>(start + pos), static_cast<std::uint32_t>(name.size() - pos),
                             static_cast<std::uint32_t>(row));
            }
        }
        suffixes.sort();
    } else {
        std::vector<std::uint32_t> ends(text.size());
        std::vector<std::uint32_t> owners(text.size());
        std::vector<bool> boundaries(text.size(), false);
        for (std::size_t row = 0; row < candidates.size(); ++row) {
            const std::string_view name = candidates.name(row);
            for (std::size_t pos = 0; pos < name.size(); pos += charLength(name, pos))
                boundaries[candidates.start(row) + pos] = true;
            std::fill(ends.begin() + candidates.start(row), ends.begin() + candidates.end(row), candidates.end(row));
            std::fill(owners.begin() + candidates.start(row), owners.begin() + candidates.end(row),
                      static_cast<std::uint32_t>(row));
        }
        for (std::uint32_t pos : sortSuffixes(text, ends)) {
            if (boundaries[pos] && filter.keeps(text, pos, ends[pos])) suffixes.add(pos, ends[pos] - pos, owners[pos]);
        }
    }
    return suffixes.firstRows(sortedWanted, false, firstNonEmptyRow, true);
}

template <class Column>
MatchedRows matchNamesOf(const Column& names1, const Column& names2, const MatchOptions& options) {
    if (options.exactMatch && options.caseSensitive) {
        const NameViews<Column> views1(names1);
        const NameViews<Column> views2(names2);
        return exactMatches(views1, views2);
    }
    const bool fold = !options.caseSensitive;
    const NameBuffer buffer1(names1, fold);
    const NameBuffer buffer2(names2, fold);
    if (options.exactMatch) return exactMatches(buffer1, buffer2);
    // Each side's names in byte order serve both as the wanted names of one direction and,
    // in the prefix mode, as the texts searched in the other.
    const OrderedTexts sorted1 = sortedNames(buffer1);
    const OrderedTexts sorted2 = sortedNames(buffer2);
    if (options.caseSensitive)
        return {sorted2.firstRows(sorted1, false, kNoRow, false), sorted1.firstRows(sorted2, false, kNoRow, false)};
    return {containsMatches(buffer1, sorted1, buffer2), containsMatches(buffer2, sorted2, buffer1)};
}

}  // namespace

MatchedRows matchNames(const std::vector<std::string_view>& names1, const std::vector<std::string_view>& names2,
                       const MatchOptions& options) {
    return matchNamesOf(names1, names2, options);
}

MatchedRows matchNames(const TextColumn& names1, const TextColumn& names2, const MatchOptions& options) {
    return matchNamesOf(names1, names2, options);
}

}  // namespace varimonde
