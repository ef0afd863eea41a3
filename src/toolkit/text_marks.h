// SPDX-License-Identifier: GPL-3.0-or-later
// Runs of an edit box's text shown highlighted, such as where two values differ.
//
// The marks are formatting drawn over the text (extra selections): the text, the caret, the
// selection and every byte offset of the box stay as they are. Offsets are GBK bytes of the
// box's text; a run beyond the part the box shows (see shown_part.h) is cut at its end. A new
// text of the box leaves no mark standing: set them again after a write.
#pragma once

#include <vector>

#include "core/diff/value_difference.h"
#include "toolkit/edit_box.h"

namespace varimonde {

// Replaces the box's marks by `runs` and `gaps` (thin marks between characters), moved by
// `offset` bytes, and scrolls the first of them into view.
void setTextMarks(EditBox& box, const std::vector<MarkedRun>& runs, long offset = 0,
                  const std::vector<std::size_t>& gaps = {});

// The marks that stand, in GBK bytes, empty ones (left by a new text) skipped.
std::vector<MarkedRun> textMarks(const EditBox& box);
std::vector<std::size_t> gapMarks(const EditBox& box);

}  // namespace varimonde
