// SPDX-License-Identifier: GPL-3.0-or-later
// A list's names (column 1) and values (column 2) as the core's comparison and lookups read them:
// in place, or as views. Either points into the list's rows: valid until they change.
#pragma once

#include "core/compare/compare_sides.h"

namespace varimonde {

class ReportList;

// The names and values where the list keeps them, valid as long as its rows are; no copy.
SideColumns sideColumnsOf(const ReportList& list);
// The names alone, for a lookup that reads no value.
std::vector<std::string_view> namesOf(const ReportList& list);

}  // namespace varimonde
