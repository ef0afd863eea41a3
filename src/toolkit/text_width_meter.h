// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel widths of GBK texts in one font, cheap enough to run over 100k list cells.
//
// `estimate` adds up per-character advances kept in a table (one shaping call per distinct
// character, ever), so it needs no conversion and no text layout per cell. It ignores
// kerning, which moves a text by a pixel or two; `widest` therefore only uses the estimate
// to pick the few widest candidates and measures those exactly.
#pragma once

#include <QFontMetrics>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace varimonde {

class TextWidthMeter {
  public:
    explicit TextWidthMeter(const QFont& font);

    int estimate(std::string_view gbk);
    int exact(std::string_view gbk) const;
    // The exact width of the widest of `count` texts, `textAt(i)` giving text i (read twice);
    // 0 when all are empty.
    int widest(std::size_t count, const std::function<std::string_view(std::size_t)>& textAt);

  private:
    int advanceOf(std::string_view character);

    QFontMetrics metrics_;
    std::array<int, 128> asciiAdvance_{};
    std::unordered_map<unsigned, int> wideAdvance_;
};

}  // namespace varimonde
