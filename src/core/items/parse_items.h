// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting a side's text into items under the active profile.
//
// The pure half of parsing a side: text in; rows, counters and the texts for the result
// box, the status bar and the side's item box out. Rows that cannot be read are counted
// and skipped, never fatal. The one question parsing may ask (the text has only one kind
// of separator) goes through the `confirm` callback; the caller shows it or answers it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/items/item.h"

namespace varimonde {

// The active profile's texts. The separators are never empty once a profile is selected.
struct ProfileTexts {
    std::string profileWord;
    std::string rowSeparator;
    std::string valueSeparator;
};

struct ParseOptions {
    bool decode = false;    // show the percent-decoded form as the value
    bool autoSort = false;  // order the rows by name
    // Keep each value's other form (the decoded one, or with `decode` the one as written). A caller
    // that reads only the shown values (a comparison, a search) spares the decoding of values that
    // are not shown decoded, and their storage.
    bool otherForms = true;
};

enum class ParseStop {
    Completed,    // a full run: every output text is set
    EmptyText,    // nothing to do
    Placeholder,  // the box shows its placeholder
    TextError,    // no usable separator or no rows: only the result box is set
    Declined,     // the user answered No to the question
};

// What a parse tells besides its rows.
struct ParseOutcome {
    ParseStop stop = ParseStop::EmptyText;
    std::size_t tailErrorCount = 0;
    std::size_t extraSeparatorCount = 0;
    std::size_t missingValueCount = 0;
    std::optional<std::string> resultText;  // for the analysis result box, when this run sets it
    std::string statusText;                 // Completed only
    std::string itemBoxText;                // Completed only: the empty-value notes
};

struct ParsedSide;

// One row of a parse as views into the parse's storage, which they share the life of.
struct ItemView {
    std::size_t number = 0;  // from 1, as the ordinal column shows it
    std::string_view name;
    std::string_view value;
    std::string_view altValue;

    std::string ordinal() const { return std::to_string(number); }
    Item item() const { return {ordinal(), std::string(name), std::string(value), std::string(altValue)}; }
};

// The rows of a parse, read in place: no row costs a string of its own until it is asked for
// one (`item`, `list`). Copies share the parse they read.
class ParsedItems {
  public:
    class Iterator {
      public:
        using value_type = ItemView;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(const ParsedItems* items, std::size_t row) : items_(items), row_(row) {}
        ItemView operator*() const { return (*items_)[row_]; }
        Iterator& operator++() {
            ++row_;
            return *this;
        }
        Iterator operator++(int) { return {items_, row_++}; }
        bool operator==(const Iterator&) const = default;

      private:
        const ParsedItems* items_ = nullptr;
        std::size_t row_ = 0;
    };

    ParsedItems() = default;
    explicit ParsedItems(std::shared_ptr<const ParsedSide> side);

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    ItemView operator[](std::size_t row) const;
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

    // Every row as an item of its own.
    ItemList list() const;

  private:
    std::shared_ptr<const ParsedSide> side_;
};

struct ParseResult : ParseOutcome {
    ParsedItems items;
};

struct ParseQuestion {
    std::string title;
    std::string text;
};

// Returns true to go on.
using ConfirmContinue = std::function<bool(const ParseQuestion&)>;

// The rows numbered from 1, read in place; parseSide (parsed_side.h) does the parse.
ParseResult parseItems(std::string_view text, const ProfileTexts& profile, Side side, ParseOptions options,
                       const ConfirmContinue& confirm);

// The value of a row split at the value separator into `parts` (two or more): with two, the
// second part with the trailing separator ("=" or "==") that splitting dropped put back; with
// more, everything after the first separator.
std::string rowValue(std::string_view row, const std::vector<std::string_view>& parts, const std::string& separator);

// An item with the value as written: `value` and `altValue` are that text and its percent-decoded
// form (decoded only when it holds "%"), in the order the decode switch asks for.
Item itemWithValue(std::string name, std::string written, bool decode);

// An item as the item boxes show it and the copy commands copy it: name, value separator and
// value (itemLine), followed by the row separator (itemForm).
std::string itemLine(const ProfileTexts& profile, std::string_view name, std::string_view value);
std::string itemForm(const ProfileTexts& profile, std::string_view name, std::string_view value);

// "检查到" + word + "文本有错误!"
std::string textErrorMessage(std::string_view profileWord);

// "请填入" + word + " 1号数据" / " 2号数据"
std::string placeholderText(std::string_view profileWord, Side side);

}  // namespace varimonde
