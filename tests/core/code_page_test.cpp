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
    };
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
