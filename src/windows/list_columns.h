// SPDX-License-Identifier: GPL-3.0-or-later
// The columns of the main window's five lists, by what they hold. Column 0 ("-") numbers the
// rows in every list; its title shows the row count after a comparison.
//
//   side lists (超级列表框对比1/2):    -, name, value, value in its other form
//   result lists (超级列表框结果1/2):  -, name, value
//   value comparison list (超级列表框值对比3): -, name, side 1's value, side 2's value
#pragma once

namespace varimonde::column {

inline constexpr int kNumber = 0;
inline constexpr int kName = 1;
// Side and result lists: the value as shown (raw, or decoded while the decode switch is on).
inline constexpr int kValue = 2;
// Side lists: the same value in the other form; the decode switch swaps it with kValue.
inline constexpr int kOtherForm = 3;
// Value comparison list.
inline constexpr int kValue1 = 2;
inline constexpr int kValue2 = 3;

}  // namespace varimonde::column
