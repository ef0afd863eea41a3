// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/items/parsed_side.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "core/items/profile_table.h"
#include "core/text/gbk_literal.h"
#include "plain_parse_reference.h"

namespace varimonde {
namespace {

using reference::plainParse;
using reference::plainParseOf;

const ProfileTexts kCookies = profileTextsOf(AnalysisProfile::Cookies);
const ProfileTexts kHttp = profileTextsOf(AnalysisProfile::Http);
const ProfileTexts kQuery = profileTextsOf(AnalysisProfile::Query);
const ProfileTexts kArrows{"X", "<>", "=>"};
const ProfileTexts kDoubledA{"X", "aa", "a"};       // separators that overlap themselves
const ProfileTexts kLeadByte{"X", ";", "\x81"};     // a value separator that is a lead byte
const ProfileTexts kLineBreakRows{"X", "\n", "="};  // an LF alone: line breaks are then removed
const ProfileTexts* const kProfiles[] = {&kCookies, &kHttp, &kQuery, &kArrows, &kDoubledA, &kLeadByte, &kLineBreakRows};

ParseResult parsed(std::string_view text, const ProfileTexts& profile, ParseOptions options, bool goOn) {
    return parseItems(text, profile, Side::One, options, [goOn](const ParseQuestion&) { return goOn; });
}

void expectAsPlainParse(std::string_view text) {
    for (const ProfileTexts* profile : kProfiles) {
        for (const ParseOptions options : {ParseOptions{false, false}, ParseOptions{true, false},
                                           ParseOptions{false, true}, ParseOptions{true, true}}) {
            for (const bool goOn : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << "separators [" << profile->rowSeparator << "] [" << profile->valueSeparator
                             << "] decode " << options.decode << " sort " << options.autoSort << " go on " << goOn);
                const ParseResult result = parsed(text, *profile, options, goOn);
                ASSERT_EQ(plainParseOf(result), plainParse(text, *profile, options, goOn));
                // A text handed over is cleaned in place, a kept one copied while cleaned: alike.
                const ParsedSide owned = parseSide(std::string(text), *profile, Side::One, options,
                                                   [goOn](const ParseQuestion&) { return goOn; });
                ASSERT_EQ(owned.size(), result.items.size());
                for (std::size_t row = 0; row < owned.size(); ++row) {
                    ASSERT_EQ(owned.rows.names[row], result.items[row].name);
                    ASSERT_EQ(owned.rows.values[row], result.items[row].value);
                }
                // A kept text reads the same, its views moved into the text where they can be.
                const ParsedSide kept = parseSideInKeptText(text, *profile, Side::One, options,
                                                            [goOn](const ParseQuestion&) { return goOn; });
                ASSERT_EQ(kept.size(), owned.size());
                AlternateCursor ownedOthers(owned);
                AlternateCursor keptOthers(kept);
                for (std::size_t row = 0; row < kept.size(); ++row) {
                    ASSERT_EQ(kept.rows.names[row], owned.rows.names[row]);
                    ASSERT_EQ(kept.rows.values[row], owned.rows.values[row]);
                    ASSERT_EQ(keptOthers.valueOf(row), ownedOthers.valueOf(row));
                }
                ASSERT_EQ(kept.statusText, owned.statusText);
                ASSERT_EQ(kept.itemBoxText, owned.itemBoxText);
                // Without the other forms the rows and messages are the same, and no other form is kept.
                ParseOptions shownOnly = options;
                shownOnly.otherForms = false;
                const ParsedSide shown = parseSide(std::string(text), *profile, Side::One, shownOnly,
                                                   [goOn](const ParseQuestion&) { return goOn; });
                ASSERT_EQ(shown.size(), owned.size());
                for (std::size_t row = 0; row < shown.size(); ++row) {
                    ASSERT_EQ(shown.rows.names[row], owned.rows.names[row]);
                    ASSERT_EQ(shown.rows.values[row], owned.rows.values[row]);
                }
                ASSERT_TRUE(shown.alternates.empty());
                ASSERT_EQ(shown.statusText, owned.statusText);
                ASSERT_EQ(shown.resultText, owned.resultText);
                ASSERT_EQ(shown.itemBoxText, owned.itemBoxText);
            }
        }
    }
}

// Values rebuilt from their trailing separators, rows opening with a separator, marked colons
// and the marker text itself, percent escapes, blanks and line breaks in every place.
TEST(ParsedSide, RowsAreThoseOfThePlainParse) {
    const std::string marker = gbk(u8"特殊情况例如冒号method冒号GET!@#$");
    const std::string texts[] = {
        "a=1; b=x%41; c=; d; =e",
        "k=abc==;l=abc=;m==;n===;o=a==b;p=%;q=%%41%4",
        ":method: GET\r\n:\r\n::\r\n:a\r\na:b:\r\n::x\r\nHost: box:8080\r\nGET / HTTP/1.1",
        "xaaa"
        "aaxaaay"
        "aa"
        "a"
        "aa"
        "qaa"
        "za"
        "aaaa",
        "a=>1<>b=>2=><>c=><>=>d<>e=>=>",
        "k\xB0\x41"
        "A1;z\xB0\x41\x81;\x81\x81v;\x81;x\x81\x81\x81",
        "n" + marker + "=v;" + marker + "=w;:" + marker + ":1",
        "a=1\nb=2\r\nc=3\rd=4\n\ne=5\r\n",
        std::string("a=\0;b\0=1", 8),
        "\xA1\xA1 a \xA1\xA1=\xA1\xA1 1 ;\x81\xA1\xA1=2;  ;",
        gbk(u8"名字=值　1;键=%E4%B8%AD;") + "w=\xB0\x0D\xB0\x0A;",
        "only",
        "=;=;=",
        ";;;",
        "a=1;" + gbk(u8"请填入Cookies"),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        expectAsPlainParse(text);
    }
}

TEST(ParsedSide, RandomTextsAreThoseOfThePlainParse) {
    const std::string pieces[] = {"a",
                                  "b",
                                  "1",
                                  "=",
                                  "==",
                                  ";",
                                  ":",
                                  "&",
                                  "<>",
                                  "=>",
                                  " ",
                                  "\r",
                                  "\n",
                                  "\r\n",
                                  "%",
                                  "%4",
                                  "%41",
                                  "%E4%B8%AD",
                                  "\x81",
                                  "\xA1\xA1",
                                  "\xB0\x41",
                                  "\xD6\xD0",
                                  "\xFF",
                                  "aa",
                                  gbk(u8"特殊情况例如冒号method冒号GET!@#$"),
                                  gbk(u8"请填入")};
    std::mt19937 random(20240611);
    // The later rounds are longer, over several blocks of the separator search, and half of them
    // ASCII only (the first 18 pieces), which a text with no lead byte left is searched by bytes.
    for (int round = 0; round < 600; ++round) {
        std::string text;
        const std::size_t length = random() % (round < 400 ? 40 : 200);
        const std::size_t pieceCount = round >= 400 && round % 2 == 0 ? 18 : std::size(pieces);
        for (std::size_t i = 0; i < length; ++i) text += pieces[random() % pieceCount];
        SCOPED_TRACE(text);
        expectAsPlainParse(text);
        if (HasFatalFailure()) return;
    }
}

// The views point into the side's own storage, which moves with it.
TEST(ParsedSide, ViewsOutliveMovesOfTheSide) {
    const auto goOn = [](const ParseQuestion&) { return true; };
    // Short enough for the text to sit inside its string object, where a move would copy it.
    ParsedSide side = parseSide("a=1;b=%41", kCookies, Side::One, {}, goOn);
    const ParsedSide moved = std::move(side);
    ParsedSide assigned;
    assigned = parseSide("k=v=;m==", kCookies, Side::Two, {.decode = true}, goOn);
    EXPECT_EQ(moved.rows.names, (std::vector<std::string_view>{"a", "b"}));
    EXPECT_EQ(moved.rows.values, (std::vector<std::string_view>{"1", "%41"}));
    ASSERT_EQ(moved.alternates.size(), 1u);
    EXPECT_EQ(moved.alternates[0].row, 1u);
    EXPECT_EQ(moved.alternates[0].value, "A");
    EXPECT_EQ(assigned.rows.values, (std::vector<std::string_view>{"v=", "=="}));
}

// Names and values that a kept text holds as they are, blanks removed only around them, are views
// into that text; those it holds otherwise are kept in the side's storage.
TEST(ParsedSide, KeptTextHoldsTheViewsWhereItCan) {
    const auto goOn = [](const ParseQuestion&) { return true; };
    struct Case {
        std::string text;
        ProfileTexts profile;
        ParseOptions options;
        std::vector<bool> inText;  // each row's name, then its value
    };
    const Case cases[] = {
        {"a=1; b=22;  c=333", kCookies, {}, {true, true, true, true, true, true}},
        {"a b=1; c=x y; d=%41", kCookies, {}, {false, true, true, false, true, true}},
        {"a=1; d=%41", kCookies, {.decode = true}, {true, true, true, false}},
        {"Host: box\r\nAccept:  */*", kHttp, {}, {true, true, true, true}},
        {gbk(u8"名 字=值;键=") + "\xA1\xA1" + gbk(u8"值"), kCookies, {}, {false, true, true, true}},
        {"a=1;\r\nb=2", kCookies, {.autoSort = true}, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string_view text = c.text;
        const ParsedSide side = parseSideInKeptText(text, c.profile, Side::One, c.options, goOn);
        const auto isInText = [text](std::string_view view) {
            return std::less_equal<const char*>()(text.data(), view.data()) &&
                   std::less_equal<const char*>()(view.data() + view.size(), text.data() + text.size());
        };
        std::vector<bool> inText;
        for (std::size_t row = 0; row < side.size(); ++row) {
            inText.push_back(isInText(side.rows.names[row]));
            inText.push_back(isInText(side.rows.values[row]));
        }
        EXPECT_EQ(inText, c.inText);
    }
}

TEST(ParsedSide, AlternatesFollowTheRowsThroughTheSort) {
    const auto goOn = [](const ParseQuestion&) { return true; };
    const ParsedSide side = parseSide("z=%41;b=2;a=%42%43;c=%44", kCookies, Side::One, {.autoSort = true}, goOn);
    EXPECT_EQ(side.rows.names, (std::vector<std::string_view>{"a", "b", "c", "z"}));
    AlternateCursor cursor(side);
    std::vector<std::string_view> others;
    for (std::size_t row = 0; row < side.size(); ++row) others.push_back(cursor.valueOf(row));
    EXPECT_EQ(others, (std::vector<std::string_view>{"BC", "2", "D", "A"}));
}

}  // namespace
}  // namespace varimonde
