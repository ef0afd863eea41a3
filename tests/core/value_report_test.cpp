// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report/value_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/gbk_literal.h"
#include "reference/text_columns.h"

namespace varimonde {
namespace {

// The first field makes matching case-sensitive and the second asks for the whole name rather than
// a part of it, as the cases show: with {true, true, ...} "SID" misses "sid", with {false, true,
// ...} it finds it, and with {true, false, ...} "id" is found inside "uid".
const MatchOptions kExactCase{true, true, true};
const MatchOptions kContainsCase{true, false, true};
const MatchOptions kExactFolded{false, true, true};
const MatchOptions kContainsFolded{false, false, true};

// One lookup: names are the column's rows from the top, name is what is searched for, and expected
// is the index of the matching row or -1 when none matches.
struct CounterpartCase {
    const char* label;
    std::vector<std::string_view> names;
    std::string name;
    MatchOptions options;
    long expected;
};

TEST(FindCounterpart, FirstMatchingRowFromTheTop) {
    const std::string trailA = "\x81\x41";  // a double-byte character whose trail byte is "A"
    const std::vector<CounterpartCase> cases = {
        {"exact", {"sid", "id"}, "id", kExactCase, 1},
        {"contains: sid above id is chosen", {"sid", "id"}, "id", kContainsFolded, 0},
        {"contains, case-sensitive: anywhere in the name", {"uid"}, "id", kContainsCase, 0},
        {"case-sensitive: SID is not sid", {"sid"}, "SID", kExactCase, -1},
        {"folded: SID finds sid", {"x", "sid"}, "SID", kExactFolded, 1},
        {"folded contains", {"x", "my_SID"}, "sid", kContainsFolded, 1},
        {"no row", {}, "a", kExactCase, -1},
        {"no row, empty name", {}, "", kExactCase, -1},
        {"empty name, exact: the empty row", {"a", ""}, "", kExactCase, 1},
        {"empty name, contains: the first non-empty row", {"", "b"}, "", kContainsCase, 1},
        {"empty name, contains: empty rows only", {"", ""}, "", kContainsFolded, -1},
        {"no match inside a double-byte character", {trailA, "xa"}, "a", kContainsFolded, 1},
        {"trail byte not folded", {"\x81\x61"}, trailA, kExactFolded, -1},
    };
    // Matching goes by characters of the double-byte text, so "a" is not found in the trail byte
    // of row 0 even with folding, and folding leaves a trail byte as it is.
    for (const CounterpartCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The first matching row from the top wins, so in contains mode "sid" at row 0 beats the
        // exact "id" at row 1; an empty name finds an empty row only when exact, and in contains
        // mode it passes over empty rows, giving -1 when all rows are empty.
        EXPECT_EQ(findCounterpart(ColumnArrays(c.names).column(), c.name, c.options), c.expected);
    }
}

TEST(ValueReport, PairReportTexts) {
    // A report has three blocks (length, Base64 and URL encoding), each with a line per side and a
    // blank line after it, then the verdict line with the profile word and no line break at its
    // end; "abcd" counts as Base64 and "a%2Fb" as URL-encoded.
    EXPECT_EQ(pairReport("1", "22", "Cookies"), gbk(u8"1号值 文本长度:1\r\n2号值 文本长度:2\r\n\r\n"
                                                    u8"1号值 Base64编码:否\r\n2号值 Base64编码:否\r\n\r\n"
                                                    u8"1号值 URL编码:否\r\n2号值 URL编码:否\r\n\r\n"
                                                    u8"对比Cookies值:不同"));
    EXPECT_EQ(pairReport("abcd", "a%2Fb", gbk(u8"Qurey参数")),
              gbk(u8"1号值 文本长度:4\r\n2号值 文本长度:5\r\n\r\n"
                  u8"1号值 Base64编码:是\r\n2号值 Base64编码:否\r\n\r\n"
                  u8"1号值 URL编码:否\r\n2号值 URL编码:是\r\n\r\n"
                  u8"对比Qurey参数值:不同"));
}

// The verdict compares the bytes as they are: a case difference or a trailing space makes two
// values different, and two empty values are the same.
TEST(ValueReport, VerdictComparesBytes) {
    const std::string http = gbk(u8"Http协议");
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"same", "same", gbk(u8"对比Http协议值:相同")},
        {"ABC", "abc", gbk(u8"对比Http协议值:不同")},
        {"", "", gbk(u8"对比Http协议值:相同")},
        {gbk(u8"值"), gbk(u8"值 "), gbk(u8"对比Http协议值:不同")},
    };
    for (const auto& [value1, value2, ending] : cases) {
        SCOPED_TRACE(value1 + "|" + value2);
        EXPECT_TRUE(pairReport(value1, value2, http).ends_with("\r\n\r\n" + ending));
    }
}

TEST(ValueReport, SingleReportTexts) {
    // A lone value gives the same three blocks for one side only, with its side number in each
    // line, a blank line after each block and no verdict.
    EXPECT_EQ(singleReport("ab==", Side::One),
              gbk(u8"1号值 文本长度:4\r\n\r\n1号值 Base64编码:是\r\n\r\n1号值 URL编码:否\r\n\r\n"));
    // The length counts bytes: "%41" gives three and the double-byte character two, so the length
    // is 5.
    EXPECT_EQ(singleReport(gbk(u8"%41啊"), Side::Two),
              gbk(u8"2号值 文本长度:5\r\n\r\n2号值 Base64编码:否\r\n\r\n2号值 URL编码:是\r\n\r\n"));
}

TEST(ValueReport, TrimTrailingAmpersand) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a=1&", "a=1"},
        {"a=1", "a=1"},
        {"", ""},
        {"&", ""},
        {"a&", "a"},
        {"&=", "="},
        {"&a=1", "&a=1"},        // the search starts near the end
        {"a=1&&", "a=1&"},       // only the first "&" found goes
        {"a&=1", "a=1"},         // found from byte len-2 on, not only at the end
        {"ab\x81&", "ab\x81&"},  // "&" as a trail byte is part of a character
        {gbk(u8"名=值&"), gbk(u8"名=值")},
    };
    // At most one "&" goes, and only one near the end of the text; a "&" read as the trail of a
    // double-byte character stays.
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(trimTrailingAmpersand(text), expected);
    }
}

}  // namespace
}  // namespace varimonde

namespace varimonde {
namespace {

// The whole report for an item: which box shows which side, the line forms of each profile,
// the query's trimmed "&" and the "无对应" box of an item without counterpart.
TEST(ValueReportOf, BoxesAndReportForPairsAndLoneItems) {
    // A profile's word, separator and joiner: a paired item's line is name, joiner, value and
    // separator, as in "k=1;" for cookies.
    const ProfileTexts cookies{"Cookies", ";", "="};
    const ProfileTexts http{gbk(u8"Http协议"), "\r\n", ":"};
    const ProfileTexts query{gbk(u8"Qurey参数"), "&", "="};
    const ReportedItem k1{"k", "1"};
    const ReportedItem k2{"k", "2"};
    struct Case {
        const char* label;
        const ProfileTexts& profile;
        bool queryLines;
        Side side;
        ReportedItem item;
        std::optional<ReportedItem> counterpart;
        std::string box1;
        std::string box2;
        std::string report;
    };
    // Box 1 always shows side 1's item, and the pair report always takes side 1's value first,
    // whichever side was chosen; a lone item puts the "无对应" box on the other side and gets the
    // single report of its own side.
    const Case cases[] = {
        {"pair from side 1", cookies, false, Side::One, k1, k2, "k=1;", "k=2;", pairReport("1", "2", "Cookies")},
        {"pair from side 2: side 1's value first", cookies, false, Side::Two, k2, k1, "k=1;", "k=2;",
         pairReport("1", "2", "Cookies")},
        {"query pair: each line loses its \"&\"", query, true, Side::One, k1, k2, "k=1", "k=2",
         pairReport("1", "2", query.profileWord)},
        {"lone cookie", cookies, false, Side::Two, k2, std::nullopt, gbk(u8"无对应Cookies项"), "k=2",
         singleReport("2", Side::Two)},
        {"lone header keeps its line break", http, false, Side::One, k1, std::nullopt, "k:1\r\n",
         gbk(u8"无对应Http协议项"), singleReport("1", Side::One)},
        {"lone query line: a line break in place of \"&\"", query, true, Side::One, k1, std::nullopt, "k=1\r\n",
         gbk(u8"无对应Qurey参数项"), singleReport("1", Side::One)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ValueReport shown = valueReportOf(c.profile, c.queryLines, c.side, c.item, c.counterpart);
        EXPECT_EQ(shown.itemBox1, c.box1);
        EXPECT_EQ(shown.itemBox2, c.box2);
        EXPECT_EQ(shown.report, c.report);
        // The report ends with a verdict exactly when there is a counterpart to compare with.
        EXPECT_EQ(shown.endsWithVerdict, c.counterpart.has_value());
    }
}

}  // namespace
}  // namespace varimonde
