// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/diff/value_difference.h"

#include <dtl/dtl.hpp>

#include <algorithm>
#include <cstdint>

#include "core/text/gbk_text.h"

namespace varimonde {

namespace {

// A text cut into characters: each one's code (a double-byte character's being
// lead * 256 + trail, a single byte's its value) and its byte offset, with the text's length
// as a last offset so that character i spans offsets[i] to offsets[i + 1].
struct Characters {
    std::vector<std::uint32_t> codes;
    std::vector<std::size_t> offsets;
};

Characters charactersOf(std::string_view text) {
    Characters result;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = charLength(text, pos);
        std::uint32_t code = static_cast<unsigned char>(text[pos]);
        if (length == 2) code = code << 8 | static_cast<unsigned char>(text[pos + 1]);
        result.codes.push_back(code);
        result.offsets.push_back(pos);
        pos += length;
    }
    result.offsets.push_back(text.size());
    return result;
}

// Adds a gap at `offset`, once for a run of inserted characters.
void addGap(std::size_t offset, std::vector<std::size_t>& gaps) {
    if (gaps.empty() || gaps.back() != offset) gaps.push_back(offset);
}

// Adds character `index` to the runs, joining it to the last run when they touch.
void markCharacter(const Characters& chars, std::size_t index, std::vector<MarkedRun>& runs) {
    const std::size_t start = chars.offsets[index];
    const std::size_t length = chars.offsets[index + 1] - start;
    if (!runs.empty() && runs.back().offset + runs.back().length == start) {
        runs.back().length += length;
        return;
    }
    runs.push_back({start, length});
}

// The edit script of the middle parts, from index `begin` on both sides up to (excluding)
// `end1` and `end2`.
void markByScript(const Characters& chars1, const Characters& chars2, std::size_t begin, std::size_t end1,
                  std::size_t end2, ValueMarks& marks) {
    using Sequence = std::vector<std::uint32_t>;
    const Sequence middle1(chars1.codes.begin() + begin, chars1.codes.begin() + end1);
    const Sequence middle2(chars2.codes.begin() + begin, chars2.codes.begin() + end2);
    dtl::Diff<std::uint32_t, Sequence> diff(middle1, middle2);
    diff.compose();
    // dtl numbers the elements from 1 and gives -1... for the side an element is not on; the
    // place on the other side is counted along.
    std::size_t at1 = begin;
    std::size_t at2 = begin;
    for (const auto& [code, info] : diff.getSes().getSequence()) {
        if (info.type == dtl::SES_DELETE) {
            markCharacter(chars1, begin + static_cast<std::size_t>(info.beforeIdx - 1), marks.side1);
            addGap(chars2.offsets[at2], marks.gaps2);
            ++at1;
        } else if (info.type == dtl::SES_ADD) {
            markCharacter(chars2, begin + static_cast<std::size_t>(info.afterIdx - 1), marks.side2);
            addGap(chars1.offsets[at1], marks.gaps1);
            ++at2;
        } else {
            ++at1;
            ++at2;
        }
    }
}

// A gap beside a run of its own side is a change, which the run shows already.
void dropGapsBesideRuns(const std::vector<MarkedRun>& runs, std::vector<std::size_t>& gaps) {
    std::erase_if(gaps, [&runs](std::size_t gap) {
        return std::any_of(runs.begin(), runs.end(),
                           [gap](const MarkedRun& run) { return run.offset <= gap && gap <= run.offset + run.length; });
    });
}

// The character at `begin` and the one before `end` of one side, when the side has any there.
void markEnds(const Characters& chars, std::size_t begin, std::size_t end, std::vector<MarkedRun>& runs) {
    if (begin >= end) return;
    markCharacter(chars, begin, runs);
    if (end - 1 > begin) markCharacter(chars, end - 1, runs);
}

}  // namespace

ValueMarks markValueDifference(std::string_view text1, std::string_view text2, std::size_t maxDiffed) {
    ValueMarks marks;
    if (text1 == text2) return marks;
    const Characters chars1 = charactersOf(text1);
    const Characters chars2 = charactersOf(text2);
    const std::size_t count1 = chars1.codes.size();
    const std::size_t count2 = chars2.codes.size();
    // The common start, then the common end within what is left, so the two never overlap.
    std::size_t begin = 0;
    while (begin < count1 && begin < count2 && chars1.codes[begin] == chars2.codes[begin]) ++begin;
    std::size_t end1 = count1;
    std::size_t end2 = count2;
    while (end1 > begin && end2 > begin && chars1.codes[end1 - 1] == chars2.codes[end2 - 1]) {
        --end1;
        --end2;
    }
    if (end1 - begin > maxDiffed || end2 - begin > maxDiffed) {
        marks.approximate = true;
        markEnds(chars1, begin, end1, marks.side1);
        markEnds(chars2, begin, end2, marks.side2);
        // One side's middle is empty: the other side's whole middle goes in there.
        if (begin == end1) marks.gaps1.push_back(chars1.offsets[begin]);
        if (begin == end2) marks.gaps2.push_back(chars2.offsets[begin]);
        return marks;
    }
    markByScript(chars1, chars2, begin, end1, end2, marks);
    dropGapsBesideRuns(marks.side1, marks.gaps1);
    dropGapsBesideRuns(marks.side2, marks.gaps2);
    return marks;
}

}  // namespace varimonde
