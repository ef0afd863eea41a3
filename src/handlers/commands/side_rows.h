// SPDX-License-Identifier: GPL-3.0-or-later
// A list's names (column 1) and values (column 2) as the core's comparison, name sort and lookups
// read them: in place, valid until the list's rows change.
#pragma once

#include "core/compare/compare_sides.h"

namespace varimonde {

class ReportList;

SideColumns sideColumnsOf(const ReportList& list);

}  // namespace varimonde
