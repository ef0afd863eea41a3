// SPDX-License-Identifier: GPL-3.0-or-later
// The value comparison report: the counterpart search, and for an item and its counterpart (if
// any) everything the report shows: both sides' item boxes and the report on the values.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/compare/match_options.h"
#include "core/items/item.h"
#include "core/items/parse_items.h"
#include "core/items/text_column.h"

namespace varimonde {

// First row of `names` matched by `name` (exact or contains, ASCII case folded when not
// case-sensitive), or -1. A text contains the empty text only when it is not empty.
long findCounterpart(const TextColumn& names, std::string_view name, const MatchOptions& options);

// An item as the lists hold it.
struct ReportedItem {
    std::string_view name;
    std::string_view value;
};

// The texts of the value report: side 1's and side 2's item box and the report box.
struct ValueReport {
    std::string itemBox1;
    std::string itemBox2;
    std::string report;
    // A pair's report ends with its verdict, below what the box shows at first.
    bool endsWithVerdict = false;
};

// The report for `item` of `side` and its counterpart on the other side, if it has one. An item
// box shows the item in its profile's form; without a counterpart the other box says "无对应"
// and the report covers the one value. `queryLines`: the item lines of a query lose a trailing "&".
ValueReport valueReportOf(const ProfileTexts& profile, bool queryLines, Side side, ReportedItem item,
                          const std::optional<ReportedItem>& counterpart);

// What an item box shows when its list has no current row.
std::string noCounterpartText(std::string_view profileWord);

// The report on a found pair: lengths, Base64 and URL checks, and the verdict.
std::string pairReport(std::string_view value1, std::string_view value2, std::string_view profileWord);

// The report on a value without counterpart, for its side.
std::string singleReport(std::string_view value, Side side);

// Removes the first "&" found from byte len-2 (1-based) on; the text is unchanged without one.
std::string trimTrailingAmpersand(std::string_view text);

}  // namespace varimonde
