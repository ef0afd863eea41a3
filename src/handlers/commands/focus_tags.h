// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of `focusTag`, naming the list that last took the focus (GBK). The item commands
// read them, and their messages show them with "Cookies" written as "Http协议" (messageTag).
#pragma once

#include <string>
#include <string_view>

#include "core/items/item.h"

namespace varimonde {

const std::string& sideListTag(Side side);     // "Cookies[1号]", "Cookies[2号]"
const std::string& missingListTag(Side side);  // "Cookies[1号]缺少", "Cookies[2号]缺少"
const std::string& valueListTag();             // "Cookies值异同列表"

// A tag as the item commands' messages show it: every "Cookies" in it written "Http协议",
// whatever the profile.
std::string messageTag(std::string_view tag);

}  // namespace varimonde
