// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/items/parse_items.h"

#include <algorithm>
#include <vector>

#include "core/codec/percent_codec.h"
#include "core/items/parsed_side.h"
#include "core/text/gbk_literal.h"
#include "core/text/gbk_text.h"

namespace varimonde {

// With more than two parts, the value is taken straight from the row, so every later separator is
// kept. With two parts and the separator "=", "k=abc=" splits as "k" and "abc", and the dropped
// "=" is put back to give "abc=". "==" is checked first, so it is not restored as a single "=".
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

// Without "%", both forms are the same text and no decoding is done. With it, `decode` picks which
// form is shown and which is kept as the other form.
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

// The row separator is reserved for too, so itemForm's append fits in the same buffer.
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

ParsedItems::ParsedItems(std::shared_ptr<const ParsedSide> side) : side_(std::move(side)) {}

// A default-constructed ParsedItems has no parse behind it and reads as empty.
std::size_t ParsedItems::size() const {
    return side_ ? side_->size() : 0;
}

// `row` must be below size(). The lower_bound search needs the alternates sorted by row. A row
// with no entry uses its shown value as altValue too, as when the value held no "%" or other forms
// were not kept. The number is row + 1.
ItemView ParsedItems::operator[](std::size_t row) const {
    const std::vector<AlternateValue>& alternates = side_->alternates;
    const auto alternate = std::lower_bound(alternates.begin(), alternates.end(), row,
                                            [](const AlternateValue& a, std::size_t r) { return a.row < r; });
    const std::string_view value = side_->rows.values[row];
    return {row + 1, side_->rows.names[row], value,
            alternate != alternates.end() && alternate->row == row ? alternate->value : value};
}

// Each row is copied into an Item that owns its strings, so the list outlives the parse.
ItemList ParsedItems::list() const {
    ItemList items;
    items.reserve(size());
    for (const ItemView view : *this) items.push_back(view.item());
    return items;
}

// The counters and texts are moved out of the parse into the result's ParseOutcome base. The parse
// itself, whose rows stay intact, is then handed to ParsedItems, so the row views stay valid while
// result.items or any copy of it lives.
ParseResult parseItems(std::string_view text, const ProfileTexts& profile, Side side, ParseOptions options,
                       const ConfirmContinue& confirm) {
    auto parsed = std::make_shared<ParsedSide>(parseSideOfView(text, profile, side, options, confirm));
    ParseResult result;
    static_cast<ParseOutcome&>(result) = std::move(static_cast<ParseOutcome&>(*parsed));
    result.items = ParsedItems(std::move(parsed));
    return result;
}

}  // namespace varimonde
