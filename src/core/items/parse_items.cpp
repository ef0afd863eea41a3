// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/items/parse_items.h"

#include <charconv>
#include <vector>

#include "core/codec/percent_codec.h"
#include "core/items/parsed_side.h"
#include "core/text/gbk_literal.h"
#include "core/text/gbk_text.h"

namespace varimonde {

std::string rowValue(std::string_view row, const std::vector<std::string_view>& parts, const std::string& separator) {
    if (parts.size() > 2) return std::string(row.substr(parts[0].size() + separator.size()));
    std::string value(parts[1]);
    // Splitting drops one trailing separator: put back the "=" or "==" that ends a Base64 value.
    if (endsWithText(row, separator + separator))
        value += separator + separator;
    else if (endsWithText(row, separator))
        value += separator;
    return value;
}

Item itemWithValue(std::string name, std::string written, bool decode) {
    Item item;
    item.name = std::move(name);
    if (!containsText(written, "%")) {
        item.value = written;
        item.altValue = std::move(written);
        return item;
    }
    std::string decoded = percentDecode(written, true);
    item.value = decode ? std::move(decoded) : written;
    item.altValue = decode ? std::move(written) : std::move(decoded);
    return item;
}

std::string itemLine(const ProfileTexts& profile, std::string_view name, std::string_view value) {
    std::string line;
    line.reserve(name.size() + profile.valueSeparator.size() + value.size() + profile.rowSeparator.size());
    return line.append(name).append(profile.valueSeparator).append(value);
}

std::string itemForm(const ProfileTexts& profile, std::string_view name, std::string_view value) {
    return itemLine(profile, name, value) + profile.rowSeparator;
}

std::string textErrorMessage(std::string_view profileWord) {
    return u8"检查到"_gbk + std::string(profileWord) + u8"文本有错误!"_gbk;
}

std::string placeholderText(std::string_view profileWord, Side side) {
    return u8"请填入"_gbk + std::string(profileWord) + (side == Side::One ? u8" 1号数据"_gbk : u8" 2号数据"_gbk);
}

ParseResult parseItems(std::string_view text, const ProfileTexts& profile, Side side, ParseOptions options,
                       const ConfirmContinue& confirm) {
    ParsedSide parsed = parseSide(std::string(text), profile, side, options, confirm);
    ParseResult result;
    static_cast<ParseOutcome&>(result) = std::move(parsed);
    result.items.reserve(parsed.size());
    AlternateCursor alternates(parsed);
    char ordinal[24];
    for (std::size_t row = 0; row < parsed.size(); ++row) {
        const std::size_t ordinalLength =
            static_cast<std::size_t>(std::to_chars(ordinal, ordinal + sizeof ordinal, row + 1).ptr - ordinal);
        // Filled where it lies, so no field is moved after it is made.
        Item& item = result.items.emplace_back();
        item.ordinal.assign(ordinal, ordinalLength);
        item.name = parsed.rows.names[row];
        item.value = parsed.rows.values[row];
        item.altValue = alternates.valueOf(row);
    }
    return result;
}

}  // namespace varimonde
