// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/compare/compare_sides.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/compare/name_index.h"
#include "core/text/gbk_literal.h"
#include "reference/plain_references.h"
#include "reference/text_columns.h"

namespace varimonde {
namespace {

// Four of the eight flag combinations are used; the third field is true in all of them, so only
// the first two vary between the modes under test.
const MatchOptions kExactCase{true, true, true};
const MatchOptions kPrefixCase{true, false, true};
const MatchOptions kExactFolded{false, true, true};
const MatchOptions kContainsFolded{false, false, true};

// Names a mode for traces. A non-exact mode is called prefix when case-sensitive and contains when
// folded, which fits the two non-exact constants above.
const char* modeName(const MatchOptions& options) {
    if (options.exactMatch) return options.caseSensitive ? "exact, case-sensitive" : "exact, folded";
    return options.caseSensitive ? "prefix, case-sensitive" : "contains, folded";
}

// Owns the texts of a side so that the views stay valid.
struct Side {
    // Row i of a side is names[i] with values[i]; every case here gives the two lists the same
    // length.
    std::vector<std::string> names;
    std::vector<std::string> values;

    // The returned rows view this Side's strings rather than owning them. The Side must outlive
    // the result, and neither vector may grow while the views are in use.
    SideRows rows() const {
        SideRows rows;
        for (const std::string& name : names) rows.names.push_back(name);
        for (const std::string& value : values) rows.values.push_back(value);
        return rows;
    }
};

using reference::Outcome;
using reference::outcomeOf;
using reference::plainComparison;

// One nameMatches check: whether wanted is found in candidate under options, and the answer the
// test expects.
struct NameCase {
    std::string wanted;
    std::string candidate;
    MatchOptions options;
    bool expected;
};

// An empty wanted name matches in every mode except contains against an empty candidate.
// Double-byte names are matched by characters: a lone lead byte still counts as a byte prefix, but
// a match never starts at a trail byte, and trail bytes are never case-folded.
TEST(NameMatches, FollowsTheFourModes) {
    const std::string ah = gbk(u8"啊");     // B0 A1
    const std::string trailA = "\x81\x41";  // a double-byte character whose trail byte is "A"
    const std::vector<NameCase> cases = {
        {"SID", "SID", kExactCase, true},
        {"SID", "sid", kExactCase, false},
        {"SID", "sid", kExactFolded, true},
        {"sid", "sid2", kExactFolded, false},
        {"id", "uid", kContainsFolded, true},
        {"id", "uid", kPrefixCase, false},
        {"a", "ab", kPrefixCase, true},
        {"ab", "a", kPrefixCase, false},
        {"A", "ab", kPrefixCase, false},
        {"A", "xab", kContainsFolded, true},
        {"", "", kExactCase, true},
        {"", "x", kPrefixCase, true},
        {"", "", kPrefixCase, true},
        {"", "x", kContainsFolded, true},
        {"", "", kContainsFolded, false},
        {"x" + ah, "x" + ah + "y", kPrefixCase, true},
        {"\xB0", ah, kPrefixCase, true},            // byte prefix ends inside the character
        {"\xA1", ah, kContainsFolded, false},       // a trail byte is not a character start
        {"a", trailA, kContainsFolded, false},      // nor is an ASCII-valued trail byte
        {trailA, "\x81\x61", kExactFolded, false},  // the trail byte is never folded
        {ah + "B", "z" + ah + "b", kContainsFolded, true},
    };
    for (const NameCase& c : cases) {
        // The trace names the mode and both strings, so a failing case can be told from its
        // neighbours.
        SCOPED_TRACE(modeName(c.options) + std::string(" wanted=") + c.wanted + " candidate=" + c.candidate);
        EXPECT_EQ(nameMatches(c.wanted, c.candidate, c.options), c.expected);
    }
}

// The three lists of an Outcome, as the cases read them: side-2 rows whose names side 1 lacks,
// side-1 rows whose names side 2 lacks, and pairs (side-1 row, side-2 row) whose values differ.
struct ComparisonCase {
    const char* label;
    Side side1;
    Side side2;
    MatchOptions options;
    Outcome expected;
};

// Trace of the first case: side 1 holds a=1 and b=2, side 2 holds b=3 and c=4. c (side-2 row 1) is
// missing from side 1 and a (side-1 row 0) is missing from side 2. b pairs side-1 row 1 with
// side-2 row 0 and differs, giving {{1}, {0}, {{1, 0}}}. Each name is sought within the other
// side's names in both directions, so under contains "id" finds "uid" but "uid" finds nothing.
TEST(CompareSides, FillsTheThreeLists) {
    const std::vector<ComparisonCase> cases = {
        {"one missing each way, one difference",
         {{"a", "b"}, {"1", "2"}},
         {{"b", "c"}, {"3", "4"}},
         kExactCase,
         {{1}, {0}, {{1, 0}}}},
        {"case matters when case-sensitive", {{"SID"}, {"1"}}, {{"sid"}, {"1"}}, kExactCase, {{0}, {0}, {}}},
        {"case folded", {{"SID"}, {"1"}}, {{"sid"}, {"1"}}, kExactFolded, {{}, {}, {}}},
        {"values compared byte for byte", {{"SID"}, {"ABC"}}, {{"sid"}, {"abc"}}, kExactFolded, {{}, {}, {{0, 0}}}},
        {"contains: id finds uid, uid does not find id",
         {{"id"}, {"1"}},
         {{"uid"}, {"1"}},
         kContainsFolded,
         {{0}, {}, {}}},
        {"prefix: id does not find uid", {{"id"}, {"1"}}, {{"uid"}, {"1"}}, kPrefixCase, {{0}, {0}, {}}},
        {"prefix is one-way; difference under the side-1 row",
         {{"a"}, {"1"}},
         {{"ab"}, {"2"}},
         kPrefixCase,
         {{0}, {}, {{0, 0}}}},
        {"first match from the top; sid is not in id",
         {{"id"}, {"1"}},
         {{"sid", "id"}, {"2", "1"}},
         kContainsFolded,
         {{0}, {}, {{0, 0}}}},
        {"a name held twice finds the same row",
         {{"a", "a"}, {"1", "2"}},
         {{"a", "a"}, {"2", "1"}},
         kExactCase,
         {{}, {}, {{0, 0}}}},
        {"unmatched side-2 rows listed once each",
         {{"x"}, {"1"}},
         {{"y", "y"}, {"1", "1"}},
         kExactCase,
         {{0, 1}, {0}, {}}},
        {"empty side 1", {{}, {}}, {{"a", "b"}, {"1", "2"}}, kExactCase, {{0, 1}, {}, {}}},
        {"empty side 2", {{"a", "b"}, {"1", "2"}}, {{}, {}}, kContainsFolded, {{}, {0, 1}, {}}},
        {"both empty", {{}, {}}, {{}, {}}, kPrefixCase, {{}, {}, {}}},
        {"an empty name is contained in the first non-empty one",
         {{"", "a"}, {"1", "2"}},
         {{"", "b"}, {"1", "3"}},
         kContainsFolded,
         {{1}, {1}, {{0, 1}}}},
        {"an empty name begins every name",
         {{"", "a"}, {"1", "2"}},
         {{"b", ""}, {"1", "3"}},
         kPrefixCase,
         {{0}, {1}, {}}},
    };
    for (const ComparisonCase& c : cases) {
        SCOPED_TRACE(c.label);
        // compareSides receives the two sides in their given order, and the expected lists follow
        // that order.
        EXPECT_EQ(outcomeOf(compareSides(c.side1.rows(), c.side2.rows(), c.options)), c.expected);
    }
}

// The summary gives one count per list, with the label before the difference count; all strings
// are GBK bytes. A default result gives zeros.
TEST(CompareSides, SummaryLine) {
    ComparisonResult result;
    result.missingOnSide1 = {3};
    result.missingOnSide2 = {0};
    result.differences = {{1, 1}, {2, 2}};
    EXPECT_EQ(comparisonSummary(result, "Cookies"),
              gbk(u8"分析提示:[1号]缺少:1项   [2号]缺少:1项   Cookies值异同:2项"));
    EXPECT_EQ(comparisonSummary({}, gbk(u8"Http协议")),
              gbk(u8"分析提示:[1号]缺少:0项   [2号]缺少:0项   Http协议值异同:0项"));
}

// Reference for matchNames: the first row, top down, whose name accepts wanted under nameMatches,
// or kNoRow when no row does.
MatchedRow plainFirstMatch(const std::vector<std::string_view>& names, std::string_view wanted,
                           const MatchOptions& options) {
    for (std::size_t row = 0; row < names.size(); ++row)
        if (nameMatches(wanted, names[row], options)) return static_cast<MatchedRow>(row);
    return kNoRow;
}

// Both compareSides and matchNames are checked against plain top-down scans, in all four modes.
TEST(CompareSides, FastMatchingEqualsThePlainScanOnRandomSides) {
    // Small alphabets give many equal names, prefixes of each other and double-byte pieces
    // (one whose trail byte is "A", and a lone lead byte).
    const std::vector<std::string> pieces = {"a", "A", "b", "_", gbk(u8"啊"), "\x81\x41", "\xB0"};
    const std::vector<std::string> values = {"1", "2"};
    std::mt19937 random(7);
    // Long names repeat a short unit, so that many of their suffixes agree over long stretches.
    auto randomName = [&](bool longName) {
        std::string name;
        const std::size_t length = random() % 5;
        for (std::size_t k = 0; k < length; ++k) name += pieces[random() % pieces.size()];
        if (!longName) return name;
        std::string repeated;
        while (repeated.size() < 70 + random() % 30) repeated += name.empty() ? "a" : name;
        return repeated + pieces[random() % pieces.size()];
    };
    // On a long-named side, about a quarter of the rows still get short names, so short and long
    // names mix.
    auto randomSide = [&](std::size_t rows, bool longNames) {
        Side side;
        for (std::size_t row = 0; row < rows; ++row) {
            const std::string name = randomName(longNames && random() % 4 != 0);
            side.names.push_back(name);
            side.values.push_back(values[random() % values.size()]);
        }
        return side;
    };
    for (const MatchOptions& options : {kExactCase, kPrefixCase, kExactFolded, kContainsFolded}) {
        SCOPED_TRACE(modeName(options));
        for (int round = 0; round < 300; ++round) {
            // Some sides large enough for the range minimum's block table.
            const std::size_t limit = round % 10 == 0 ? 400 : 20;
            // One round in three uses long names.
            const bool longNames = round % 3 == 1;
            const Side side1 = randomSide(random() % limit, longNames);
            const Side side2 = randomSide(random() % limit, longNames);
            const SideRows rows1 = side1.rows();
            const SideRows rows2 = side2.rows();
            // The reference is computed once; the SideRows form and the column form must both
            // equal it.
            const auto plain = plainComparison(rows1, rows2, options);
            ASSERT_EQ(outcomeOf(compareSides(rows1, rows2, options)), plain) << "round " << round;
            // The same sides read in place, as the window's lists are.
            const ColumnArrays names1(rows1.names), values1(rows1.values), names2(rows2.names), values2(rows2.values);
            ASSERT_EQ(outcomeOf(compareSides(SideColumns{names1.column(), values1.column()},
                                             SideColumns{names2.column(), values2.column()}, options)),
                      plain)
                << "round " << round;
            // The wanted names are the pieces themselves plus an empty name, nine a's and a run
            // alternating 啊 and a. Each wanted name is looked up among the side-2 names, and each
            // side-2 name among the wanted ones.
            std::vector<std::string_view> wanted(pieces.begin(), pieces.end());
            const std::string nineA(9, 'a');
            const std::string ahRun = gbk(u8"啊a啊a啊a啊a啊");
            for (std::string_view extra : {std::string_view(""), std::string_view(nineA), std::string_view(ahRun)})
                wanted.push_back(extra);
            MatchedRows expected;
            for (std::string_view name : wanted)
                expected.inSide2.push_back(plainFirstMatch(rows2.names, name, options));
            for (std::string_view name : rows2.names)
                expected.inSide1.push_back(plainFirstMatch(wanted, name, options));
            const MatchedRows matched = matchNames(wanted, rows2.names, options);
            ASSERT_EQ(matched.inSide2, expected.inSide2);
            ASSERT_EQ(matched.inSide1, expected.inSide1);
        }
    }
}

// Each side is compared with itself. Every name is repeated or empty, or the names share long runs
// of one letter.
TEST(CompareSides, DegenerateSidesStayExact) {
    const std::string longName(3000, 'a');
    const std::vector<std::pair<const char*, Side>> sides = {
        {"all names equal", {std::vector<std::string>(500, "x"), std::vector<std::string>(500, "1")}},
        {"all names empty", {std::vector<std::string>(100, ""), std::vector<std::string>(100, "1")}},
        {"long names of one letter", {{longName, longName.substr(1), longName + "b", "b"}, {"1", "2", "3", "4"}}},
    };
    for (const auto& [label, side] : sides) {
        const SideRows rows = side.rows();
        for (const MatchOptions& options : {kExactCase, kPrefixCase, kExactFolded, kContainsFolded}) {
            SCOPED_TRACE(std::string(label) + ", " + modeName(options));
            // Comparing a side with itself still has to match the reference exactly, including the
            // modes where an empty name matches nothing.
            EXPECT_EQ(outcomeOf(compareSides(rows, rows, options)), plainComparison(rows, rows, options));
        }
    }
}

// Sides large enough to be split into several hash partitions, against a map of each name's
// first row (lower-cased when case is ignored). In the second kind a third of the rows share one
// name, more than its partition's share of room holds.
TEST(MatchNames, ExactMatchingOfLargeSidesFindsTheFirstRowOfEachName) {
    std::mt19937 random(11);
    for (const bool crowded : {false, true}) {
        auto randomSide = [&](std::size_t rows) {
            std::vector<std::string> names(rows);
            for (std::string& name : names) {
                // Numbers below 30000 with two spellings of the prefix let the folded mode merge
                // names that the case-sensitive mode keeps apart. On average one row in fifty is
                // empty.
                name = (random() % 2 ? "Sess_" : "sess_") + std::to_string(random() % 30000);
                if (random() % 50 == 0) name.clear();
                if (crowded && random() % 3 == 0) name = "crowd";
            }
            return names;
        };
        const std::vector<std::string> side1 = randomSide(40000);
        const std::vector<std::string> side2 = randomSide(30000);
        const std::vector<std::string_view> names1(side1.begin(), side1.end());
        const std::vector<std::string_view> names2(side2.begin(), side2.end());
        for (const MatchOptions& options : {kExactCase, kExactFolded}) {
            SCOPED_TRACE(std::string(crowded ? "crowded, " : "spread, ") + modeName(options));
            // Folding byte by byte with std::tolower is a fair reference here because every name
            // in these sides is ASCII.
            const auto keyOf = [&](std::string_view name) {
                std::string key(name);
                if (!options.caseSensitive)
                    std::transform(key.begin(), key.end(), key.begin(), [](char c) { return std::tolower(c); });
                return key;
            };
            const auto firstRows = [&](const std::vector<std::string_view>& wanted,
                                       const std::vector<std::string_view>& names) {
                // emplace inserts nothing for a key it already holds, so the map keeps the first
                // row of each name.
                std::unordered_map<std::string, MatchedRow> first;
                for (std::size_t row = 0; row < names.size(); ++row)
                    first.emplace(keyOf(names[row]), static_cast<MatchedRow>(row));
                std::vector<MatchedRow> rows;
                for (std::string_view name : wanted) {
                    const auto found = first.find(keyOf(name));
                    rows.push_back(found == first.end() ? kNoRow : found->second);
                }
                return rows;
            };
            const MatchedRows matched = matchNames(names1, names2, options);
            EXPECT_EQ(matched.inSide2, firstRows(names1, names2));
            EXPECT_EQ(matched.inSide1, firstRows(names2, names1));
            // Reading the same names in place must give the same rows as the string_view form.
            const MatchedRows inPlace =
                matchNames(ColumnArrays(names1).column(), ColumnArrays(names2).column(), options);
            EXPECT_EQ(inPlace.inSide2, matched.inSide2);
            EXPECT_EQ(inPlace.inSide1, matched.inSide1);
        }
    }
}

// Names are matched by their hashes first; two different names that share a hash must still be
// told apart by the names themselves.
TEST(MatchNames, NamesSharingAHashAreToldApart) {
    std::unordered_map<std::uint32_t, std::string> seen;
    std::string a;
    std::string b;
    // Tries n0, n1, and so on until two names have equal std::hash values cut to 32 bits; a is the
    // earlier name and b the later one.
    for (std::size_t i = 0; a.empty(); ++i) {
        std::string name = "n" + std::to_string(i);
        const auto [held, fresh] = seen.emplace(static_cast<std::uint32_t>(std::hash<std::string_view>()(name)), name);
        // The comma operator sets both names in one statement, which ends the loop.
        if (!fresh) a = held->second, b = name;
    }
    const std::vector<std::string_view> justB = {b};
    const std::vector<std::string_view> aThenB = {a, b};
    // With side 1 = {b} and side 2 = {a, b}, b must find row 1, not row 0 where only the hash
    // agrees. a on side 2 matches nothing, and b maps back to side-1 row 0.
    const MatchedRows matched = matchNames(justB, aThenB, kExactCase);
    EXPECT_EQ(matched.inSide2, std::vector<MatchedRow>({1}));
    EXPECT_EQ(matched.inSide1, std::vector<MatchedRow>({kNoRow, 0}));
    const std::vector<std::string_view> justA = {a};
    // Against a alone, b must find nothing despite the shared hash.
    EXPECT_EQ(matchNames(justB, justA, kExactCase).inSide2, std::vector<MatchedRow>({kNoRow}));
}

// The sizes fall on both sides of 32 and 64. first advances by 1 + size / 50 so large sizes stay
// quick: for size 1000 the ranges start at 0, 21, 42 and so on, and every end after each start is
// checked.
TEST(RangeMinimum, EqualsAScanOverEveryRange) {
    std::mt19937 random(11);
    for (std::size_t size : {1, 31, 32, 33, 64, 65, 200, 1000}) {
        std::vector<std::uint32_t> values(size);
        for (std::uint32_t& value : values) value = random() % 1000;
        const RangeMinimum minimum(values);
        for (std::size_t first = 0; first < size; first += 1 + size / 50) {
            for (std::size_t last = first + 1; last <= size; ++last) {
                ASSERT_EQ(minimum.query(first, last), *std::min_element(values.begin() + static_cast<long>(first),
                                                                        values.begin() + static_cast<long>(last)))
                    << size << " [" << first << "," << last << ")";
            }
        }
    }
}

}  // namespace
}  // namespace varimonde
