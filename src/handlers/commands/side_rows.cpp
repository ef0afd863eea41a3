// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/commands/side_rows.h"

#include "toolkit/report_list.h"
#include "windows/list_columns.h"

namespace varimonde {

SideRows sideRowsOf(const ReportList& list) {
    SideRows side;
    const RowStore& rows = list.rows();
    side.names.reserve(rows.size());
    side.values.reserve(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        side.names.push_back(rows.cell(row, column::kName));
        side.values.push_back(rows.cell(row, column::kValue));
    }
    return side;
}

std::vector<std::string_view> namesOf(const ReportList& list) {
    std::vector<std::string_view> names;
    const RowStore& rows = list.rows();
    names.reserve(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row) names.push_back(rows.cell(row, column::kName));
    return names;
}

}  // namespace varimonde
