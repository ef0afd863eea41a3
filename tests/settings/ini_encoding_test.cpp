// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varimonde {
namespace {

// Reinterprets the char8_t code units of a u8 literal as plain chars, byte for byte and without
// transcoding, so UTF-8 text can be fed in or compared as a std::string.
std::string utf8(std::u8string_view text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// One input and the encoding, byte order mark flag and line break that detectIniForm is expected
// to report for it.
struct FormCase {
    const char* label;
    std::string bytes;
    IniEncoding encoding;
    bool byteOrderMark;
    std::string lineBreak;
};

// Any ill-formed UTF-8 makes the file GBK: overlong forms, encoded surrogates, values above
// U+10FFFF and a sequence cut off at the end. A UTF-8 mark settles on Utf8 even when invalid bytes
// follow it. Empty input and input without a break fall back to "\n". Only the first break counts,
// so "a\nb\r\n" gives "\n".
TEST(DetectIniForm, TellsUtf8FromGbkAndFindsTheLineBreak) {
    const std::vector<FormCase> cases = {
        {"empty", "", IniEncoding::Utf8, false, "\n"},
        {"ASCII only", "[Config]\r\na=1\r\n", IniEncoding::Utf8, false, "\r\n"},
        {"UTF-8 Chinese", utf8(u8"[Config]\n分析项目=1\n"), IniEncoding::Utf8, false, "\n"},
        {"byte order mark", "\xEF\xBB\xBF[Config]\n", IniEncoding::Utf8, true, "\n"},
        {"byte order mark before invalid bytes", "\xEF\xBB\xBF\xB7\xD6", IniEncoding::Utf8, true, "\n"},
        {"GBK Chinese", "[Config]\r\n\xB7\xD6\xCE\xF6=1\r\n", IniEncoding::Gbk, false, "\r\n"},
        {"overlong form", "\xC0\xAF", IniEncoding::Gbk, false, "\n"},
        {"surrogate", "\xED\xA0\x80", IniEncoding::Gbk, false, "\n"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", IniEncoding::Gbk, false, "\n"},
        {"cut short", "a\xE4\xB8", IniEncoding::Gbk, false, "\n"},
        {"four-byte UTF-8", "\xF0\x9F\x98\x80", IniEncoding::Utf8, false, "\n"},
        {"first line break decides", "a\nb\r\n", IniEncoding::Utf8, false, "\n"},
        {"no line break", "a", IniEncoding::Utf8, false, "\n"},
    };
    for (const FormCase& c : cases) {
        // Labels every failure with its case, since all cases share one test.
        SCOPED_TRACE(c.label);
        const IniForm form = detectIniForm(c.bytes);
        EXPECT_EQ(form.encoding, c.encoding);
        EXPECT_EQ(form.byteOrderMark, c.byteOrderMark);
        EXPECT_EQ(form.lineBreak, c.lineBreak);
    }
}

// The mark alone picks the storage. A byte left over after the last whole two-byte unit is kept as
// oddByte: "\xFF\xFE[\0\x41" is 2 mark bytes, one unit and 0x41. FF FE 00 00 is taken as UTF-32
// LE, not as UTF-16 LE starting with a NUL unit.
TEST(DetectIniForm, TellsTheStorageFromTheByteOrderMark) {
    struct StorageCase {
        const char* label;
        std::string bytes;
        IniStorage storage;
        std::string oddByte;
    };
    const std::vector<StorageCase> cases = {
        {"UTF-16 LE", std::string("\xFF\xFE[\0", 4), IniStorage::Utf16Le, ""},
        {"UTF-16 BE", std::string("\xFE\xFF\0[", 4), IniStorage::Utf16Be, ""},
        {"UTF-16 LE with an odd last byte", std::string("\xFF\xFE[\0\x41", 5), IniStorage::Utf16Le, "\x41"},
        {"UTF-16 BE with only its mark and a byte", "\xFE\xFF\x0D", IniStorage::Utf16Be, "\x0D"},
        {"UTF-32 LE", std::string("\xFF\xFE\0\0[\0\0\0", 8), IniStorage::Utf32, ""},
        {"UTF-32 BE", std::string("\0\0\xFE\xFF\0\0\0[", 8), IniStorage::Utf32, ""},
        {"UTF-8 with its mark", "\xEF\xBB\xBF[", IniStorage::Bytes, ""},
        {"GBK", "\xB7\xD6", IniStorage::Bytes, ""},
    };
    for (const StorageCase& c : cases) {
        SCOPED_TRACE(c.label);
        const IniForm form = detectIniForm(c.bytes);
        EXPECT_EQ(form.storage, c.storage);
        EXPECT_EQ(form.oddByte, c.oddByte);
        // Every storage counts as supported except Utf32.
        EXPECT_EQ(isSupported(form), c.storage != IniStorage::Utf32);
    }
}

// The text the document reads turns back into the very same bytes, broken or not.
TEST(IniText, WritesBackTheBytesItWasReadFrom) {
    // Covers unpaired surrogates, a lead surrogate ending the file, a CR without LF, NUL and
    // U+FFFD units, and an odd last byte. Each must survive iniText followed by iniFileBytes
    // unchanged.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"UTF-16 LE, lone surrogates and an odd byte", std::string("\xFF\xFE[\0\x00\xD8\n\0\x00\xDC\x41", 11)},
        {"UTF-16 LE, a pair, then a lead at the end", std::string("\xFF\xFE\x3D\xD8\x00\xDE\x3D\xD8", 8)},
        {"UTF-16 BE, lone trail then lead, CR alone", std::string("\xFE\xFF\xDC\x00\xD8\x00\x00\x0D\x00"
                                                                  "a",
                                                                  10)},
        {"UTF-16 LE, U+FFFD and NUL units", std::string("\xFF\xFE\xFD\xFF\0\0", 6)},
        {"UTF-16 LE, only the mark", "\xFF\xFE"},
        {"UTF-8 with its mark and invalid bytes", "\xEF\xBB\xBF\xC0\xAF\r\n\xFF"},
        {"GBK with CR alone", "[Config]\r\xB7\xD6=1\r\x80"},
        {"CR LF with a lone CR inside a line", "a\rb\r\nc\r"},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        const IniForm form = detectIniForm(bytes);
        EXPECT_EQ(iniFileBytes(iniText(bytes, form), form), bytes);
    }
}

}  // namespace
}  // namespace varimonde
