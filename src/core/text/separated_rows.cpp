// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/separated_rows.h"

#include <algorithm>
#include <bit>

namespace varimonde {

SeparatedRows::SeparatedRows(std::string_view text, char rowSeparator, char valueSeparator, char mark, TextKind kind,
                             ScanPath path)
    : text_(text), bytes_{rowSeparator, valueSeparator, mark}, characters_(kind == TextKind::Characters), path_(path) {}

std::size_t SeparatedRows::next(SeparatedRow* out, std::size_t capacity) {
    // The walk's state in locals: written through `out`, the members would have to be read back
    // from memory after every row.
    SeparatedRow open = open_;
    ByteMasks masks = masks_;
    std::uint64_t leadRuns = leadRuns_;
    std::uint64_t unread = unread_;
    std::size_t block = block_;
    std::size_t count = 0;
    while (count < capacity) {
        if (unread == 0) {
            if (nextBlock_ >= text_.size()) break;
            block = nextBlock_;
            const std::size_t length = std::min<std::size_t>(64, text_.size() - block);
            masks = blockMasksAlong(path_, text_.data() + block, length, bytes_);
            if (characters_) {
                const BlockCharacters characters =
                    blockCharacters(leadRangeAlong(path_, text_.data() + block, length), firstTrails_);
                for (std::uint64_t& mask : masks) mask &= ~characters.trails;
                leadRuns = characters.leadRuns;
            }
            unread = masks[0] | masks[1] | masks[2] | leadRuns;
            nextBlock_ += 64;
            continue;
        }
        const unsigned bit = static_cast<unsigned>(std::countr_zero(unread));
        unread &= unread - 1;
        const std::size_t at = block + bit;
        // The bytes may coincide: a row separator is never part of its row, and a value separator
        // after the first counts as a mark when it is the mark byte too.
        if ((masks[0] >> bit & 1) != 0) {
            open.end = at;
            out[count++] = open;
            open = {at + 1, at + 1, std::string_view::npos, false, false};
        } else if ((masks[1] >> bit & 1) != 0 && open.firstValueSeparator == std::string_view::npos) {
            open.firstValueSeparator = at;
        } else if ((masks[2] >> bit & 1) != 0 && open.firstValueSeparator != std::string_view::npos) {
            open.markAfterValueSeparator = true;
        } else if ((leadRuns >> bit & 1) != 0) {
            open.holdsLeadByte = true;
        }
    }
    open_ = open;
    masks_ = masks;
    leadRuns_ = leadRuns;
    unread_ = unread;
    block_ = block;
    return count;
}

}  // namespace varimonde
