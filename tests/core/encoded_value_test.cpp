// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/decode/encoded_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/decode/base64_codec.h"
#include "core/text/code_page.h"
#include "core/text/gbk_literal.h"

namespace varimonde {
namespace {

// One row of the recognition table: the input as GBK bytes, the kind readEncodedValue must report,
// and the UTF-8 pieces its readable text must contain in order. An empty list checks the kind
// alone.
struct RecognitionCase {
    const char* name;
    std::string value;  // GBK
    EncodedKind kind;
    std::vector<std::string> shown;  // UTF-8 pieces the readable text holds, in this order
};

// The pieces must appear one after another; the text is compared in UTF-8 with LF breaks.
void expectPiecesInOrder(const std::string& gbkText, const std::vector<std::string>& pieces) {
    // readEncodedValue returns GBK text, so it is turned into UTF-8 to compare with the UTF-8
    // pieces the cases hold.
    std::string text = utf8FromGbk(gbkText);
    // Each CRLF loses its CR, so pieces written with a bare LF still match. The search resumes at
    // the erased position, which now holds the LF, and a lone CR is kept.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    std::size_t from = 0;
    for (const std::string& piece : pieces) {
        // Each search starts after the previous match, so pieces must appear in the listed order
        // without overlapping. A failed ASSERT returns from this helper only, and the caller's
        // loop goes on with the next case.
        const std::size_t found = text.find(piece, from);
        ASSERT_NE(found, std::string::npos) << "missing \"" << piece << "\" in:\n" << text;
        from = found + piece.size();
    }
}

TEST(ReadEncodedValue, RecognisesRealShapedValues) {
    // The inputs cover each kind readEncodedValue reports, plus values that must stay None: short
    // words, hex session ids, dotted host names, broken or 5000-deep JSON, a value percent-encoded
    // once, and the empty string.
    const RecognitionCase cases[] = {
        {"JWT with exp, nbf and iat",
         "eyJhbGciOiJSUzI1NiIsImtpZCI6ImsxIiwidHlwIjoiSldUIn0."
         "eyJzdWIiOiI0MiIsIm5hbWUiOiLlvKDkuIkiLCJleHAiOjE3MzU2ODk2MDAsIm5iZiI6MTcwNDA2NzIwMC41LCJpYXQiOjE3MDQwNjcyMDB9."
         "c2lnbmF0dXJl",
         EncodedKind::Jwt,
         {"JSON Web Token(签名未验证)\n头部:\n{\n  \"alg\": \"RS256\",\n  \"kid\": \"k1\",\n  \"typ\": \"JWT\"\n}\n",
          "载荷:\n{\n  \"sub\": \"42\",\n  \"name\": \"张三\",", "时间(UTC):\n",
          "exp = 1735689600 = 2025-01-01 00:00:00 UTC\n", "iat = 1704067200 = 2024-01-01 00:00:00 UTC\n",
          "nbf = 1704067200.5 = 2024-01-01 00:00:00 UTC\n", "签名:\nc2lnbmF0dXJl"}},
        {"unsigned JWT",
         "eyJhbGciOiJub25lIn0.eyJhIjoxfQ.",
         EncodedKind::Jwt,
         {"\"alg\": \"none\"", "\"a\": 1", "签名:\n(无)"}},
        {"JSON object",
         gbk(u8"{\"user\":\"李四\",\"roles\":[\"a\",\"b\"]}"),
         EncodedKind::Json,
         {"JSON:\n{\n  \"user\": \"李四\",\n  \"roles\": [\n    \"a\",\n    \"b\"\n  ]\n}"}},
        {"JSON percent-encoded once",
         "%7B%22cart%22%3A%5B1%2C2%5D%7D",
         EncodedKind::Json,
         {"JSON(百分号解码后):\n{\n  \"cart\": [\n    1,\n    2\n  ]\n}"}},
        {"percent-encoded twice",
         "https%253A%252F%252Fexample.com%252F%25E4%25B8%25AD",
         EncodedKind::DoublePercent,
         {"百分号编码两次,解码两次:\nhttps://example.com/中"}},
        {"Base64 of UTF-8 text",
         "55So5oi3PTQyO+inkuiJsj1hZG1pbg==",
         EncodedKind::Base64,
         {"Base64 解码(文本):\n用户=42;角色=admin"}},
        {"Base64 of GBK text", "1tDOxA==", EncodedKind::Base64, {"Base64 解码(文本):\n中文"}},
        {"Base64 of bytes",
         "AAEC//4QgA==",
         EncodedKind::Base64,
         {"Base64 解码(十六进制,7 字节):\n00 01 02 FF FE 10 80"}},
        {"Base64url of bytes", "-_-_IGhlbGxvPw==", EncodedKind::Base64Url, {"FB FF BF 20 68 65 6C 6C 6F 3F"}},
        {"Base64 of JSON", "eyJpZCI6N30=", EncodedKind::Base64, {"Base64 解码(JSON):\n{\n  \"id\": 7\n}"}},
        {"session id of hex digits", "9f86d081884c7d659a2feaa0c55ad015", EncodedKind::None, {"不是"}},
        {"plain word", "Password", EncodedKind::None, {"不是 Base64、JWT、两次百分号编码或 JSON 的值"}},
        {"short value", "abc", EncodedKind::None, {}},
        {"dotted but not a token", "www.example.com", EncodedKind::None, {}},
        {"broken JSON", "{\"a\":", EncodedKind::None, {}},
        {"deeply nested JSON", std::string(5000, '[') + std::string(5000, ']'), EncodedKind::None, {}},
        {"encoded once, plain text", "a%20b", EncodedKind::None, {}},
        {"empty", "", EncodedKind::None, {}},
    };
    // SCOPED_TRACE tags every failure inside the iteration with the case name, including failures
    // raised in expectPiecesInOrder.
    for (const RecognitionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadableValue readable = readEncodedValue(c.value);
        EXPECT_EQ(readable.kind, c.kind);
        expectPiecesInOrder(readable.text, c.shown);
    }
}

// Times outside the representable calendar are reported as such rather than failing. A negative
// time is still formatted, as one second before the epoch.
TEST(ReadEncodedValue, DatesOutsideTheCalendarAreSaidToBe) {
    // {"alg":"HS256"} . {"exp":1e20,"iat":-1}
    const std::string token = "eyJhbGciOiJIUzI1NiJ9.eyJleHAiOjFlMjAsImlhdCI6LTF9.x";
    const ReadableValue readable = readEncodedValue(token);
    ASSERT_EQ(readable.kind, EncodedKind::Jwt);
    expectPiecesInOrder(readable.text, {"exp = 1e+20 = 超出可读的日期范围\n", "iat = -1 = 1969-12-31 23:59:59 UTC"});
}

// decodeBase64 is strict: padding may be left out but not doubled, and spare bits must be zero. A
// lone character, whitespace or the wrong alphabet for the url flag gives nullopt, and empty text
// decodes to empty bytes.
TEST(Base64Codec, DecodesStrictlyAndEncodesBack) {
    struct Case {
        std::string text;
        bool url;
        std::optional<std::string> bytes;
    };
    const Case cases[] = {
        {"aGk=", false, "hi"},        {"aGk", false, "hi"},           {"aGk==", false, std::nullopt},
        {"aGl", false, std::nullopt},  // spare bits not zero
        {"a", false, std::nullopt},   {"-_8", true, "\xfb\xff"},      {"-_8", false, std::nullopt},
        {"+/8", false, "\xfb\xff"},   {"aG k=", false, std::nullopt}, {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decodeBase64(c.text, c.url), c.bytes);
    }
    // Whatever encodeBase64 writes, decoding it in the standard alphabet must give back the same
    // bytes.
    for (const std::string bytes : {"", "a", "ab", "abc", "\xff\x00\x10"})
        EXPECT_EQ(decodeBase64(encodeBase64(bytes), false), bytes);
}

}  // namespace
}  // namespace varimonde
