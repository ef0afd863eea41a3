// SPDX-License-Identifier: GPL-3.0-or-later
// cURL commands in the shapes the browsers copy them: bash, Windows cmd and PowerShell.
#include <gtest/gtest.h>

#include "core/import/curl_command.h"
#include "core/text/gbk_literal.h"

namespace varimonde {
namespace {

// One accepted command: a label for the trace, the text as a browser copies it, and the message
// readCurlCommand must fill.
struct CurlCase {
    const char* label;
    std::string command;
    HttpMessage expected;
};

// Builds an expected message. Cookies and body default to empty, so requests without them stay
// short.
HttpMessage request(std::string method, std::string url, std::vector<HeaderField> headers,
                    std::vector<std::string> cookies = {}, std::string body = "") {
    HttpMessage message;
    message.method = std::move(method);
    message.url = std::move(url);
    message.headers = std::move(headers);
    message.cookies = std::move(cookies);
    message.body = std::move(body);
    return message;
}

// Fields are compared one by one with EXPECT, so a failing case reports every field that differs.
void expectSameMessage(const HttpMessage& actual, const HttpMessage& expected) {
    EXPECT_EQ(actual.method, expected.method);
    EXPECT_EQ(actual.url, expected.url);
    EXPECT_EQ(actual.headers, expected.headers);
    EXPECT_EQ(actual.cookies, expected.cookies);
    EXPECT_EQ(actual.body, expected.body);
}

TEST(CurlCommand, ReadsTheCommandsBrowsersCopy) {
    // Each dialect has its own escape: ^ in cmd and a backtick in PowerShell, where '' stands for
    // one quote. Invoke-WebRequest puts the session user agent first and -ContentType last among
    // the headers. -G appends -d data to the query with &. Data given as @file and a cookie file,
    // whose contents are not in the text, are dropped.
    const std::vector<CurlCase> cases = {
        {"Chrome bash, -b cookies and $'...' data",
         "curl 'https://shop.example/cart?id=7&lang=zh' \\\n"
         "  -H 'accept: */*' \\\n"
         "  -b 'sid=AbC%3D%3D; theme=dark' \\\n"
         "  -H 'content-type: application/x-www-form-urlencoded' \\\n"
         "  --data-raw $'q=it\\'s&note=\\u4e2d' \\\n"
         "  --compressed",
         request("POST", "https://shop.example/cart?id=7&lang=zh",
                 {{"accept", "*/*"}, {"content-type", "application/x-www-form-urlencoded"}},
                 {"sid=AbC%3D%3D; theme=dark"}, "q=it's&note=" + gbk(u8"中"))},
        {"Firefox bash, Cookie header, -X",
         "curl 'https://a.example/api' -X PUT -H 'User-Agent: Mozilla/5.0 (X11; Linux x86_64)' "
         "-H 'Cookie: a=1; b=\"two words\"' --data-raw '{\"k\":1}'",
         request("PUT", "https://a.example/api",
                 {{"User-Agent", "Mozilla/5.0 (X11; Linux x86_64)"}, {"Cookie", "a=1; b=\"two words\""}}, {},
                 "{\"k\":1}")},
        {"Safari bash, one option a line, double quotes",
         "curl 'https://s.example/' \\\r\n-X 'GET' \\\r\n-H \"Cookie: x=\\\"1\\\"; y=$HOME\" \\\r\n-H 'Host: "
         "s.example'",
         request("GET", "https://s.example/", {{"Cookie", "x=\"1\"; y=$HOME"}, {"Host", "s.example"}})},
        {"Chrome cmd, ^\" quoting and ^ continuation",
         "curl ^\"https://c.example/p?a=1^&b=2^\" ^\n"
         "  -H ^\"cookie: s=1; t=x^%^20y^\" ^\n"
         "  -H ^\"x-json: ^{\\^\"k\\^\":1^}^\" ^\n"
         "  --data-raw ^\"line1^\n\nline2^\"",
         request("POST", "https://c.example/p?a=1&b=2", {{"cookie", "s=1; t=x%20y"}, {"x-json", "{\"k\":1}"}}, {},
                 "line1\nline2")},
        {"PowerShell curl.exe with backtick continuation",
         "curl.exe 'https://p.example/q?x=1' `\r\n  -H 'Cookie: a=it''s' `\r\n  -H \"X-T: `\"v`\"\"",
         request("GET", "https://p.example/q?x=1", {{"Cookie", "a=it's"}, {"X-T", "\"v\""}})},
        {"PowerShell Invoke-WebRequest with a session and -Headers",
         "$session = New-Object Microsoft.PowerShell.Commands.WebRequestSession\r\n"
         "$session.UserAgent = \"Mozilla/5.0\"\r\n"
         "$session.Cookies.Add((New-Object System.Net.Cookie(\"sid\", \"v%3D1\", \"/\", \".w.example\")))\r\n"
         "$session.Cookies.Add((New-Object System.Net.Cookie(\"lang\", \"zh\", \"/\", \".w.example\")))\r\n"
         "Invoke-WebRequest -UseBasicParsing -Uri \"https://w.example/list?p=2\" `\r\n"
         "-Method \"POST\" `\r\n-WebSession $session `\r\n-Headers @{\r\n"
         "\"authority\"=\"w.example\"\r\n  \"accept\"=\"text/html\"\r\n} `\r\n"
         "-ContentType \"application/x-www-form-urlencoded\" `\r\n-Body \"a=1&b=2\"",
         request("POST", "https://w.example/list?p=2",
                 {{"User-Agent", "Mozilla/5.0"},
                  {"authority", "w.example"},
                  {"accept", "text/html"},
                  {"Content-Type", "application/x-www-form-urlencoded"}},
                 {"sid=v%3D1", "lang=zh"}, "a=1&b=2")},
        {"-G moves the data to the query; @file data and a cookie file are not in the text",
         "curl -G --url https://g.example/s?x=1 -d q=1 --data-binary @body.json -b cookies.txt -o out.html",
         request("GET", "https://g.example/s?x=1&q=1", {})},
        {"a GBK value keeps its bytes, a trail byte 0x5C escapes nothing",
         "curl https://k.example/ -H " + gbk(u8"'X-名: 表a'") + " -H \"X-B: " + gbk(u8"表") + "\"",
         request("GET", "https://k.example/", {{gbk(u8"X-名"), gbk(u8"表a")}, {"X-B", gbk(u8"表")}})},
    };
    // ASSERT_TRUE ends the whole test at the first command that fails to parse, printing the error
    // text readCurlCommand gave.
    for (const CurlCase& c : cases) {
        SCOPED_TRACE(c.label);
        HttpMessage message;
        std::string error;
        ASSERT_TRUE(readCurlCommand(c.command, message, error)) << error;
        expectSameMessage(message, c.expected);
    }
}

// Each bad command must be refused with one exact message, compared as GBK bytes. The causes are
// unbalanced quotes, an escape character at the very end (backslash in bash, caret in cmd), or no
// URL among the words.
TEST(CurlCommand, MalformedCommandsGiveAMessage) {
    // The last command is built with an explicit length of 10 so that its NUL byte is kept. The
    // lone lead byte 0x81 inside the open quote still leads to the unbalanced-quote message.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"curl 'https://a.example/' -H 'x: y", u8"命令中的引号不成对"_gbk},
        {"curl \"https://a.example/", u8"命令中的引号不成对"_gbk},
        {"curl $'abc\\'", u8"命令中的引号不成对"_gbk},
        {"curl https://a.example/ \\", u8"命令以转义符结尾"_gbk},
        {"curl ^\"https://a.example/ ^", u8"命令以转义符结尾"_gbk},
        {"curl.exe 'https://a.example/' -H \"x: `\"", u8"命令中的引号不成对"_gbk},
        {"curl -H 'a: b' --compressed", u8"命令中没有找到网址"_gbk},
        {std::string("curl \0\xff\x01 '\x81", 10), u8"命令中的引号不成对"_gbk},
    };
    for (const auto& [command, message] : cases) {
        SCOPED_TRACE(command);
        HttpMessage request;
        std::string error;
        // EXPECT rather than ASSERT lets every case run and report its own mismatch.
        EXPECT_FALSE(readCurlCommand(command, request, error));
        EXPECT_EQ(error, message);
    }
}

// A backslash continuation means bash, caret quoting means cmd, and curl.exe or Invoke-WebRequest
// means PowerShell.
TEST(CurlCommand, DialectsAreToldApart) {
    EXPECT_EQ(guessShellDialect("curl 'x' \\\n -H 'a: b'"), ShellDialect::Bash);
    EXPECT_EQ(guessShellDialect("curl ^\"x^\" ^\n -H ^\"a: b^\""), ShellDialect::Cmd);
    EXPECT_EQ(guessShellDialect("curl.exe 'x' -H 'a: b'"), ShellDialect::PowerShell);
    EXPECT_EQ(guessShellDialect("Invoke-WebRequest -Uri \"x\""), ShellDialect::PowerShell);
    std::vector<ShellWord> words;
    std::string error;
    // PowerShell splitting turns hashtable, separator and parenthesis syntax into words flagged
    // true. Quoted or bare text becomes words flagged false, with their quotes removed.
    ASSERT_TRUE(splitShellWords("a @{\"k\"=\"v\"; 'n'='m'} (x,y)", ShellDialect::PowerShell, words, error));
    const std::vector<ShellWord> expected = {{"a", false}, {"@{", true}, {"k", false}, {"=", true},  {"v", false},
                                             {";", true},  {"n", false}, {"=", true},  {"m", false}, {"}", true},
                                             {"(", true},  {"x", false}, {",", true},  {"y", false}, {")", true}};
    EXPECT_EQ(words, expected);
}

}  // namespace
}  // namespace varimonde
