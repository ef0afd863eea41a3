// SPDX-License-Identifier: GPL-3.0-or-later
// Moves a parse's views from its cleaned copy of a text back into the text itself.
//
// A parse reads a copy of the text with the blanks removed; most names and values are still a
// piece of the text as it was written, the blanks having stood around them. Pointing those into
// the text lets a caller that keeps the text (an input box) drop the copy once the parse is done.
// A view is moved only where the text holds the same bytes at the place the cleaning took them
// from; any other view into the copy (a blank removed inside it, or a piece the walk cannot place)
// is kept in the side's storage, so the rows read exactly as they did.
#pragma once

#include <string_view>

#include "core/items/parsed_side.h"

namespace varimonde {

// `cleaned` is `text` cleaned as the parse did (removeBlanksInPlace, `lineBreaksToo` as there);
// every view of `side` into `cleaned` then points into `text` or into the side's storage. Views
// elsewhere stay as they are. Called before the rows are sorted: it walks them in text order.
void pointViewsIntoText(ParsedSide& side, std::string_view cleaned, std::string_view text, bool lineBreaksToo);

}  // namespace varimonde
