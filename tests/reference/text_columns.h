// SPDX-License-Identifier: GPL-3.0-or-later
// Texts laid out as a list holds a column of them (an array of starts and one of lengths), for
// the functions that read the side lists' names in place.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/items/text_column.h"

namespace varimonde {

class ColumnArrays {
  public:
    explicit ColumnArrays(const std::vector<std::string_view>& texts) {
        for (std::string_view text : texts) {
            starts_.push_back(text.data());
            lengths_.push_back(static_cast<std::uint32_t>(text.size()));
        }
    }
    TextColumn column() const { return {starts_.data(), lengths_.data(), starts_.size()}; }

  private:
    std::vector<const char*> starts_;
    std::vector<std::uint32_t> lengths_;
};

}  // namespace varimonde
