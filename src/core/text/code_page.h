// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between GBK (code page 936), UTF-16 and UTF-8.
//
// UTF-8 that is not valid becomes U+FFFD; every character that GBK cannot hold becomes one "?":
// U+FFFD, a lone surrogate and the invisible default-ignorable ones (U+FEFF, U+200B, U+00AD,
// ...) included, and a character GBK has only an approximate (fallback) form for too. GBK bytes
// that do not form a character become U+FFFD on the way to UTF-16. The conversions never fail
// and keep NUL bytes; a byte order mark is a character like any other here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varimonde {

std::u16string gbkToUtf16(std::string_view gbk);
std::string utf16ToGbk(std::u16string_view utf16);
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// Offset (from 0) of the first byte that does not begin a valid UTF-8 sequence, or npos.
std::size_t firstInvalidUtf8Byte(std::string_view bytes);

// The text after a leading UTF-8 byte order mark, if it has one. Only a leading one is a mark;
// elsewhere U+FEFF is a character.
std::string_view withoutUtf8ByteOrderMark(std::string_view utf8);

// The first character of a UTF-8 text that GBK cannot hold (and would turn into "?"), or
// nothing when GBK holds them all.
std::optional<char32_t> firstCharacterGbkLacks(std::string_view utf8);

// Whether every byte is below 0x80. Such a text reads the same in UTF-8 and in GBK.
bool isAscii(std::string_view bytes);
// Whether every UTF-16 unit is below 0x80.
bool isAsciiUnits(std::u16string_view units);

// UTF-8 to GBK and back in one pass each, as through UTF-16. An ASCII text is copied as it is.
std::string gbkFromUtf8(std::string_view utf8);
std::string utf8FromGbk(std::string_view gbk);

}  // namespace varimonde
