// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/diff/value_difference.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/text/gbk_literal.h"
#include "core/text/gbk_text.h"

namespace varimonde {
namespace {

struct MarkCase {
    const char8_t* name;
    std::string text1;
    std::string text2;
    ValueMarks expected;
};

TEST(MarkValueDifference, MarksWhatEachSideLacksInWholeCharacters) {
    const MarkCase cases[] = {
        {u8"equal", "token", "token", {}},
        {u8"both empty", "", "", {}},
        {u8"one changed character", "abcXdef", "abcYdef", {{{3, 1}}, {{3, 1}}, false, {}, {}}},
        // A pure insertion leaves a gap on the side without it, once per inserted run.
        {u8"insertion", "abc", "abxxc", {{}, {{2, 2}}, false, {2}, {}}},
        {u8"deletion at the end", "abcd", "ab", {{{2, 2}}, {}, false, {}, {2}}},
        {u8"one side empty", "", gbk(u8"中a"), {{}, {{0, 3}}, false, {0}, {}}},
        {u8"gained at the end after a double-byte character",
         gbk(u8"中"),
         gbk(u8"中文"),
         {{}, {{2, 2}}, false, {2}, {}}},
        {u8"a change and an insertion", "aXbc", "aYbZZc", {{{1, 1}}, {{1, 1}, {3, 2}}, false, {3}, {}}},
        {u8"double-byte character changed", gbk(u8"中文a"), gbk(u8"中午a"), {{{2, 2}}, {{2, 2}}, false, {}, {}}},
        // The trail byte of \x81a is "a": it must not be matched to the single "a" beside it.
        {u8"trail byte equal to an ASCII letter",
         "x\x81"
         "ay",
         "xay",
         {{{1, 2}}, {{1, 1}}, false, {}, {}}},
        {u8"two separate runs", "a1b2c", "a9b8c", {{{1, 1}, {3, 1}}, {{1, 1}, {3, 1}}, false, {}, {}}},
        {u8"lone lead byte at the end", "ab\x81", "ab", {{{2, 1}}, {}, false, {}, {2}}},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(reinterpret_cast<const char*>(c.name));
        EXPECT_EQ(markValueDifference(c.text1, c.text2), c.expected);
    }
}

TEST(MarkValueDifference, AboveTheBoundMarksOnlyTheFirstAndLastDifferingCharacters) {
    // Common start "ab", common end "yz"; the middle parts "cdef" and "CD" exceed a bound of 3.
    const ValueMarks marks = markValueDifference("abcdefyz", "abCDyz", 3);
    EXPECT_TRUE(marks.approximate);
    EXPECT_EQ(marks.side1, (std::vector<MarkedRun>{{2, 1}, {5, 1}}));
    EXPECT_EQ(marks.side2, (std::vector<MarkedRun>{{2, 2}}));  // C and D touch: one run
    // Double-byte characters at the ends are marked whole; a middle of one character once.
    const ValueMarks gbkMarks = markValueDifference(gbk(u8"中文字"), gbk(u8"中x字"), 0);
    EXPECT_EQ(gbkMarks.side1, (std::vector<MarkedRun>{{2, 2}}));
    EXPECT_EQ(gbkMarks.side2, (std::vector<MarkedRun>{{2, 1}}));
    // A middle of one side empty: the gap is where the other side's middle goes.
    EXPECT_EQ(markValueDifference("abyz", "abCDEyz", 1).gaps1, (std::vector<std::size_t>{2}));
    // Within the bound the same texts are diffed exactly.
    EXPECT_FALSE(markValueDifference("abcdefyz", "abCDyz", 4).approximate);
}

// The characters of a text, each as its bytes.
std::vector<std::string> charactersOf(const std::string& text) {
    std::vector<std::string> chars;
    for (std::size_t pos = 0; pos < text.size(); pos += charLength(text, pos))
        chars.push_back(text.substr(pos, charLength(text, pos)));
    return chars;
}

// Length of a longest common subsequence by the textbook dynamic programme.
std::size_t plainLcsLength(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::vector<std::size_t>> table(a.size() + 1, std::vector<std::size_t>(b.size() + 1, 0));
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j)
            table[i][j] = a[i - 1] == b[j - 1] ? table[i - 1][j - 1] + 1 : std::max(table[i - 1][j], table[i][j - 1]);
    return table[a.size()][b.size()];
}

// The characters outside the marked runs, after checking that the runs are ordered, apart,
// non-empty and on character boundaries; `marked` counts the characters inside them.
std::vector<std::string> unmarkedCharacters(const std::string& text, const std::vector<MarkedRun>& runs,
                                            std::size_t& marked) {
    std::vector<std::string> kept;
    std::size_t next = 0;
    marked = 0;
    std::size_t pos = 0;
    for (const MarkedRun& run : runs) {
        EXPECT_GT(run.length, 0u);
        EXPECT_GE(run.offset, next);
        next = run.offset + run.length;
    }
    std::size_t runIndex = 0;
    while (pos < text.size()) {
        const std::size_t length = charLength(text, pos);
        while (runIndex < runs.size() && runs[runIndex].offset + runs[runIndex].length <= pos) ++runIndex;
        const bool inside = runIndex < runs.size() && runs[runIndex].offset <= pos;
        if (inside) {
            EXPECT_LE(pos + length, runs[runIndex].offset + runs[runIndex].length) << "a run ends inside a character";
            ++marked;
        } else {
            kept.push_back(text.substr(pos, length));
        }
        pos += length;
    }
    for (const MarkedRun& run : runs) EXPECT_LE(run.offset + run.length, text.size());
    return kept;
}

TEST(MarkValueDifference, IsAShortestEditScriptOnRandomPairs) {
    // Few distinct characters, so that the pairs share much and align in many ways; "\x81" "a"
    // has the ASCII "a" as its trail byte.
    const std::string alphabet[] = {"a",
                                    "b",
                                    "c",
                                    gbk(u8"中"),
                                    gbk(u8"文"),
                                    "\x81"
                                    "a"};
    std::mt19937 random(20240522);
    for (int round = 0; round < 400; ++round) {
        std::string texts[2];
        for (std::string& text : texts) {
            const int length = std::uniform_int_distribution<int>(0, 30)(random);
            for (int i = 0; i < length; ++i) text += alphabet[std::uniform_int_distribution<int>(0, 5)(random)];
        }
        SCOPED_TRACE(testing::Message() << "round " << round);
        const ValueMarks marks = markValueDifference(texts[0], texts[1]);
        ASSERT_FALSE(marks.approximate);
        std::size_t marked1 = 0;
        std::size_t marked2 = 0;
        const std::vector<std::string> kept1 = unmarkedCharacters(texts[0], marks.side1, marked1);
        const std::vector<std::string> kept2 = unmarkedCharacters(texts[1], marks.side2, marked2);
        // What is left unmarked is the same on both sides, and as long as a longest common part.
        EXPECT_EQ(kept1, kept2);
        const std::size_t lcs = plainLcsLength(charactersOf(texts[0]), charactersOf(texts[1]));
        EXPECT_EQ(kept1.size(), lcs);
        EXPECT_EQ(marked1 + marked2 + 2 * lcs, charactersOf(texts[0]).size() + charactersOf(texts[1]).size());
    }
}

}  // namespace
}  // namespace varimonde
