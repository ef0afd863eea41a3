// Conversions between GBK (code page 936), UTF-16 and UTF-8.
//
// UTF-8 that is not valid becomes U+FFFD; a character that GBK cannot hold, U+FFFD
// included, becomes "?". GBK bytes that do not form a character become U+FFFD on the way
// to UTF-16. The conversions never fail and keep NUL bytes.
#pragma once

#include <string>
#include <string_view>

namespace varimonde {

std::u16string gbkToUtf16(std::string_view gbk);
std::string utf16ToGbk(std::u16string_view utf16);
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// Whether every byte is below 0x80. Such a text reads the same in UTF-8 and in GBK.
bool isAscii(std::string_view bytes);

// UTF-8 to GBK and back in one pass each, as through UTF-16. An ASCII text is copied as it is.
std::string gbkFromUtf8(std::string_view utf8);
std::string utf8FromGbk(std::string_view gbk);

}  // namespace varimonde
