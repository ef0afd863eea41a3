// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/text_width_meter.h"

#include <algorithm>

#include "toolkit/qt_text.h"

namespace varimonde {

namespace {

bool isLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

// How many of the widest estimates are measured exactly. Kerning and shaping move a width by
// a few pixels at most, so the true widest text is always among the near-widest estimates.
constexpr std::size_t kExactCandidates = 32;

int estimateSlack(int widestEstimate) {
    return std::max(8, widestEstimate / 16);
}

}  // namespace

TextWidthMeter::TextWidthMeter(const QFont& font) : metrics_(font) {
    for (int c = 0; c < 128; ++c) asciiAdvance_[static_cast<std::size_t>(c)] = metrics_.horizontalAdvance(QChar(c));
}

int TextWidthMeter::advanceOf(std::string_view character) {
    const unsigned key = (static_cast<unsigned char>(character[0]) << 8) | static_cast<unsigned char>(character[1]);
    const auto found = wideAdvance_.find(key);
    if (found != wideAdvance_.end()) return found->second;
    const int advance = metrics_.horizontalAdvance(toQString(character));
    wideAdvance_.emplace(key, advance);
    return advance;
}

int TextWidthMeter::estimate(std::string_view gbk) {
    int width = 0;
    for (std::size_t i = 0; i < gbk.size(); ++i) {
        const auto byte = static_cast<unsigned char>(gbk[i]);
        if (byte < 0x80) {
            width += asciiAdvance_[byte];
        } else if (isLeadByte(byte) && i + 1 < gbk.size()) {
            width += advanceOf(gbk.substr(i, 2));
            ++i;
        } else {
            width += asciiAdvance_['?'];
        }
    }
    return width;
}

int TextWidthMeter::exact(std::string_view gbk) const {
    return metrics_.horizontalAdvance(toQString(gbk));
}

int TextWidthMeter::widest(const std::vector<std::string_view>& texts) {
    std::vector<std::pair<int, std::size_t>> estimates;
    estimates.reserve(texts.size());
    int widestEstimate = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].empty()) continue;
        const int width = estimate(texts[i]);
        widestEstimate = std::max(widestEstimate, width);
        estimates.emplace_back(width, i);
    }
    const int floor = widestEstimate - estimateSlack(widestEstimate);
    std::erase_if(estimates, [floor](const auto& entry) { return entry.first < floor; });
    const std::size_t candidates = std::min(kExactCandidates, estimates.size());
    std::partial_sort(estimates.begin(), estimates.begin() + static_cast<long>(candidates), estimates.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    int widestExact = 0;
    for (std::size_t i = 0; i < candidates; ++i) widestExact = std::max(widestExact, exact(texts[estimates[i].second]));
    return widestExact;
}

}  // namespace varimonde
