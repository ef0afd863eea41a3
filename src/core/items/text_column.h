// SPDX-License-Identifier: GPL-3.0-or-later
// A column of texts read where its holder keeps it: one array of start pointers and one of
// lengths, as the window's lists store their cells. The comparison, the name sort and the
// lookups of a name read a list's names and values in place this way, instead of a copied view
// of every cell (16 MB for each column of a million rows).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace varimonde {

struct TextColumn {
    const char* const* starts = nullptr;
    const std::uint32_t* lengths = nullptr;
    std::size_t rows = 0;

    std::size_t size() const { return rows; }
    std::string_view operator[](std::size_t row) const { return {starts[row], lengths[row]}; }
};

// Fetches where a row's text lies ahead of its turn, for a walk over rows in a scattered order,
// whichever form the column has.
inline void prefetchRow(const TextColumn& column, std::size_t row) {
    __builtin_prefetch(column.starts + row);
    __builtin_prefetch(column.lengths + row);
}
inline void prefetchRow(const std::vector<std::string_view>& column, std::size_t row) {
    __builtin_prefetch(column.data() + row);
}

}  // namespace varimonde
