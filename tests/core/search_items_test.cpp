// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/search/search_hit.h"
#include "core/search/search_items.h"
#include "core/text/code_page.h"
#include "core/text/gbk_literal.h"
#include "reference/text_columns.h"

namespace varimonde {
namespace {

// A side's names and values (UTF-8 in, GBK kept) with the views a search reads.
class TestSide {
  public:
    // Every name and value is stored before any view is taken: while texts_ still grows, a
    // reallocation moves its strings, and a short string kept inside its string object would leave
    // earlier views pointing at freed bytes.
    TestSide(std::initializer_list<std::pair<const char8_t*, const char8_t*>> items) {
        for (const auto& [name, value] : items) {
            texts_.push_back(gbk(name));
            texts_.push_back(gbk(value));
        }
        // texts_ alternates name and value, so the even index i is a row's name and i + 1 its
        // value.
        for (std::size_t i = 0; i < texts_.size(); i += 2) {
            rows_.names.push_back(texts_[i]);
            rows_.values.push_back(texts_[i + 1]);
        }
    }
    // Copying is deleted because a copy's rows_ would still view the original's texts_ and dangle
    // once the original is gone.
    TestSide(const TestSide&) = delete;
    TestSide& operator=(const TestSide&) = delete;
    // Lets a TestSide be passed where searchItems takes a SideRows; those views are valid only
    // while this object lives.
    operator const SideRows&() const { return rows_; }

  private:
    std::vector<std::string> texts_;
    SideRows rows_;
};

// The result for a UTF-8 key and profile word, in UTF-8.
std::string utf8Result(std::string_view key, const SideRows& side1, const SideRows& side2, SearchColumn column,
                       MatchOptions options, std::string_view word = "Cookies") {
    // The key and profile word go in as GBK and the GBK result comes back as UTF-8, so the
    // expected texts below can be written as UTF-8 literals.
    return utf8FromGbk(searchItems(gbkFromUtf8(key), side1, side2, column, options, gbkFromUtf8(word)));
}

// As the cases show, the first field off folds case, the second off matches anywhere in the name,
// and the third off drops the start-of-name match so only a whole name matches.
constexpr MatchOptions kDefault{true, true, true};
constexpr MatchOptions kWhole{true, true, false};
constexpr MatchOptions kPartial{true, false, true};
constexpr MatchOptions kFolded{false, true, true};

TEST(SearchItemsTest, ModesAndKeys) {
    struct Case {
        const char* what;
        const char* key;
        MatchOptions options;
        std::string expected;
    };
    // The name "sid" has an empty value but is still found, because this test searches the name
    // column.
    const TestSide side1{{{u8"ab", u8"1"}, {u8"abc", u8"2"}, {u8"cab", u8"3"}, {u8"sid", u8""}}};
    const TestSide side2{{{u8"中文", u8"x"}, {u8"SID", u8"y"}}};
    // Each side writes its heading and then one line per hit; "[空]" under a heading appears only
    // when neither side has a hit (see "case kept", where side 1 just stays blank).
    const Case cases[] = {
        {"exact and pseudo-exact: the start", "ab", kDefault, "Cookies 1号:\r\nab\r\nabc\r\n\r\nCookies 2号:\r\n"},
        {"exact alone: the whole name", "ab", kWhole, "Cookies 1号:\r\nab\r\n\r\nCookies 2号:\r\n"},
        {"partial: anywhere", "ab", kPartial, "Cookies 1号:\r\nab\r\nabc\r\ncab\r\n\r\nCookies 2号:\r\n"},
        {"empty key, pseudo-exact: every name", "", kDefault,
         "Cookies 1号:\r\nab\r\nabc\r\ncab\r\nsid\r\n\r\nCookies 2号:\r\n中文\r\nSID\r\n"},
        {"empty key, exact alone: nothing", "", kWhole, "Cookies 1号:\r\n[空]\r\nCookies 2号:\r\n[空]"},
        {"empty key, partial: every name", "", kPartial,
         "Cookies 1号:\r\nab\r\nabc\r\ncab\r\nsid\r\n\r\nCookies 2号:\r\n中文\r\nSID\r\n"},
        {"case folded: written as stored", "SID", kFolded, "Cookies 1号:\r\nsid\r\n\r\nCookies 2号:\r\nSID\r\n"},
        {"case kept", "SID", kDefault, "Cookies 1号:\r\n\r\nCookies 2号:\r\nSID\r\n"},
        {"a longer key than the name", "abcd", kDefault, "Cookies 1号:\r\n[空]\r\nCookies 2号:\r\n[空]"},
        {"a whole double-byte character", "文", kPartial, "Cookies 1号:\r\n\r\nCookies 2号:\r\n中文\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf8Result(c.key, side1, side2, SearchColumn::Name, c.options), c.expected);
    }
}

// The second byte of a double-byte character never starts a match: "中" is D6 D0 and "文" is
// CE C4, so the key D0 CE spans the two characters' boundary and C4 is a trail byte.
TEST(SearchItemsTest, NoMatchStartsInsideADoubleByteCharacter) {
    const std::string name = gbk(u8"中文");
    SideRows side;
    side.names = {name};
    side.values = {"v"};
    for (const std::string& key : {std::string("\xD0\xCE"), std::string("\xC4")}) {
        EXPECT_FALSE(searchMatches(name, key, kPartial));
        // The second side is empty, and the result names the profile word "W" in both headings.
        EXPECT_EQ(searchItems(key, side, {}, SearchColumn::Name, kPartial, "W"),
                  gbk(u8"W 1号:\r\n[空]\r\nW 2号:\r\n[空]"));
    }
    // The key starting at byte 2 begins on the lead byte of "文", so it matches.
    EXPECT_TRUE(searchMatches(name, name.substr(2), kPartial));
}

// A value search writes the row's name, not its value, and a row with an empty value is never
// written, even for an empty partial key.
TEST(SearchItemsTest, ValueSearchWritesNamesAndSkipsEmptyValues) {
    const TestSide side1{{{u8"a", u8"token"}, {u8"b", u8""}, {u8"c", u8"tok"}}};
    const TestSide side2{{{u8"d", u8"xtoken"}, {u8"e", u8"token2"}}};
    // The default start match takes "token", "tok" and "token2", but not "xtoken", whose value
    // does not start with the key.
    EXPECT_EQ(utf8Result("tok", side1, side2, SearchColumn::Value, kDefault),
              "Cookies 1号:\r\na\r\nc\r\n\r\nCookies 2号:\r\ne\r\n");
    EXPECT_EQ(utf8Result("", side1, side2, SearchColumn::Value, kPartial),
              "Cookies 1号:\r\na\r\nc\r\n\r\nCookies 2号:\r\nd\r\ne\r\n");
    // The profile word passed in replaces "Cookies" in both headings.
    EXPECT_EQ(utf8Result("zzz", side1, side2, SearchColumn::Value, kDefault, "Http协议"),
              "Http协议 1号:\r\n[空]\r\nHttp协议 2号:\r\n[空]");
}

}  // namespace
}  // namespace varimonde

namespace varimonde {
namespace {

// row1 and row2 are the first index of the exact trimmed name on each side, or -1; in these cases
// reportFrom is Side::One exactly when side 1 holds the name.
TEST(SearchHitOn, TheLineNamesTheFirstRowOfThatExactNameOnEachSide) {
    const std::vector<std::string_view> side1 = {"a", "sid", "sid"};
    const std::vector<std::string_view> side2 = {"SID", "sid "};
    const struct {
        std::string_view line;
        std::string_view name;
        long row1;
        long row2;
        Side reportFrom;
    } cases[] = {
        {"sid   ", "sid", 1, -1, Side::One},  // trailing blanks dropped; "sid " on side 2 is another name
        {"SID", "SID", -1, 0, Side::Two},    {"x", "x", -1, -1, Side::Two},
        {"   ", "", -1, -1, Side::Two},      {"", "", -1, -1, Side::Two},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line));
        const SearchHit hit = searchHitOn(c.line, ColumnArrays(side1).column(), ColumnArrays(side2).column());
        EXPECT_EQ(hit.name, c.name);
        EXPECT_EQ(hit.row1, c.row1);
        EXPECT_EQ(hit.row2, c.row2);
        EXPECT_EQ(hit.reportFrom(), c.reportFrom);
    }
}

}  // namespace
}  // namespace varimonde
