// SPDX-License-Identifier: GPL-3.0-or-later
// The result of compare as tab-separated values (--format tsv), for cut, awk and spreadsheets.
//
// A header line "list name value1 value2", then one line per item: the list is
// missing_on_side1 (an item of side 2 that side 1 lacks: value1 empty), missing_on_side2 (the
// other way round: value2 empty) or differs (name of side 1). Fields are escaped as in the text
// output: tab, CR, LF and backslash as \t, \r, \n and \\.
#pragma once

#include "cli/output_buffer.h"
#include "core/compare/compare_sides.h"

namespace varimonde {

void printCompareTsv(OutputBuffer& out, const SideRows& side1, const SideRows& side2, const ComparisonResult& result);

}  // namespace varimonde
