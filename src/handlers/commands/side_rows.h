// SPDX-License-Identifier: GPL-3.0-or-later
// A list's names (column 1) and values (column 2) as views, the form the comparison and the
// search of the core read. The views point into the list's rows: valid until they change.
#pragma once

#include "core/compare/compare_sides.h"

namespace varimonde {

class ReportList;

SideRows sideRowsOf(const ReportList& list);
// The names alone, for a lookup that reads no value.
std::vector<std::string_view> namesOf(const ReportList& list);

}  // namespace varimonde
