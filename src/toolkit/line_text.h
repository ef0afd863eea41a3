// SPDX-License-Identifier: GPL-3.0-or-later
// The text of a box of result lines: one GBK text with CR LF line breaks, read line by line.
//
// Only every 64th line's start is kept; a line is found from the nearest kept start by stepping
// over at most 63 line breaks. Two million result lines then cost a quarter of a megabyte of
// index instead of eight, and a box shows a few dozen lines at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varimonde {

class LineText {
  public:
    // Takes `text` over; the old text's room is given back, however short the new one is.
    void assign(std::string text);

    const std::string& text() const { return text_; }
    // Counts the texts assigned: a reader can tell whether what it took from the text still holds.
    std::size_t revision() const { return revision_; }
    // An empty text is one empty line; a text ending in a line break ends in an empty line.
    std::size_t lineCount() const { return lineCount_; }
    // Line `index` without its line break; empty past the last line.
    std::string_view line(std::size_t index) const;
    // Where line `index` starts in the text; the text's size past the last line.
    std::size_t lineStart(std::size_t index) const;

  private:
    static constexpr std::size_t kStride = 64;

    std::string text_;
    // The starts of lines 0, 64, 128, ... 32 bits: the results shown stay far below 4 GiB.
    std::vector<std::uint32_t> strideStarts_{0};
    std::size_t lineCount_ = 1;
    std::size_t revision_ = 0;
};

}  // namespace varimonde
