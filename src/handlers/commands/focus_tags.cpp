// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/commands/focus_tags.h"

#include "core/text/gbk_literal.h"
#include "core/text/gbk_text.h"

namespace varimonde {

const std::string& sideListTag(Side side) {
    return side == Side::One ? u8"Cookies[1号]"_gbk : u8"Cookies[2号]"_gbk;
}

const std::string& missingListTag(Side side) {
    return side == Side::One ? u8"Cookies[1号]缺少"_gbk : u8"Cookies[2号]缺少"_gbk;
}

const std::string& valueListTag() {
    return u8"Cookies值异同列表"_gbk;
}

std::string messageTag(std::string_view tag) {
    return replaceAll(tag, "Cookies", u8"Http协议"_gbk);
}

}  // namespace varimonde
