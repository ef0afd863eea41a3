// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/tsv_results.h"

#include <initializer_list>

#include "cli/printed_text.h"

namespace varimonde {

namespace {

// One TSV line: the list label as it is, then each field after a tab, escaped by printField so
// that no tab or LF in a name splits the line.
void printLine(OutputBuffer& out, std::string_view list, std::initializer_list<std::string_view> gbkFields) {
    out.append(list);
    for (std::string_view field : gbkFields) {
        out.push('\t');
        printField(out, field);
    }
    out.push('\n');
}

}  // namespace

void printCompareTsv(OutputBuffer& out, const SideRows& side1, const SideRows& side2, const ComparisonResult& result) {
    // The three lists follow in this order, each in the order its row indices lie in the result.
    out.append("list\tname\tvalue1\tvalue2\n");
    for (std::size_t row : result.missingOnSide1)
        printLine(out, "missing_on_side1", {side2.names[row], "", side2.values[row]});
    for (std::size_t row : result.missingOnSide2)
        printLine(out, "missing_on_side2", {side1.names[row], side1.values[row], ""});
    for (const ValueDifference& difference : result.differences)
        printLine(out, "differs",
                  {side1.names[difference.row1], side1.values[difference.row1], side2.values[difference.row2]});
}

}  // namespace varimonde
