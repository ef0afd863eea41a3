// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of a text cut at a one-byte row separator, each with where its first (one-byte) value
// separator lies and whether a mark byte (the "%" of an encoded value) follows that separator: what
// parsing asks of every row of a Cookie-like text.
//
// One pass classifies each block of 64 bytes for all three bytes at once (byte_scan.h), and the
// rows are read off the set bits in order: a row costs a few bit operations, where a search for
// each of the three bytes would pass over the text three times and cost a call per row for each.
// A text searched by characters (one that holds GBK lead bytes) is walked the same way: each block's
// trail bytes, which may equal a separator, are found from its lead-range bytes with a carry from
// the block before (blockCharacters) and left out, and a row that holds a lead byte says so. The
// three bytes must then not be lead bytes themselves: a separator that is one would split a
// character, and the search would start the next row at its trail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/text/byte_scan.h"
#include "core/text/gbk_text.h"

namespace varimonde {

struct SeparatedRow {
    std::size_t start = 0;
    std::size_t end = 0;                                       // where the row's separator is, or the text's end
    std::size_t firstValueSeparator = std::string_view::npos;  // npos when the row holds none
    bool markAfterValueSeparator = false;
    bool holdsLeadByte = false;  // searched by characters: a lead byte starts one of the row's characters
    bool operator==(const SeparatedRow&) const = default;
};

class SeparatedRows {
  public:
    SeparatedRows(std::string_view text, char rowSeparator, char valueSeparator, char mark,
                  TextKind kind = TextKind::Bytes, ScanPath path = bestScanPath());

    // Writes up to `capacity` of the next rows that end at a row separator to `out` and returns how
    // many; fewer than `capacity` only once the text is used up.
    std::size_t next(SeparatedRow* out, std::size_t capacity);

    // Once `next` has used the text up: what follows the last row separator (start == end when
    // nothing does).
    SeparatedRow rest() const {
        SeparatedRow row = open_;
        row.end = text_.size();
        return row;
    }

  private:
    std::string_view text_;
    std::array<char, 3> bytes_;  // row separator, value separator, mark
    bool characters_;            // searched by characters
    ScanPath path_;
    std::size_t block_ = 0;      // where the block of `masks_` starts
    std::size_t nextBlock_ = 0;  // where the next block to classify starts
    ByteMasks masks_{};
    std::uint64_t leadRuns_ = 0;
    bool firstTrails_ = false;  // the next block's first byte trails a lead byte
    std::uint64_t unread_ = 0;  // the set bits of the block not yet read
    SeparatedRow open_;         // the row being read
};

}  // namespace varimonde
