// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report/value_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/gbk_literal.h"
#include "reference/regex_checks.h"

namespace varimonde {
namespace {

// One text together with the answers expected from looksBase64 and looksPercentEncoded.
struct CheckCase {
    std::string text;
    bool base64;
    bool percent;
};

TEST(ValueChecks, AnswerForTypicalValues) {
    // Base64 here needs a nonzero length that is a multiple of 4, at most two trailing "=", and no
    // line break or "-" or "_"; percent encoding needs at least one "%" followed by two hex
    // digits, with other bad escapes beside it allowed.
    const std::vector<CheckCase> cases = {
        {"abcd", true, false},         {"ab==", true, false},
        {"abc=", true, false},         {"abc", false, false},
        {"a===", false, false},        {"", false, false},
        {"====", false, false},        {"ab=c", false, false},
        {"abcd\n", false, false},      {"abcd\r\n", false, false},
        {"\nabcd", false, false},      {"abcd\nefgh", false, false},
        {"a+/9ZZ==", true, false},     {"ab-_", false, false},
        {"a%2Fb", false, true},        {"%2", false, false},
        {"%zz", false, false},         {"100%", false, false},
        {"%%41", false, true},         {"%4G%41", false, true},
        {gbk(u8"啊啊"), false, false}, {std::string("ab\0d", 4), false, false},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(looksBase64(c.text), c.base64);
        EXPECT_EQ(looksPercentEncoded(c.text), c.percent);
    }
}

// Every text of up to four characters over an alphabet that reaches each branch of both
// expressions: the scans must agree with the expressions on all of them.
TEST(ValueChecks, ScansAgreeWithTheRegularExpressions) {
    // The alphabet holds base64 letters, padding, a line break, "%", a hex digit, a non-hex letter
    // and the GBK lead byte 0xB0.
    const std::string alphabet = std::string("a+=\n%4G") + '\xB0';
    std::vector<std::string> texts = {""};
    // Each pass extends every text of the previous length, which sits in [begin, end); with 8
    // characters this gives 1 + 8 + 64 + 512 + 4096 = 4681 texts.
    for (std::size_t begin = 0, length = 0; length < 4; ++length) {
        const std::size_t end = texts.size();
        for (std::size_t k = begin; k < end; ++k)
            for (char c : alphabet) texts.push_back(texts[k] + c);
        begin = end;
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // ASSERT stops at the first disagreement instead of reporting thousands.
        ASSERT_EQ(looksBase64(text), reference::regexLooksBase64(text));
        ASSERT_EQ(looksPercentEncoded(text), reference::regexLooksPercentEncoded(text));
    }
}

TEST(ValueChecks, LongValuesNeverThrowAndAnswerRight) {
    const std::size_t megabyte = 1 << 20;
    const std::string base64(megabyte, 'A');
    const std::string noPercent(megabyte, '-');
    // "%41" is appended until the text reaches 1 MiB: 349526 repeats, 1048578 bytes.
    std::string percentRun;
    while (percentRun.size() < megabyte) percentRun += "%41";
    // substr(1) leaves 1048575 bytes, which is not a multiple of 4; 8196 is 4 × 2049.
    const std::vector<CheckCase> cases = {
        {base64, true, false},
        {base64.substr(4) + "AA==", true, false},
        {base64.substr(1) + "!", false, false},
        {base64.substr(1), false, false},
        {base64 + "\n", false, false},
        {base64.substr(0, 8196), true, false},
        {noPercent, false, false},
        {noPercent + "%4", false, false},
        {noPercent + "%4f", false, true},
        {percentRun, false, true},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.text.size());
        EXPECT_NO_THROW(EXPECT_EQ(looksBase64(c.text), c.base64));
        EXPECT_NO_THROW(EXPECT_EQ(looksPercentEncoded(c.text), c.percent));
    }
}

}  // namespace
}  // namespace varimonde
