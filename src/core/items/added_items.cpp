// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/items/added_items.h"

#include <algorithm>

#include "core/text/gbk_literal.h"
#include "core/text/gbk_text.h"

namespace varimonde {

namespace {

// A separator that contains CR LF means line breaks are structure, so they must survive the
// cleaning.
bool holdsLineBreak(const ProfileTexts& profile) {
    return containsText(profile.rowSeparator, "\r\n") || containsText(profile.valueSeparator, "\r\n");
}

}  // namespace

// The entry is refused outright when it holds neither separator. Blanks are removed next, and line
// breaks too unless a separator contains them, before the text is split at the row separator.
AddedItems parseAddedItems(std::string_view text, const ProfileTexts& profile) {
    AddedItems added;
    const std::string& rowSeparator = profile.rowSeparator;
    const std::string& valueSeparator = profile.valueSeparator;
    if (!containsText(text, valueSeparator) && !containsText(text, rowSeparator)) {
        added.refused = true;
        return added;
    }
    std::string clean = removeBlanks(text);
    if (!holdsLineBreak(profile)) clean = removeLineBreaks(clean);
    std::vector<std::string_view> pieces = splitText(clean, rowSeparator);
    // Nothing but separators (line breaks under Http协议) leaves nothing to read.
    if (std::all_of(pieces.begin(), pieces.end(), [](std::string_view piece) { return piece.empty(); })) {
        added.refused = true;
        return added;
    }
    // The all-empty check above ensures `pieces` is not empty here, so back() is valid. For
    // "a=1;b" with ";" and "=", the piece "b" is dropped and counted as one tail error.
    if (!containsText(pieces.back(), valueSeparator)) {
        added.tailErrors = 1;
        pieces.pop_back();
    }
    for (std::string_view piece : pieces) {
        // Fewer than two parts means no value separator, and the piece is counted as a missing
        // value. Otherwise rowValue keeps every separator after the first in the value.
        const std::vector<std::string_view> parts = splitText(piece, valueSeparator);
        if (parts.size() < 2) {
            ++added.missingValues;
            continue;
        }
        std::string value = rowValue(piece, parts, valueSeparator);
        if (parts[0].empty() || value.empty()) {
            ++added.extraSeparators;
            continue;
        }
        added.items.push_back({std::string(parts[0]), std::move(value)});
    }
    return added;
}

// Each report ends with a blank line, so several reports read as separate blocks.
std::string addedItemsMessages(const AddedItems& added) {
    std::string messages;
    if (added.tailErrors > 0)
        messages += u8"Cookies1号尾部数据不全,已过滤!\r\n请检查完整性! [错误数:"_gbk +
                    std::to_string(added.tailErrors) + "]\r\n\r\n";
    if (added.extraSeparators > 0)
        messages += u8"错误的Cookies文本!\r\n请检查多余＝号! [错误数:"_gbk + std::to_string(added.extraSeparators) +
                    "]\r\n\r\n";
    if (added.missingValues > 0)
        messages +=
            u8"错误的Cookies文本!\r\nCookies或值为空 [错误数:"_gbk + std::to_string(added.missingValues) + "]\r\n\r\n";
    return messages;
}

}  // namespace varimonde
