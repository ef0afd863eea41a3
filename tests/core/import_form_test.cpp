// SPDX-License-Identifier: GPL-3.0-or-later
// Which form a pasted text is, and what each profile takes from the message it holds.
#include <gtest/gtest.h>

#include "core/import/input_form.h"
#include "core/text/gbk_literal.h"

namespace varimonde {
namespace {

// Each pair is a pasted text and the form recogniseImportForm must give it. A leading curl command
// word counts even after blanks, as curl.exe or behind a path, but "curl" inside a sentence does
// not. A script that calls Invoke-WebRequest is classed Curl too. Header lines with no start line
// stay Plain unless they are Set-Cookie or pseudo-header lines. A JSON object is Har only when it
// holds "log", and empty text is Plain.
TEST(InputForm, RecognisesEachForm) {
    const std::vector<std::pair<std::string, ImportForm>> cases = {
        {"a=1; b=2", ImportForm::Plain},
        {"Host: a.example\r\nCookie: a=1", ImportForm::Plain},
        {"curl is a tool; c=1", ImportForm::Plain},
        {"", ImportForm::Plain},
        {"  curl 'https://a.example/'", ImportForm::Curl},
        {"curl.exe \"https://a.example/\"", ImportForm::Curl},
        {"/usr/bin/curl https://a.example/", ImportForm::Curl},
        {"$session = New-Object X\r\nInvoke-WebRequest -Uri \"https://a/\"", ImportForm::Curl},
        {"POST /a HTTP/1.1\r\nHost: a", ImportForm::Raw},
        {"HTTP/2 200\r\nset-cookie: a=1", ImportForm::Raw},
        {":method: GET\r\n:path: /", ImportForm::Raw},
        {"Set-Cookie: a=1; Path=/", ImportForm::Raw},
        {"{\n  \"log\": {\"entries\": []}}", ImportForm::Har},
        {"{\"a\": 1}", ImportForm::Plain},
    };
    // Streaming the text makes a failing case name its input.
    for (const auto& [text, form] : cases) EXPECT_EQ(recogniseImportForm(text), form) << text;
}

// One expected outcome: the trace label, the pasted text, the profile asked for, and the ordered
// list of (part, text) choices that importChoices must return for it.
struct ChoiceCase {
    const char* label;
    std::string text;
    AnalysisProfile profile;
    std::vector<std::pair<ImportPart, std::string>> choices;
};

// Every case first reads its text in the form recogniseImportForm picks, so a wrong recognition
// fails here too.
TEST(InputForm, EachProfileTakesItsPart) {
    // The fragment "#top" is left out of the query and "%41" stays encoded. Cookies from the -H
    // header and from -b are joined in order, giving "s=1; t=2; u=3". The ":authority"
    // pseudo-header is left out of the header lines.
    const std::string request =
        "curl 'https://a.example/p?x=1&y=%41#top' -H 'Cookie: s=1' -H ':authority: a.example' "
        "-b 't=2; u=3' -H 'X-A: 1' --data-raw 'f=1&g=2'";
    // Its -d body is JSON, not form data, so the Query profile finds nothing and the case expects
    // an empty list.
    const std::string jsonPost = "curl https://a.example/ -H 'Content-Type: application/json' -d '{\"a\":1}'";
    // From these two Set-Cookie lines the Cookies profile gives the bare items "a=1; b=2" first,
    // with attributes dropped. It then gives the whole lines joined with "; ".
    const std::string response = "HTTP/1.1 200 OK\r\nSet-Cookie: a=1; Path=/; HttpOnly\r\nSet-Cookie: b=2\r\n\r\nbody";
    const std::vector<ChoiceCase> cases = {
        {"request cookies from headers and -b",
         request,
         AnalysisProfile::Cookies,
         {{ImportPart::RequestCookies, "s=1; t=2; u=3"}}},
        {"header lines without pseudo-headers",
         request,
         AnalysisProfile::Http,
         {{ImportPart::HeaderLines, "Cookie: s=1\r\nX-A: 1"}}},
        {"custom takes the header lines too",
         request,
         AnalysisProfile::Custom,
         {{ImportPart::HeaderLines, "Cookie: s=1\r\nX-A: 1"}}},
        {"query, then the form body",
         request,
         AnalysisProfile::Query,
         {{ImportPart::Query, "x=1&y=%41"}, {ImportPart::FormBody, "f=1&g=2"}}},
        {"a JSON body is no form", jsonPost, AnalysisProfile::Query, {}},
        {"set-cookie items, then whole lines",
         response,
         AnalysisProfile::Cookies,
         {{ImportPart::SetCookieItems, "a=1; b=2"}, {ImportPart::SetCookieLines, "a=1; Path=/; HttpOnly; b=2"}}},
        {"a response has no query", response, AnalysisProfile::Query, {}},
        {"no cookies in the request", jsonPost, AnalysisProfile::Cookies, {}},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.label);
        HttpMessage message;
        std::string error;
        // ASSERT returns from the whole test, so a text that cannot be read stops the remaining
        // cases as well.
        ASSERT_TRUE(readImportedMessage(c.text, recogniseImportForm(c.text), message, error)) << error;
        std::vector<std::pair<ImportPart, std::string>> choices;
        // Only part and text are compared; any other member of ImportChoice is ignored.
        for (const ImportChoice& choice : importChoices(message, c.profile))
            choices.emplace_back(choice.part, choice.text);
        EXPECT_EQ(choices, c.choices);
        // When a profile finds nothing, nothingToImportText must still give a non-empty
        // explanation to show in its place.
        if (c.choices.empty()) {
            EXPECT_FALSE(nothingToImportText(message, c.profile).empty());
        }
    }
}

}  // namespace
}  // namespace varimonde
