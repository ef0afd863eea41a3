// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/items/added_items.h"
#include "core/text/code_page.h"
#include "core/text/gbk_literal.h"

namespace varimonde {
namespace {

// Items as "name=value" joined by "|", then the counters tail/extra/missing.
std::string described(const AddedItems& added) {
    // A text the parser refuses outright shows as "refused " followed by no items, so "abc"
    // describes as "refused  0/0/0", with two blanks.
    std::string text = added.refused ? "refused " : "";
    // Names and values come back as GBK bytes and are turned into UTF-8 here, so the expected
    // strings can be written in UTF-8; every item ends in "|".
    for (const AddedItem& item : added.items) text += utf8FromGbk(item.name) + ">" + utf8FromGbk(item.value) + "|";
    return text + " " + std::to_string(added.tailErrors) + "/" + std::to_string(added.extraSeparators) + "/" +
           std::to_string(added.missingValues);
}

TEST(AddedItemsTest, TheItemSyntaxOfEachProfile) {
    // Rows split at ";" and each row splits into name and value at "=".
    const ProfileTexts cookies{"Cookies", ";", "="};
    // The profile name is stored as GBK bytes, like the text the parser reads.
    const ProfileTexts http{gbk(u8"Http协议"), "\r\n", ":"};
    struct Case {
        const char* what;
        // Held by reference; cookies and http outlive the cases array.
        const ProfileTexts& profile;
        const char* text;
        std::string expected;
    };
    const Case cases[] = {
        {"two lines, blanks removed", cookies, "a=1;\r\n b=2", "a>1|b>2| 0/0/0"},
        {"a tail without value", cookies, "a=1;b", "a>1| 1/0/0"},
        {"a piece without value", cookies, "a=1;b;c=2", "a>1|c>2| 0/0/1"},
        {"an empty name", cookies, "a=1;=2;c=3", "a>1|c>3| 0/1/0"},
        {"a trailing = is kept", cookies, "t=abc=", "t>abc=| 0/0/0"},
        {"a trailing == is kept", cookies, "t=abc==;", "t>abc==| 0/0/0"},
        {"further separators stay in the value", cookies, "t=a=b", "t>a=b| 0/0/0"},
        // Only the leading name and separator come off: "a=ba=c" keeps "ba=c", not "bc".
        {"the name again inside the value", cookies, "a=ba=c", "a>ba=c| 0/0/0"},
        {"no separator at all", cookies, "abc", "refused  0/0/0"},
        // Under Http协议 each line is one item: line breaks are the row separator.
        {"header lines", http, "Host:x\r\nAccept:y", "Host>x|Accept>y| 0/0/0"},
        {"a header value with blanks loses them", http, "User-Agent: a b", "User-Agent>ab| 0/0/0"},
        {"two line breaks leave no piece", http, "\r\n\r\n", "refused  0/0/0"},
        {"a double-byte name", cookies, "名=值;", "名>值| 0/0/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each input is turned into GBK before parsing, so "名=值;" reaches the parser as
        // double-byte characters.
        EXPECT_EQ(described(parseAddedItems(gbkFromUtf8(c.text), c.profile)), c.expected);
    }
}

TEST(AddedItemsTest, MessagesNameEachCount) {
    AddedItems added;
    // With every counter at zero there is no message at all.
    EXPECT_EQ(addedItemsMessages(added), "");
    added.tailErrors = 1;
    added.missingValues = 2;
    // Only the nonzero counters give a block, and extraSeparators stays zero here; lines end in
    // CRLF, and each block ends with a blank line.
    EXPECT_EQ(utf8FromGbk(addedItemsMessages(added)),
              "Cookies1号尾部数据不全,已过滤!\r\n请检查完整性! [错误数:1]\r\n\r\n"
              "错误的Cookies文本!\r\nCookies或值为空 [错误数:2]\r\n\r\n");
}

}  // namespace
}  // namespace varimonde
