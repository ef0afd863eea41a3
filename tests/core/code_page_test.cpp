// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>

#include "core/text/code_page.h"

namespace varimonde {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

TEST(CodePage, InvalidInputIsReplacedNeverDropped) {
    EXPECT_EQ(gbkFromUtf8("a\xFF"
                          "b"),
              "a?b");                                  // invalid UTF-8: U+FFFD, which GBK lacks: "?"
    EXPECT_EQ(utf8FromGbk("a\x81"), "a\xEF\xBF\xBD");  // a lone lead byte at the end
    EXPECT_EQ(gbkFromUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(utf8FromGbk(gbkFromUtf8("中文 ok")), "中文 ok");
}

// Every character GBK lacks becomes one "?", whichever way it comes in: the invisible
// default-ignorable ones that ICU would drop, a character GBK has only a fallback form for (which
// would come out as a different character), U+FFFD, lone surrogates and characters beyond the BMP.
TEST(CodePage, EveryCharacterGbkLacksBecomesOneQuestionMark) {
    struct Case {
        const char* label;
        std::u16string utf16;
        std::string gbk;
    };
    const Case cases[] = {
        {"byte order mark", u"a\uFEFFb", "a?b"},
        {"zero-width space", u"x\u200By", "x?y"},
        {"soft hyphen (fallback: -)", u"\u00AD", "?"},
        {"zero-width joiner", u"\u200D", "?"},
        {"variation selector after a star", u"\u2605\uFE0F", "\xA1\xEF?"},
        {"Mongolian vowel separator", u"\u180E", "?"},
        {"Hangul filler", u"\u3164", "?"},
        {"language tag, beyond the BMP", u"\U000E0001", "?"},
        {"cent sign (fallback: full-width cent)", u"\u00A2", "?"},
        {"annotation mark (fallback: 中)", u"\u3197", "?"},
        {"superscript two (fallback: 2)", u"\u00B2", "?"},
        {"replacement character", u"\uFFFD", "?"},
        {"emoji: one ? for the pair", u"\U0001F600", "?"},
        {"lone high surrogate", std::u16string(1, u'\xD800') + u"a", "?a"},
        {"lone low surrogate", std::u16string(1, u'\xDC00'), "?"},
        {"euro sign: byte 80", u"\u20AC", "\x80"},
        {"private use: a user-defined GBK character", u"\uE000", "\xAA\xA1"},
        {"full-width cent sign", u"\uFFE0", "\xA1\xE9"},
        {"question mark", u"?", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(utf16ToGbk(c.utf16), c.gbk);
        EXPECT_EQ(gbkFromUtf8(utf16ToUtf8(c.utf16)), c.gbk);  // a lone surrogate is "?" in UTF-8 already
    }
    // The first character GBK lacks is named; "?" itself is a character GBK holds.
    const std::pair<std::string, std::optional<char32_t>> named[] = {
        {"a\xE2\x82\xAC\xE4\xB8\xAD?", std::nullopt},  // a€中?
        {"a\xE2\x80\x8B\xF0\x9F\x98\x80", U'\u200B'},  // a, U+200B, an emoji
        {"x\xE3\x86\x97", U'\u3197'},                  // only a fallback form
        {"\xEF\xBB\xBF", U'\uFEFF'},
        {"\xF0\x9F\x98\x80", U'\U0001F600'},
    };
    for (const auto& [utf8, lacking] : named) EXPECT_EQ(firstCharacterGbkLacks(utf8), lacking) << utf8;
    // Invalid GBK bytes read as U+FFFD, never as the single-byte substitute U+001A.
    EXPECT_EQ(gbkToUtf16("\x81\x7F\x81"), u"\uFFFD\x7F\uFFFD");
}

// The first byte of the first sequence that is not UTF-8, counted from 0; a byte order mark is
// dropped only where it leads.
TEST(CodePage, InvalidUtf8IsFoundAtItsFirstByte) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"", std::string::npos},
        {"plain ascii text", std::string::npos},
        {"中文", std::string::npos},
        {"a=\xFF", 2},
        {"abcdefgh\xFE", 8},
        {"中\xE4\xB8", 3},           // cut short at the end
        {"\xC0\xAF", 0},             // overlong
        {"ab\xED\xA0\x80", 2},       // a surrogate
        {"\xF4\x90\x80\x80", 0},     // above U+10FFFF
        {"abcdefg\xC3\xA9\x80", 9},  // a stray continuation byte after a word of ASCII
    };
    for (const auto& [bytes, offset] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(firstInvalidUtf8Byte(bytes), offset);
        EXPECT_EQ(isValidUtf8(bytes), offset == std::string::npos);
    }
    EXPECT_EQ(withoutUtf8ByteOrderMark("\xEF\xBB\xBF\xEF\xBB\xBF"
                                       "a"),
              "\xEF\xBB\xBF"
              "a");
    EXPECT_EQ(withoutUtf8ByteOrderMark("a\xEF\xBB\xBF"), "a\xEF\xBB\xBF");
}

// The one-pass conversions give exactly what the way through UTF-16 gives, replacements
// included; texts run past the converter's pivot buffer with characters cut at its edges.
TEST(CodePage, OnePassConversionsEqualTheWayThroughUtf16) {
    std::vector<std::string> texts = {
        "",
        "plain ascii",
        "中文",
        "a\xFF"
        "b",
        "\xE4\xB8",
        "\xE4\xB8"
        "a",
        "\xF0\x9F\x98\x80 emoji",
        "\xC3\xA9t\xC3\xA9",
        "\xED\xA0\x80 surrogate",
        "\xC0\xAF overlong",
        "\x80\x81\xFE\xFF",
        std::string("\0\xE4\0", 3),
        "€\x80",
        "\xEF\xBB\xBF"
        "a\xE2\x80\x8B"
        "b\xC2\xAD\xE2\x80\x8D\xEF\xB8\x8F",  // default-ignorable
        "\xC2\xA2\xE3\x86\x97\xC2\xB2",       // fallback forms only
        "\xF3\xA0\x80\x81 tag",
    };
    // Every ASCII byte, control characters and NUL included: such a text skips the converter.
    std::string ascii;
    for (int c = 0; c < 0x80; ++c) ascii += static_cast<char>(c);
    texts.push_back(ascii + ascii + ascii);
    for (std::size_t edge : {1023u, 1024u, 1025u, 2047u, 4096u}) {
        texts.push_back(std::string(edge, 'a') + "中文\xE4\xB8");
        texts.push_back(std::string(edge - 1, 'a') + "\xF0\x9F\x98\x80" + std::string(edge, 'b'));
        std::string wide;
        while (wide.size() < edge * 3) wide += "中é";
        texts.push_back(wide);
    }
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        std::string bytes(random() % 64, '\0');
        for (char& c : bytes) c = static_cast<char>(random() % 4 == 0 ? random() % 128 : 0x80 + random() % 128);
        texts.push_back(bytes);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(gbkFromUtf8(text), utf16ToGbk(utf8ToUtf16(text)));
        EXPECT_EQ(utf8FromGbk(text), utf16ToUtf8(gbkToUtf16(text)));
    }
}

TEST(CodePage, AsciiIsEveryByteBelow0x80) {
    EXPECT_TRUE(isAscii(""));
    EXPECT_TRUE(isAscii(std::string(1000, '\x7F')));
    // A high byte anywhere, whole blocks and the rest after them included.
    for (std::size_t at : {0u, 7u, 255u, 256u, 511u, 999u}) {
        std::string text(1000, 'a');
        text[at] = '\x80';
        EXPECT_FALSE(isAscii(text)) << at;
    }
    // Short texts, read by words and by a last word that overlaps the one before.
    for (std::size_t length = 1; length <= 20; ++length) {
        EXPECT_TRUE(isAscii(std::string(length, '\x7F'))) << length;
        for (std::size_t at = 0; at < length; ++at) {
            std::string text(length, 'a');
            text[at] = '\xFF';
            EXPECT_FALSE(isAscii(text)) << length << " " << at;
        }
    }
}

// A text of 2^30 bytes and more converts whole; it never comes back empty.
TEST(CodePage, TextsOfAGibibyteAndMoreConvertWhole) {
    if (kSanitized) GTEST_SKIP() << "gigabytes under the address sanitizer";
    std::string huge(std::size_t{1} << 30, 'a');
    huge += "中";
    const std::string gbk = gbkFromUtf8(huge);
    ASSERT_EQ(gbk.size(), (std::size_t{1} << 30) + 2);
    EXPECT_EQ(gbk.substr(gbk.size() - 3), "a\xD6\xD0");
}

}  // namespace
}  // namespace varimonde
