// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/text_width_meter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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
    std::size_t i = 0;
    // Eight ASCII bytes at a time, without a branch per byte: most cells are ASCII alone.
    for (; i + 8 <= gbk.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, gbk.data() + i, sizeof word);
        if ((word & 0x8080808080808080) != 0) break;
        for (int b = 0; b < 8; ++b) width += asciiAdvance_[(word >> (8 * b)) & 0x7F];
    }
    for (; i < gbk.size(); ++i) {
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

int TextWidthMeter::widest(std::size_t count, const std::function<std::string_view(std::size_t)>& textAt) {
    // Only the estimates are kept for every text, -1 for an empty one, which is never a
    // candidate; the near-widest are picked from them afterwards.
    constexpr int kEmpty = -1;
    std::vector<int> estimates(count);
    int widestEstimate = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view text = textAt(i);
        estimates[i] = text.empty() ? kEmpty : estimate(text);
        widestEstimate = std::max(widestEstimate, estimates[i]);
    }
    const int floor = std::max(0, widestEstimate - estimateSlack(widestEstimate));
    std::vector<std::pair<int, std::size_t>> nearWidest;
    for (std::size_t i = 0; i < count; ++i)
        if (estimates[i] != kEmpty && estimates[i] >= floor) nearWidest.emplace_back(estimates[i], i);
    const std::size_t candidates = std::min(kExactCandidates, nearWidest.size());
    std::partial_sort(nearWidest.begin(), nearWidest.begin() + static_cast<long>(candidates), nearWidest.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    int widestExact = 0;
    for (std::size_t i = 0; i < candidates; ++i)
        widestExact = std::max(widestExact, exact(textAt(nearWidest[i].second)));
    return widestExact;
}

}  // namespace varimonde
