// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/har_file.h"

#include <simdjson.h>

#include "core/text/code_page.h"
#include "core/text/gbk_literal.h"
#include "core/text/gbk_text.h"

namespace varimonde {

// The dom objects in `entries` point into the memory of `parser`, which in turn reads `json`. They
// stay usable only while both live, so all three sit in one heap block. Moving a HarFile moves
// only the pointer and leaves them where they are.
struct HarFile::Document {
    std::string json;  // with simdjson's padding in its capacity
    simdjson::dom::parser parser;
    std::vector<simdjson::dom::object> entries;
};

namespace {

using simdjson::dom::element;
using simdjson::dom::object;

// ASCII text is already valid GBK, so it is copied without running the conversion.
std::string gbkOf(std::string_view utf8) {
    return isAscii(utf8) ? std::string(utf8) : gbkFromUtf8(utf8);
}

// A field as text: a string as it stands, a number written out, anything else "".
std::string textField(object parent, std::string_view key) {
    // A missing key, a JSON null, a bool or a non-integer number all give "". Only strings and
    // integers yield text, so a status of 200 comes out as "200".
    element value;
    if (parent.at_key(key).get(value) != simdjson::SUCCESS) return {};
    std::string_view text;
    if (value.get_string().get(text) == simdjson::SUCCESS) return gbkOf(text);
    int64_t number = 0;
    if (value.get_int64().get(number) == simdjson::SUCCESS) return std::to_string(number);
    return {};
}

// The object under `key`, or nothing (a default dom::object points nowhere and must not be read).
std::optional<object> objectField(object parent, std::string_view key) {
    object value;
    if (parent.at_key(key).get(value) != simdjson::SUCCESS) return std::nullopt;
    return value;
}

// The {name, value} objects of a list field.
std::vector<HeaderField> namedValues(object parent, std::string_view key) {
    std::vector<HeaderField> fields;
    simdjson::dom::array list;
    if (parent.at_key(key).get(list) != simdjson::SUCCESS) return fields;
    for (element item : list) {
        object pair;
        if (item.get(pair) != simdjson::SUCCESS) continue;
        fields.push_back({textField(pair, "name"), textField(pair, "value")});
    }
    return fields;
}

// Each header name is lowered before the comparison, so `lowerName` must already be lowercase, as
// "cookie" and "set-cookie" are at the call sites.
bool hasHeader(const std::vector<HeaderField>& headers, std::string_view lowerName) {
    for (const HeaderField& field : headers)
        if (asciiLower(field.name) == lowerName) return true;
    return false;
}

// Joins the list as one Cookie header value: [{a,1},{b,2}] gives "a=1; b=2", and an empty list
// gives "".
std::string joinedCookies(const std::vector<HeaderField>& cookies) {
    std::string joined;
    for (const HeaderField& cookie : cookies) {
        if (!joined.empty()) joined += "; ";
        joined += cookie.name + "=" + cookie.value;
    }
    return joined;
}

// A response cookie of the list written back as its Set-Cookie line.
std::string setCookieLine(object cookie) {
    // Text attributes are added only when non-empty, and flags only for a JSON true. So
    // {name:"id", value:"7", path:"/", secure:true} gives "id=7; Path=/; Secure".
    std::string line = textField(cookie, "name") + "=" + textField(cookie, "value");
    for (const auto& [key, attribute] : {std::pair{"path", "Path"}, {"domain", "Domain"}, {"expires", "Expires"}}) {
        const std::string value = textField(cookie, key);
        if (!value.empty()) line += std::string("; ") + attribute + "=" + value;
    }
    for (const auto& [key, attribute] : {std::pair{"httpOnly", "HttpOnly"}, {"secure", "Secure"}}) {
        bool flag = false;
        element value;
        if (cookie.at_key(key).get(value) == simdjson::SUCCESS && value.get_bool().get(flag) == simdjson::SUCCESS &&
            flag)
            line += std::string("; ") + attribute;
    }
    return line;
}

std::string_view parseErrorText(simdjson::error_code code) {
    switch (code) {
        case simdjson::CAPACITY:
            return "";
        case simdjson::DEPTH_ERROR:
            return u8"嵌套过深"_gbk;
        case simdjson::UTF8_ERROR:
            return u8"含有无效的UTF-8字节"_gbk;
        case simdjson::EMPTY:
            return u8"文件是空的"_gbk;
        default:
            return u8"文件不完整或不是JSON"_gbk;
    }
}

}  // namespace

HarFile::HarFile() = default;
HarFile::~HarFile() = default;
HarFile::HarFile(HarFile&&) noexcept = default;
HarFile& HarFile::operator=(HarFile&&) noexcept = default;

bool HarFile::open(std::string json, std::string& error) {
    // The limit is 2 << 30 bytes, that is 2 GiB, and it is checked before the text is moved or
    // padded.
    if (json.size() > kLargestHarFile) {
        error = u8"HAR文件过大, 最大2GB"_gbk;
        return false;
    }
    auto document = std::make_unique<Document>();
    document->json = std::move(json);
    // A leading UTF-8 byte order mark is dropped, so the parser starts at the JSON itself.
    if (document->json.starts_with("\xEF\xBB\xBF")) document->json.erase(0, 3);
    // simdjson reads a little past the end; the padding is capacity, not text.
    document->json.reserve(document->json.size() + simdjson::SIMDJSON_PADDING);
    element root;
    const simdjson::error_code code =
        document->parser.parse(document->json.data(), document->json.size(), false).get(root);
    if (code != simdjson::SUCCESS) {
        error = u8"无法读取HAR文件: "_gbk + std::string(parseErrorText(code));
        return false;
    }
    simdjson::dom::array list;
    // A missing "log" or "entries", or an entries value that is not an array, carries its error
    // through the chained lookups to this one check.
    if (root["log"]["entries"].get(list) != simdjson::SUCCESS) {
        error = u8"不是HAR文件: 没有 log.entries"_gbk;
        return false;
    }
    std::vector<HarEntry> entries;
    // Items that are not objects are skipped. Each kept entry is pushed into both lists in the
    // same pass, so index i means the same entry in entries_ and in document_->entries.
    for (element item : list) {
        object entry;
        if (item.get(entry) != simdjson::SUCCESS) continue;
        const std::optional<object> request = objectField(entry, "request");
        const std::optional<object> response = objectField(entry, "response");
        document->entries.push_back(entry);
        entries.push_back({request ? textField(*request, "method") : "", request ? textField(*request, "url") : "",
                           response ? textField(*response, "status") : "", textField(entry, "startedDateTime")});
    }
    // The members are replaced only here. A failed open returns earlier and leaves a previously
    // opened file as it was.
    document_ = std::move(document);
    entries_ = std::move(entries);
    return true;
}

// Needs a successful open first, since document_ is null until then. An index at or past
// entries().size() makes at() throw std::out_of_range.
HttpMessage HarFile::request(std::size_t index) const {
    HttpMessage message;
    const object entry = document_->entries.at(index);
    const std::optional<object> found = objectField(entry, "request");
    if (!found) return message;
    const object request = *found;
    message.method = textField(request, "method");
    message.url = textField(request, "url");
    message.headers = namedValues(request, "headers");
    // The cookie list repeats the Cookie header where there is one.
    if (!hasHeader(message.headers, "cookie")) {
        const std::string cookies = joinedCookies(namedValues(request, "cookies"));
        if (!cookies.empty()) message.cookies.push_back(cookies);
    }
    if (const std::optional<object> postData = objectField(request, "postData")) {
        message.body = textField(*postData, "text");
        // With no text, the form params are joined as name=value pairs: [{a,1},{b,2}] gives
        // "a=1&b=2".
        if (message.body.empty()) {
            for (const HeaderField& param : namedValues(*postData, "params"))
                message.body += (message.body.empty() ? "" : "&") + param.name + "=" + param.value;
        }
    }
    return message;
}

HttpMessage HarFile::response(std::size_t index) const {
    HttpMessage message;
    message.isResponse = true;
    const object entry = document_->entries.at(index);
    const std::optional<object> found = objectField(entry, "response");
    if (!found) return message;
    const object response = *found;
    message.status = textField(response, "status");
    message.headers = namedValues(response, "headers");
    // Set-Cookie lines already in the headers take precedence. The cookie list is rebuilt into
    // headers only when they are absent, so no cookie appears twice.
    if (hasHeader(message.headers, "set-cookie")) return message;
    simdjson::dom::array cookies;
    if (response.at_key("cookies").get(cookies) != simdjson::SUCCESS) return message;
    for (element item : cookies) {
        object cookie;
        if (item.get(cookie) == simdjson::SUCCESS) message.headers.push_back({"Set-Cookie", setCookieLine(cookie)});
    }
    return message;
}

// Leading whitespace is skipped, then a byte order mark, then "{" and more whitespace. So "{\n
// \"log\": ..." matches, while "{\"version\": ..., \"log\": ...}" does not, because "log" must be
// the first key.
bool looksLikeHar(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n'))
        ++pos;
    if (text.substr(pos, 3) == "\xEF\xBB\xBF") pos += 3;
    if (pos >= text.size() || text[pos] != '{') return false;
    ++pos;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n'))
        ++pos;
    return text.substr(pos, 5) == "\"log\"";
}

// Entries are searched in order and the lowest matching index wins. An empty list gives nothing.
std::optional<std::size_t> findHarEntryByUrl(const std::vector<HarEntry>& entries, std::string_view text) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (containsText(entries[i].url, text)) return i;
    return std::nullopt;
}

}  // namespace varimonde
