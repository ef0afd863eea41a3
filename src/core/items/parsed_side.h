// SPDX-License-Identifier: GPL-3.0-or-later
// A side's text parsed into views: the one parse behind parseItems and the command line.
//
// parseSide takes the text over, removes the blanks (and the line breaks) in its own buffer and
// hands back every name and value as a view into it, so a text of a million items costs no string
// per field. Only values that are not a piece of the cleaned text get storage of their own: a
// percent-decoded form, and the rare value or name that splitting has to rebuild. Rows, counters
// and texts are exactly those of parseItems.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/compare/compare_sides.h"
#include "core/items/parse_items.h"
#include "core/text/text_arena.h"

namespace varimonde {

// A row whose other value form differs from the shown one: the row holds "%".
struct AlternateValue {
    std::size_t row;
    std::string_view value;
};

struct ParsedSide : ParseOutcome {
    SideRows rows;                           // names and the values as shown and compared, in row order
    std::vector<AlternateValue> alternates;  // in row order; every other row's other form is its value
    TextArena storage;                       // the bytes every view here points into

    std::size_t size() const { return rows.names.size(); }
};

ParsedSide parseSide(std::string text, const ProfileTexts& profile, Side side, ParseOptions options,
                     const ConfirmContinue& confirm);

// The same for a text the caller keeps: only its cleaned bytes are copied, in the cleaning pass.
ParsedSide parseSideOfView(std::string_view text, const ProfileTexts& profile, Side side, ParseOptions options,
                           const ConfirmContinue& confirm);

// The same for a text the caller keeps alive for as long as the side, as an input box keeps its
// text: names and values are views into `text` itself wherever it holds them as they are, and
// only the rest is kept in the side's storage; the cleaned copy lives only while parsing.
ParsedSide parseSideInKeptText(std::string_view text, const ProfileTexts& profile, Side side, ParseOptions options,
                               const ConfirmContinue& confirm);

// The other value form of each row in turn, for a walk over the rows from the first.
class AlternateCursor {
  public:
    explicit AlternateCursor(const ParsedSide& side) : side_(side) {}

    // The other form of `row`; rows must come in ascending order.
    std::string_view valueOf(std::size_t row) {
        const std::vector<AlternateValue>& alternates = side_.alternates;
        while (next_ < alternates.size() && alternates[next_].row < row) ++next_;
        if (next_ < alternates.size() && alternates[next_].row == row) return alternates[next_].value;
        return side_.rows.values[row];
    }

  private:
    const ParsedSide& side_;
    std::size_t next_ = 0;
};

}  // namespace varimonde
