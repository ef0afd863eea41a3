// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/input_form.h"

#include <algorithm>

#include "core/import/curl_command.h"
#include "core/import/har_file.h"
#include "core/import/raw_http.h"
#include "core/text/gbk_literal.h"
#include "core/text/gbk_text.h"

namespace varimonde {

namespace {

// The start of a text is enough to tell its form; a multi-megabyte paste is not walked.
constexpr std::size_t kLookedAt = 1 << 16;

// Compares lengths first, so names of another length are never lowered; `lowerName` must already
// be lower case, and the match ignores ASCII case only.
bool isNamed(const HeaderField& field, std::string_view lowerName) {
    return field.name.size() == lowerName.size() && asciiLower(field.name) == lowerName;
}

// Empty pieces are skipped and the separator goes only between pieces, so "a=1", "" and "b=2" join
// as "a=1; b=2", never with a doubled or leading separator.
void appendJoined(std::string& joined, std::string_view piece, std::string_view separator) {
    if (piece.empty()) return;
    if (!joined.empty()) joined.append(separator);
    joined.append(piece);
}

// Cookie headers come first in header order, then the cookie strings given beside them; a Cookie
// header "a=1" and a curl -b "b=2" give "a=1; b=2". Repeated names are kept as they are.
std::string requestCookies(const HttpMessage& message) {
    std::string joined;
    for (const HeaderField& field : message.headers)
        if (isNamed(field, "cookie")) appendJoined(joined, field.value, "; ");
    for (const std::string& cookies : message.cookies) appendJoined(joined, cookies, "; ");
    return joined;
}

// Pseudo-headers are left out, and lines are separated by CR LF with none after the last. Every
// other field yields at least ": ", so no field is dropped.
std::string headerLines(const HttpMessage& message) {
    std::string joined;
    for (const HeaderField& field : message.headers)
        if (!isPseudoHeader(field.name)) appendJoined(joined, field.name + ": " + field.value, "\r\n");
    return joined;
}

// The query is the text after the first "?" up to the first "#" after it. For "/a?b=1#x", question
// is 2 and fragment is 6, so the length is 6-2-1=3 and the result is "b=1". With no "#", npos as
// the length takes the rest of the URL.
std::string queryOf(std::string_view url) {
    const std::size_t question = url.find('?');
    if (question == std::string_view::npos) return {};
    const std::size_t fragment = url.find('#', question);
    return std::string(
        url.substr(question + 1, fragment == std::string_view::npos ? fragment : fragment - question - 1));
}

// A body is a form when it says so, or when nothing says what it is and it reads like one (curl
// sends -d data as a form unless told otherwise).
bool isFormBody(const HttpMessage& message) {
    // The first Content-Type field decides the case, whatever later ones say, and its value is
    // lowered before the search. With no Content-Type, "a=1&b=2" counts as a form, while a JSON
    // body with "{" or a multi-line body does not.
    if (message.body.empty()) return false;
    for (const HeaderField& field : message.headers)
        if (isNamed(field, "content-type"))
            return containsText(asciiLower(field.value), "application/x-www-form-urlencoded");
    return message.body.find_first_of("\r\n{") == std::string::npos && containsText(message.body, "=");
}

// Without attributes, only the text before the first ";" is kept, trimmed, so "sid=abc; Path=/"
// gives "sid=abc". With attributes the whole value is kept. Either way, fields are joined with ";
// ".
std::string setCookies(const HttpMessage& message, bool withAttributes) {
    std::string joined;
    for (const HeaderField& field : message.headers) {
        if (!isNamed(field, "set-cookie")) continue;
        const std::string_view value = field.value;
        appendJoined(joined, withAttributes ? value : trimBlanks(value.substr(0, value.find(';'))), "; ");
    }
    return joined;
}

// Dropping empty texts here is what lets an empty result from importChoices mean there is nothing
// to take.
void offer(std::vector<ImportChoice>& choices, ImportPart part, std::string text) {
    if (!text.empty()) choices.push_back({part, std::move(text)});
}

}  // namespace

// The order of the tests decides ties: HAR, then cURL, then raw HTTP, and the first that matches
// wins. Each test sees at most the first 65536 bytes.
ImportForm recogniseImportForm(std::string_view text) {
    const std::string_view start = text.substr(0, kLookedAt);
    if (looksLikeHar(start)) return ImportForm::Har;
    if (looksLikeCurlCommand(start)) return ImportForm::Curl;
    if (looksLikeRawHttp(start)) return ImportForm::Raw;
    return ImportForm::Plain;
}

// Only the cURL and raw forms are read here; Har and Plain both get the error.
bool readImportedMessage(std::string_view text, ImportForm form, HttpMessage& message, std::string& error) {
    if (form == ImportForm::Curl) return readCurlCommand(text, message, error);
    if (form == ImportForm::Raw) return readRawHttp(text, message, error);
    error = u8"不是cURL命令或HTTP报文"_gbk;
    return false;
}

// The order of the offer calls sets the menu order. Cookie items come before whole Set-Cookie
// lines, and the query before the form body. A response yields nothing under Query.
std::vector<ImportChoice> importChoices(const HttpMessage& message, AnalysisProfile profile) {
    std::vector<ImportChoice> choices;
    switch (profile) {
        case AnalysisProfile::Cookies:
            if (message.isResponse) {
                offer(choices, ImportPart::SetCookieItems, setCookies(message, false));
                offer(choices, ImportPart::SetCookieLines, setCookies(message, true));
            } else {
                offer(choices, ImportPart::RequestCookies, requestCookies(message));
            }
            break;
        case AnalysisProfile::Query:
            if (message.isResponse) break;
            offer(choices, ImportPart::Query, queryOf(message.url));
            if (isFormBody(message)) offer(choices, ImportPart::FormBody, message.body);
            break;
        case AnalysisProfile::Http:
        case AnalysisProfile::Custom:
            offer(choices, ImportPart::HeaderLines, headerLines(message));
            break;
    }
    return choices;
}

// The return after the switch covers a value outside the enumerators and gives the HeaderLines
// label.
const std::string& importPartLabel(ImportPart part) {
    switch (part) {
        case ImportPart::RequestCookies:
            return u8"请求的Cookies"_gbk;
        case ImportPart::HeaderLines:
            return u8"头部各行"_gbk;
        case ImportPart::Query:
            return u8"网址参数"_gbk;
        case ImportPart::FormBody:
            return u8"表单内容"_gbk;
        case ImportPart::SetCookieItems:
            return u8"Set-Cookie的名称和值"_gbk;
        case ImportPart::SetCookieLines:
            return u8"Set-Cookie全文(含属性)"_gbk;
    }
    return u8"头部各行"_gbk;
}

// Http and Custom share the "no headers" text for requests and responses alike.
std::string nothingToImportText(const HttpMessage& message, AnalysisProfile profile) {
    switch (profile) {
        case AnalysisProfile::Cookies:
            return message.isResponse ? u8"响应中没有Set-Cookie"_gbk : u8"请求中没有Cookie"_gbk;
        case AnalysisProfile::Query:
            return message.isResponse ? u8"响应没有网址参数"_gbk : u8"请求中没有网址参数或表单内容"_gbk;
        case AnalysisProfile::Http:
        case AnalysisProfile::Custom:
            break;
    }
    return u8"没有头部"_gbk;
}

// Plain and any value outside the enumerators fall through to the plain-text name.
const std::string& importFormName(ImportForm form) {
    switch (form) {
        case ImportForm::Curl:
            return u8"cURL命令"_gbk;
        case ImportForm::Raw:
            return u8"HTTP报文"_gbk;
        case ImportForm::Har:
            return u8"HAR文件"_gbk;
        case ImportForm::Plain:
            break;
    }
    return u8"普通文本"_gbk;
}

// Only text read as Curl is checked for a PowerShell web request, and only its first 65536 bytes
// are checked.
const std::string& importedTextName(std::string_view text, ImportForm form) {
    if (form == ImportForm::Curl && looksLikeWebRequestCommand(text.substr(0, kLookedAt)))
        return u8"PowerShell命令"_gbk;
    return importFormName(form);
}

}  // namespace varimonde
