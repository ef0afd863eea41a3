// SPDX-License-Identifier: GPL-3.0-or-later
// The results of parse, compare and search as JSON documents (--format json).
//
// Rows are counted from 1, as in the text output. Names and values are JSON strings, or
// {"gbk_base64": "..."} when their bytes are not GBK characters (see jsonText). Box texts
// (the parse result, the comparison summary) have LF line breaks.
#pragma once

#include "cli/output_buffer.h"
#include "core/compare/compare_sides.h"
#include "core/items/parsed_side.h"
#include "core/search/search_items.h"

namespace varimonde {

// {"items": [{"row", "name", "value", "other_value"}...], "result": "..."}
void printParseJson(OutputBuffer& out, const ParsedSide& side);

// {"same", "summary", "missing_on_side1": [{"row", "name", "value"}...] (side-2 items),
//  "missing_on_side2": [...] (side-1 items), "differences": [{"row1", "row2", "name1",
//  "name2", "value1", "value2"}...]}
void printCompareJson(OutputBuffer& out, const SideRows& side1, const SideRows& side2, const ComparisonResult& result,
                      std::string_view summary);

// {"side1": [{"row", "name", "value"}...], "side2": [...]}
void printSearchJson(OutputBuffer& out, const SideRows& side1, const SideRows& side2,
                     const std::vector<std::size_t>& hits1, const std::vector<std::size_t>& hits2);

}  // namespace varimonde
