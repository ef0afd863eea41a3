// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/commands/side_rows.h"

#include "toolkit/report_list.h"
#include "windows/list_columns.h"

namespace varimonde {

// Both views come from the same RowStore: the name column first and the value column second, in
// SideColumns' order.
SideColumns sideColumnsOf(const ReportList& list) {
    const RowStore& rows = list.rows();
    return {rows.textColumn(column::kName), rows.textColumn(column::kValue)};
}

}  // namespace varimonde
