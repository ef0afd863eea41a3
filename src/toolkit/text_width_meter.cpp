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

// At least 8 pixels, or a sixteenth of the widest. For example, a widest estimate of 400 gives a
// slack of 25, so estimates of 375 or more are measured.
int estimateSlack(int widestEstimate) {
    return std::max(8, widestEstimate / 16);
}

}  // namespace

TextWidthMeter::TextWidthMeter(const QFont& font) : metrics_(font) {
    // Advances of all 128 ASCII codes, measured once, so estimate can index them without a lookup.
    for (int c = 0; c < 128; ++c) asciiAdvance_[static_cast<std::size_t>(c)] = metrics_.horizontalAdvance(QChar(c));
}

int TextWidthMeter::advanceOf(std::string_view character) {
    // The two bytes of a GBK pair form the key, as lead * 256 + trail. The caller must pass at
    // least two bytes.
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
        // A set high bit means a non-ASCII byte somewhere in these eight. The word is left
        // unconsumed, so the byte loop below starts again at its first byte.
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

void TextWidthMeter::NearWidest::keep(int estimate, std::size_t index) {
    if (kept_.size() < kKept) {
        kept_.emplace_back(estimate, index);
    } else {
        *std::min_element(kept_.begin(), kept_.end()) = {estimate, index};
    }
    // narrowest_ only becomes meaningful once all kKept slots are filled, which is why offer
    // checks the size first.
    if (kept_.size() == kKept) narrowest_ = std::min_element(kept_.begin(), kept_.end())->first;
}

std::vector<std::size_t> TextWidthMeter::NearWidest::candidates() const {
    int widestEstimate = 0;
    for (const auto& [estimate, index] : kept_) widestEstimate = std::max(widestEstimate, estimate);
    // Clamped at zero so that small widths give no negative floor.
    const int floor = std::max(0, widestEstimate - estimateSlack(widestEstimate));
    std::vector<std::size_t> indices;
    for (const auto& [estimate, index] : kept_)
        if (estimate >= floor) indices.push_back(index);
    return indices;
}

}  // namespace varimonde
