// SPDX-License-Identifier: GPL-3.0-or-later
// Raw HTTP messages as proxies and the browsers' panels show them: HTTP/1.1 with CR LF or LF and
// folded lines, HTTP/2 pseudo-header lists, bare Set-Cookie blocks.
#include <gtest/gtest.h>

#include "core/import/raw_http.h"
#include "core/text/gbk_literal.h"

namespace varimonde {
namespace {

// isResponse also picks which member methodOrStatus is compared with: status for a response,
// method for a request.
struct RawCase {
    const char* label;
    std::string text;
    bool isResponse;
    std::string methodOrStatus;
    std::string url;
    std::vector<HeaderField> headers;
    std::string body;
};

// The cases cover several rules. The request target keeps its query as written. Blank lines before
// the start line are skipped. A folded line is joined to the one before with a single space,
// giving "part one part two". Values are trimmed, so "  x=1 " becomes "x=1". Repeated headers stay
// in order, and the body is what follows the blank line.
TEST(RawHttp, ReadsRequestsAndResponses) {
    const std::vector<RawCase> cases = {
        {"HTTP/1.1 request, CR LF, form body",
         "POST /login?next=%2Fhome HTTP/1.1\r\nHost: a.example\r\nCookie: sid=1; t=2\r\n"
         "Content-Type: application/x-www-form-urlencoded\r\n\r\nuser=u&pw=p%26",
         false,
         "POST",
         "/login?next=%2Fhome",
         {{"Host", "a.example"}, {"Cookie", "sid=1; t=2"}, {"Content-Type", "application/x-www-form-urlencoded"}},
         "user=u&pw=p%26"},
        {"HTTP/1.1 response, LF, obs-fold, blank lines before",
         "\n\nHTTP/1.1 302 Found\nSet-Cookie: a=1; Path=/\nX-Long: part one\n\t part two\nSet-Cookie: b=2\n",
         true,
         "302",
         "",
         {{"Set-Cookie", "a=1; Path=/"}, {"X-Long", "part one part two"}, {"Set-Cookie", "b=2"}},
         ""},
        {"HTTP/2 request line as Firefox shows it",
         "GET /s?q=" + gbk(u8"中") + " HTTP/2\r\nHost: f.example\r\nCookie:  x=1 \r\n",
         false,
         "GET",
         "/s?q=" + gbk(u8"中"),
         {{"Host", "f.example"}, {"Cookie", "x=1"}},
         ""},
        {"HTTP/2 pseudo-header list as copied from a panel",
         ":authority: h2.example\r\n:method: GET\r\n:path: /p?a=1\r\n:scheme: https\r\ncookie: c=3\r\n",
         false,
         "GET",
         "https://h2.example/p?a=1",
         {{":authority", "h2.example"},
          {":method", "GET"},
          {":path", "/p?a=1"},
          {":scheme", "https"},
          {"cookie", "c=3"}},
         ""},
        {"HTTP/2 response pseudo-headers",
         ":status: 200\nset-cookie: s=9; HttpOnly\n",
         true,
         "200",
         "",
         {{":status", "200"}, {"set-cookie", "s=9; HttpOnly"}},
         ""},
        {"a bare Set-Cookie block is a response",
         "Set-Cookie: a=1; Path=/\r\nSet-Cookie: b=2; Secure",
         true,
         "",
         "",
         {{"Set-Cookie", "a=1; Path=/"}, {"Set-Cookie", "b=2; Secure"}},
         ""},
    };
    for (const RawCase& c : cases) {
        SCOPED_TRACE(c.label);
        HttpMessage message;
        std::string error;
        // ASSERT ends the whole test at the first text that cannot be read.
        ASSERT_TRUE(readRawHttp(c.text, message, error)) << error;
        EXPECT_EQ(message.isResponse, c.isResponse);
        EXPECT_EQ(c.isResponse ? message.status : message.method, c.methodOrStatus);
        EXPECT_EQ(message.url, c.url);
        EXPECT_EQ(message.headers, c.headers);
        EXPECT_EQ(message.body, c.body);
    }
}

// Errors name the 1-based line they were found on. The control-byte input is built with an
// explicit length of 24, so its zero byte stays in the string.
TEST(RawHttp, MalformedMessagesGiveAMessage) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"GET / HTTP/1.1\r\nHost a.example\r\n", gbk(u8"第2行不是\"名称: 值\"形式的头部")},
        {"HTTP/1.1 200 OK\r\nX: 1\r\n: nothing\r\n", gbk(u8"第3行不是\"名称: 值\"形式的头部")},
        {std::string("GET / HTTP/1.1\r\nX: \0\x01\x02\r\n", 24), gbk(u8"第2行含有控制字符, 不是HTTP文本")},
        {"a=1; b=2", gbk(u8"不是HTTP请求或响应: 没有请求行或状态行")},
        {"", gbk(u8"不是HTTP请求或响应: 没有请求行或状态行")},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        HttpMessage message;
        std::string error;
        EXPECT_FALSE(readRawHttp(text, message, error));
        EXPECT_EQ(error, expected);
    }
}

// Accepted: an upper-case method with a target and HTTP version, an HTTP version with a numeric
// status, a pseudo-header, or a set-cookie line in either case. A leading CR LF is skipped.
// Rejected: plain cookie text, header lines with no start line, a start line without a code or
// version, and a lower-case method.
TEST(RawHttp, RecognisesOnlyStartLinesAndPseudoHeaders) {
    for (const char* text : {"GET / HTTP/1.1", "\r\nHTTP/1.0 404 Not Found", "HTTP/2 200", ":method: GET",
                             "set-cookie: a=1", "OPTIONS * HTTP/1.1"})
        EXPECT_TRUE(looksLikeRawHttp(text)) << text;
    for (const char* text : {"a=1; b=2", "Host: a\r\nCookie: b", "GET me a coffee", "HTTP/1.1 OK", "get / HTTP/1.1"})
        EXPECT_FALSE(looksLikeRawHttp(text)) << text;
}

}  // namespace
}  // namespace varimonde
