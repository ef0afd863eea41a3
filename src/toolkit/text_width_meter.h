// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel widths of GBK texts in one font, cheap enough to run over 100k list cells.
//
// `estimate` adds up per-character advances kept in a table (one shaping call per distinct
// character, ever), so it needs no conversion and no text layout per cell. It ignores
// kerning, which moves a text by a pixel or two; `widest` therefore only uses the estimate
// to pick the few widest candidates and measures those exactly.
#pragma once

#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace varimonde {

class TextWidthMeter {
  public:
    explicit TextWidthMeter(const QFont& font);

    int estimate(std::string_view gbk);
    int exact(std::string_view gbk) const;
    // The exact width of the widest of `count` texts, `textAt(i)` giving text i; 0 when all are
    // empty. One pass keeps the few widest estimates, and only those texts are measured. A
    // template: a column of a million cells is read without a call through a function object
    // per cell.
    template <class TextAt>
    int widest(std::size_t count, TextAt textAt) {
        NearWidest near;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view text = textAt(i);
            if (!text.empty()) near.offer(estimate(text), i);
        }
        int widestExact = 0;
        for (const std::size_t i : near.candidates()) widestExact = std::max(widestExact, exact(textAt(i)));
        return widestExact;
    }

  private:
    // The widest estimates offered so far, a fixed few: a column of a million numbers of the same
    // width offers a million ties, of which only the first few are kept.
    class NearWidest {
      public:
        void offer(int estimate, std::size_t index) {
            if (kept_.size() == kKept && estimate <= narrowest_) return;
            keep(estimate, index);
        }
        // The texts to measure exactly: kerning and shaping move a width by a few pixels at most,
        // so the true widest is among the estimates close to the widest.
        std::vector<std::size_t> candidates() const;

      private:
        static constexpr std::size_t kKept = 32;
        void keep(int estimate, std::size_t index);

        std::vector<std::pair<int, std::size_t>> kept_;
        int narrowest_ = 0;  // the narrowest estimate kept, once kKept are
    };

    int advanceOf(std::string_view character);

    QFontMetrics metrics_;
    std::array<int, 128> asciiAdvance_{};
    std::unordered_map<unsigned, int> wideAdvance_;
};

}  // namespace varimonde
