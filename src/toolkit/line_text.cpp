// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/line_text.h"

namespace varimonde {

void LineText::assign(std::string text) {
    // Swapped, not move-assigned: a short text moved into a string keeps that string's old room,
    // and an emptied box would go on holding the tens of megabytes of its last result.
    text_.swap(text);
    std::string().swap(text);
    std::vector<std::uint32_t> starts{0};
    std::size_t lines = 1;
    for (std::size_t at = text_.find('\n'); at != std::string::npos; at = text_.find('\n', at + 1)) {
        if (lines % kStride == 0) starts.push_back(static_cast<std::uint32_t>(at + 1));
        ++lines;
    }
    strideStarts_ = std::move(starts);
    lineCount_ = lines;
    ++revision_;
}

std::size_t LineText::lineStart(std::size_t index) const {
    if (index >= lineCount_) return text_.size();
    std::size_t start = strideStarts_[index / kStride];
    // The line exists, so each line before it within the stride ends in a line break.
    for (std::size_t skipped = index % kStride; skipped > 0; --skipped) start = text_.find('\n', start) + 1;
    return start;
}

std::string_view LineText::line(std::size_t index) const {
    if (index >= lineCount_) return {};
    const std::string_view rest = std::string_view(text_).substr(lineStart(index));
    std::string_view line = rest.substr(0, rest.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace varimonde
