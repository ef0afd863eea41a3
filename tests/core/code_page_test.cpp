#include <gtest/gtest.h>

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
