// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/commands/side_rows.h"

#include "toolkit/report_list.h"
#include "windows/list_columns.h"

namespace varimonde {

SideColumns sideColumnsOf(const ReportList& list) {
    const RowStore& rows = list.rows();
    return {rows.textColumn(column::kName), rows.textColumn(column::kValue)};
}

std::vector<std::string_view> namesOf(const ReportList& list) {
    std::vector<std::string_view> names;
    const RowStore& rows = list.rows();
    names.reserve(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row) names.push_back(rows.cell(row, column::kName));
    return names;
}

}  // namespace varimonde
