// SPDX-License-Identifier: GPL-3.0-or-later
// HAR files in the export shapes of Chrome, Firefox and Safari (tests/data/har/), and broken ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/import/har_file.h"
#include "core/import/input_form.h"
#include "core/text/gbk_literal.h"

namespace varimonde {
namespace {

// Reads the file in binary mode, so its bytes reach the HAR reader unchanged. The folder comes
// from the VARIMONDE_DATA environment variable, or else tests/data relative to the working
// directory. A missing file gives an empty string, which open rejects.
std::string harText(const std::string& name) {
    const char* data = std::getenv("VARIMONDE_DATA");
    std::ifstream file(std::string(data == nullptr ? "tests/data" : data) + "/har/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// EXPECT only records the failure. The HarFile is still returned, so the calling test goes on with
// whatever open left in it.
HarFile openHar(const std::string& name) {
    HarFile har;
    std::string error;
    EXPECT_TRUE(har.open(harText(name), error)) << name << ": " << error;
    return har;
}

// What each profile takes from an entry's request and response, the first choice of each.
struct HarCase {
    // The fixture file, which entry to take choices from, the expected entry list (method, URL,
    // status, time), and the first choice expected from each profile.
    const char* file;
    std::size_t entry;
    std::vector<HarEntry> list;
    std::string cookies, query, headers, setCookies;
};

// Gives an empty string when the profile offers no choice, so the cases compare plain strings.
std::string firstChoice(const HttpMessage& message, AnalysisProfile profile) {
    const std::vector<ImportChoice> choices = importChoices(message, profile);
    return choices.empty() ? "" : choices.front().text;
}

// Header names and values come back as each file stores them, including lower-case names in one
// file. Times stay text, with an offset form in one of them. In the third file the URL has no
// query, so the first Query choice is the form body "user=u&pw=p%26".
TEST(HarFile, ReadsTheExportShapesOfTheBrowsers) {
    const std::vector<HarCase> cases = {
        {"chrome.har",
         0,
         {{"GET", "https://shop.example/list?cat=7&q=%E4%B8%AD", "200", "2024-05-02T08:15:01.118Z"},
          {"POST", "https://shop.example/api/cart", "204", "2024-05-02T08:15:02.500Z"}},
         "sid=AbC%3D%3D; " + gbk(u8"名=值"),
         "cat=7&q=%E4%B8%AD",
         "accept: text/html\r\ncookie: sid=AbC%3D%3D; " + gbk(u8"名=值") + "\r\nuser-agent: Mozilla/5.0 ?",
         "seen=1"},
        {"firefox.har",
         0,
         {{"GET", "https://ff.example/a?x=1&y=%20", "302", "2024-05-02T10:15:01.118+02:00"}},
         "a=1; b=2",
         "x=1&y=%20",
         "Host: ff.example\r\nUser-Agent: Mozilla/5.0 (X11; Linux x86_64; rv:125.0) Gecko/20100101 "
         "Firefox/125.0\r\nCookie: a=1; b=2",
         "a=3; c=4"},
        {"safari.har",
         0,
         {{"POST", "https://sf.example/login", "200", "2024-05-02T08:15:01.010Z"}},
         "tok=a%2Fb; pref=x",
         "user=u&pw=p%26",
         "Content-Type: application/x-www-form-urlencoded\r\nOrigin: https://sf.example",
         "session=s1"},
    };
    for (const HarCase& c : cases) {
        SCOPED_TRACE(c.file);
        const HarFile har = openHar(c.file);
        EXPECT_EQ(har.entries(), c.list);
        const HttpMessage request = har.request(c.entry);
        EXPECT_EQ(firstChoice(request, AnalysisProfile::Cookies), c.cookies);
        EXPECT_EQ(firstChoice(request, AnalysisProfile::Query), c.query);
        EXPECT_EQ(firstChoice(request, AnalysisProfile::Http), c.headers);
        EXPECT_EQ(firstChoice(har.response(c.entry), AnalysisProfile::Cookies), c.setCookies);
    }
}

// This response lists its cookies only as structured fields. The second Cookies choice rebuilds a
// Set-Cookie line from them, adding Path, Domain, HttpOnly and Secure in that order.
TEST(HarFile, ResponseCookiesGivenOnlyAsAListBecomeSetCookieLines) {
    const HarFile har = openHar("safari.har");
    const std::vector<ImportChoice> choices = importChoices(har.response(0), AnalysisProfile::Cookies);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[1].text, "session=s1; Path=/; Domain=sf.example; HttpOnly; Secure");
}

// Each broken input must fail with its own message: a file cut in half, an empty file, bytes that
// are not UTF-8 (both raw and inside a JSON string), JSON with no log.entries (including a bare
// array), and 5000 nested arrays.
TEST(HarFile, BrokenFilesGiveAMessage) {
    const std::string chrome = harText("chrome.har");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {chrome.substr(0, chrome.size() / 2), gbk(u8"无法读取HAR文件: 文件不完整或不是JSON")},
        {"", gbk(u8"无法读取HAR文件: 文件是空的")},
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), gbk(u8"无法读取HAR文件: 含有无效的UTF-8字节")},
        {"{\"log\":{\"entries\":[{\"request\":{\"url\":\"https://a\"}},",
         gbk(u8"无法读取HAR文件: 文件不完整或不是JSON")},
        {"{\"log\":{\"version\":\"1.2\"}}", gbk(u8"不是HAR文件: 没有 log.entries")},
        {"[1,2,3]", gbk(u8"不是HAR文件: 没有 log.entries")},
        {"{\"log\":{\"entries\":[\"\xff\xfe\"]}}", gbk(u8"无法读取HAR文件: 含有无效的UTF-8字节")},
        {std::string(5000, '[') + std::string(5000, ']'), gbk(u8"无法读取HAR文件: 嵌套过深")},
    };
    for (const auto& [json, expected] : cases) {
        SCOPED_TRACE(json.substr(0, 40));
        HarFile har;
        std::string error;
        EXPECT_FALSE(har.open(json, error));
        EXPECT_EQ(error, expected);
    }
}

// A leading UTF-8 byte order mark is accepted. The entry 1 is not listed, while {} is listed with
// empty fields. A numeric method 5 becomes the text "5", and a headers value that is not an array
// gives no headers.
TEST(HarFile, OddEntriesAreListedWithEmptyFields) {
    HarFile har;
    std::string error;
    ASSERT_TRUE(
        har.open("\xEF\xBB\xBF{\"log\":{\"entries\":[1,{},{\"request\":{\"method\":5,\"headers\":7}}]}}", error))
        << error;
    EXPECT_EQ(har.entries(), (std::vector<HarEntry>{{"", "", "", ""}, {"5", "", "", ""}}));
    EXPECT_TRUE(har.request(1).headers.empty());
    EXPECT_TRUE(har.response(0).headers.empty());
    // "api/cart" is only part of the second entry's URL, so the lookup matches on a substring and
    // returns index 1.
    EXPECT_EQ(findHarEntryByUrl(openHar("chrome.har").entries(), "api/cart"), 1u);
    EXPECT_EQ(findHarEntryByUrl(openHar("chrome.har").entries(), "nowhere"), std::nullopt);
}

}  // namespace
}  // namespace varimonde
