// SPDX-License-Identifier: GPL-3.0-or-later
// The parse of a side written plainly from its rules, one whole copy after another: blanks and
// line breaks removed, the text split into all its rows, every row split at every value
// separator, each field its own string. The view parse behind parseItems is checked against it.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/items/parse_items.h"
#include "core/ordering/list_ordering.h"
#include "core/text/gbk_literal.h"
#include "core/text/gbk_text.h"
#include "reference/plain_references.h"

namespace varimonde::reference {

// What the reference decides: the rows and the counters the messages are made from.
struct PlainParse {
    ParseStop stop = ParseStop::EmptyText;
    ItemList items;
    std::size_t tailErrors = 0;
    std::size_t extraSeparators = 0;
    std::size_t missingValues = 0;
    std::string emptyValueNotes;
    bool operator==(const PlainParse&) const = default;
};

inline PlainParse plainParseOf(const ParseResult& result) {
    return {result.stop,
            result.items.list(),
            result.tailErrorCount,
            result.extraSeparatorCount,
            result.missingValueCount,
            result.stop == ParseStop::Completed ? result.itemBoxText : std::string()};
}

// `goOn` answers the question asked when only one kind of separator is found.
inline PlainParse plainParse(std::string_view text, const ProfileTexts& profile, ParseOptions options, bool goOn) {
    PlainParse parse;
    const std::string& rowSeparator = profile.rowSeparator;
    const std::string& valueSeparator = profile.valueSeparator;
    if (text.empty()) return parse;
    if (containsText(text, gbk(u8"请填入") + profile.profileWord)) {
        parse.stop = ParseStop::Placeholder;
        return parse;
    }
    const std::size_t valueCount = countText(text, valueSeparator);
    const std::size_t rowCount = countText(text, rowSeparator);
    PlainParse textError;
    textError.stop = ParseStop::TextError;
    if (valueCount == 0 && rowCount == 0) return textError;
    if (!(valueCount == 1 && rowCount == 0) && (valueCount == 0 || rowCount == 0) && !goOn) {
        parse.stop = ParseStop::Declined;
        return parse;
    }
    std::string cleaned = removeBlanks(text);
    if (rowSeparator != "\r\n" && valueSeparator != "\r\n") cleaned = removeLineBreaks(cleaned);
    std::vector<std::string_view> rows = splitText(cleaned, rowSeparator);
    if (rows.empty()) return textError;
    if (!containsText(rows.back(), valueSeparator)) {
        rows.pop_back();
        parse.tailErrors = 1;
    }
    if (rows.empty()) return textError;

    const std::string marker = gbk(u8"特殊情况例如冒号method冒号GET!@#$");
    for (std::string_view rawRow : rows) {
        // A row opening with a one-byte separator has its first ":" marked before the split.
        const bool marked = valueSeparator.size() == 1 && !rawRow.empty() && rawRow[0] == valueSeparator[0];
        const std::string row = marked ? replaceFirst(rawRow, ":", marker) : std::string(rawRow);
        const std::vector<std::string_view> parts = splitText(row, valueSeparator);
        if (parts.empty()) continue;
        if (parts[0].empty()) {
            ++parse.extraSeparators;
            continue;
        }
        std::string name = replaceFirst(parts[0], marker, ":");
        if (parts.size() == 1) {
            if (!endsWithText(row, valueSeparator)) {
                ++parse.missingValues;
                continue;
            }
            parse.emptyValueNotes += profile.profileWord + "[" + name + gbk(u8"]的值为(空)\r\n");
            parse.items.push_back({"", name, "", ""});
            continue;
        }
        std::string value = rowValue(row, parts, valueSeparator);
        if (value.empty()) {
            ++parse.extraSeparators;
            continue;
        }
        parse.items.push_back(itemWithValue(std::move(name), std::move(value), options.decode));
    }
    if (options.autoSort) {
        std::vector<std::string> names;
        for (const Item& item : parse.items) names.push_back(item.name);
        ItemList sorted;
        for (std::size_t source : plainInsertionPlacement(names, {}, SortKeyType::Text, false, true))
            sorted.push_back(parse.items[source]);
        parse.items = std::move(sorted);
    }
    for (std::size_t i = 0; i < parse.items.size(); ++i) parse.items[i].ordinal = std::to_string(i + 1);
    parse.stop = ParseStop::Completed;
    return parse;
}

inline void PrintTo(const PlainParse& parse, std::ostream* out) {
    *out << "stop " << static_cast<int>(parse.stop) << ", errors " << parse.tailErrors << "/" << parse.extraSeparators
         << "/" << parse.missingValues << ", items:";
    for (const Item& item : parse.items)
        *out << " [" << item.ordinal << "|" << item.name << "|" << item.value << "|" << item.altValue << "]";
}

}  // namespace varimonde::reference
