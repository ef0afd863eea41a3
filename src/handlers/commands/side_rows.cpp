// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/commands/side_rows.h"

#include "toolkit/report_list.h"
#include "windows/list_columns.h"

namespace varimonde {

SideRows sideRowsOf(const ReportList& list) {
    SideRows side;
    side.names.reserve(list.rows().size());
    side.values.reserve(list.rows().size());
    for (const ListRow& row : list.rows()) {
        side.names.push_back(row.cells[column::kName]);
        side.values.push_back(row.cells[column::kValue]);
    }
    return side;
}

std::vector<std::string_view> namesOf(const ReportList& list) {
    std::vector<std::string_view> names;
    names.reserve(list.rows().size());
    for (const ListRow& row : list.rows()) names.push_back(row.cells[column::kName]);
    return names;
}

}  // namespace varimonde
