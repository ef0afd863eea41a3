// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/raw_http.h"

#include <algorithm>

#include "core/text/gbk_literal.h"
#include "core/text/gbk_text.h"

namespace varimonde {

namespace {

// The line that starts at `pos`, without its line break; `pos` moved to the next line.
std::string_view nextLine(std::string_view text, std::size_t& pos) {
    // Handles both LF and CR LF. For "a\r\nb", the first call returns "a" and sets pos to 3. The
    // second returns "b" and sets pos to text.size(), because a last line without a break ends at
    // the text's end.
    const std::size_t feed = text.find('\n', pos);
    const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = feed == std::string_view::npos ? text.size() : feed + 1;
    return line;
}

// Without the spaces and tabs around it (optional whitespace of a header value).
std::string_view trimmedValue(std::string_view value) {
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    return value;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "HTTP/1.1", "HTTP/1.0", "HTTP/2", "HTTP/3".
bool isHttpVersion(std::string_view word) {
    // The word must be "HTTP/" and a digit, optionally followed by "." and one digit. "HTTP/2"
    // (size 6) and "HTTP/1.1" (size 8) pass; "HTTP/11" (size 7) and "http/1.1" fail.
    if (word.size() < 6 || word.substr(0, 5) != "HTTP/" || !isDigit(word[5])) return false;
    return word.size() == 6 || (word.size() == 8 && word[6] == '.' && isDigit(word[7]));
}

// A method is a token of letters (GET, POST, PROPFIND ...).
bool isMethod(std::string_view word) {
    // Only upper-case letters, '-' and '_' are allowed, at most 20 of them, so "get" or "GET1" is
    // not a method.
    return !word.empty() && word.size() <= 20 &&
           std::all_of(word.begin(), word.end(), [](char c) { return (c >= 'A' && c <= 'Z') || c == '-' || c == '_'; });
}

// The views point into the line passed to readStartLine, so they are only valid while that text
// is.
struct StartLine {
    bool isResponse = false;
    std::string_view first, second;  // method and target, or version and status
};

// A response needs a version and then exactly three digits; any reason phrase after them is
// ignored. For "GET /a HTTP/1.1", the text after the target must be exactly a version, so "GET /a
// b c" fails. "GET /a" has no second space and is accepted, and a line with no space fails.
bool readStartLine(std::string_view line, StartLine& start) {
    const std::size_t firstSpace = line.find(' ');
    if (firstSpace == std::string_view::npos) return false;
    const std::string_view first = line.substr(0, firstSpace);
    std::string_view rest = line.substr(firstSpace + 1);
    const std::size_t secondSpace = rest.find(' ');
    const std::string_view second = rest.substr(0, secondSpace);
    if (isHttpVersion(first)) {
        if (second.size() != 3 || !std::all_of(second.begin(), second.end(), isDigit)) return false;
        start = {true, first, second};
        return true;
    }
    // The version may be missing (HTTP/0.9 style lines copied from some tools); the target then
    // runs to the end of the line.
    if (!isMethod(first) || second.empty()) return false;
    if (secondSpace != std::string_view::npos && !isHttpVersion(rest.substr(secondSpace + 1))) return false;
    start = {false, first, second};
    return true;
}

// `prefix` must be lower case, because only the text is lowered.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && asciiLower(text.substr(0, prefix.size())) == prefix;
}

// The line number counts from 1 and includes any blank lines skipped before the start line.
std::string lineMessage(std::size_t lineNumber, const std::string& what) {
    return u8"第"_gbk + std::to_string(lineNumber) + u8"行"_gbk + what;
}

// Tab is allowed. A CR inside a line counts, because nextLine strips only a trailing one. The
// unsigned cast keeps GBK bytes (0x80 and up) from being treated as control bytes.
bool hasControlByte(std::string_view line) {
    return std::any_of(line.begin(), line.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t') || byte == 0x7F;
    });
}

// The pseudo-headers of an HTTP/2 list made into the message's start.
void applyPseudoHeaders(HttpMessage& message) {
    std::string scheme, authority, path;
    for (const HeaderField& field : message.headers) {
        if (field.name == ":method")
            message.method = field.value;
        else if (field.name == ":status")
            message.status = field.value;
        else if (field.name == ":scheme")
            scheme = field.value;
        else if (field.name == ":authority")
            authority = field.value;
        else if (field.name == ":path")
            path = field.value;
    }
    message.isResponse = !message.status.empty();
    if (message.url.empty())
        message.url = authority.empty() ? path : (scheme.empty() ? "https" : scheme) + "://" + authority + path;
}

}  // namespace

// Leading blank lines are skipped and only the first non-blank line is examined. A pseudo-header
// needs its colon right after the name, as in ":method: GET".
bool looksLikeRawHttp(std::string_view text) {
    std::size_t pos = 0;
    std::string_view line;
    while (pos < text.size() && (line = nextLine(text, pos)).empty()) {
    }
    StartLine start;
    return readStartLine(line, start) || startsWithIgnoringCase(line, ":method:") ||
           startsWithIgnoringCase(line, ":authority:") || startsWithIgnoringCase(line, ":scheme:") ||
           startsWithIgnoringCase(line, ":path:") || startsWithIgnoringCase(line, ":status:") ||
           startsWithIgnoringCase(line, "set-cookie:");
}

// The message is reset first, so nothing from an earlier call is left in it, not even after a
// failure.
bool readRawHttp(std::string_view text, HttpMessage& message, std::string& error) {
    message = HttpMessage{};
    std::size_t pos = 0;
    std::size_t lineNumber = 0;
    std::string_view line;
    // The comma expression counts every line read, the skipped blank lines included, so error
    // messages name the line as it appears in the text.
    while (pos < text.size() && (++lineNumber, line = nextLine(text, pos)).empty()) {
    }
    StartLine start;
    const bool hasStartLine = readStartLine(line, start);
    if (hasStartLine) {
        message.isResponse = start.isResponse;
        (start.isResponse ? message.status : message.method) =
            std::string(start.isResponse ? start.second : start.first);
        if (!start.isResponse) message.url = std::string(start.second);
    } else if (!looksLikeRawHttp(line)) {
        error = u8"不是HTTP请求或响应: 没有请求行或状态行"_gbk;
        return false;
    }
    // Without a start line the first line is already a header.
    bool pending = !hasStartLine;
    // `pending` makes the first pass reuse the line that the start-line check already read,
    // instead of reading the next one.
    for (;;) {
        if (!pending) {
            if (pos >= text.size()) break;
            ++lineNumber;
            line = nextLine(text, pos);
        }
        pending = false;
        // The first empty line ends the head. The body is every byte after it, unchanged. A text
        // that never has an empty line leaves the body empty.
        if (line.empty()) {
            message.body = std::string(text.substr(pos));
            break;
        }
        if (hasControlByte(line)) {
            error = lineMessage(lineNumber, u8"含有控制字符, 不是HTTP文本"_gbk);
            return false;
        }
        // A line that starts with a blank continues the previous header only when there is one;
        // otherwise it falls through to the colon check. The added part is joined with one space,
        // or with none when the value was empty.
        if ((line[0] == ' ' || line[0] == '\t') && !message.headers.empty()) {
            std::string& value = message.headers.back().value;
            const std::string_view more = trimmedValue(line);
            if (!more.empty()) value.append(value.empty() ? "" : " ").append(more);
            continue;
        }
        // For a pseudo-header the search starts after the leading colon, so ":method: GET" splits
        // at the second colon into ":method" and "GET". A colon at 0 means an empty name. Only the
        // value is trimmed.
        const std::size_t colon = line.find(':', isPseudoHeader(line) ? 1 : 0);
        if (colon == std::string_view::npos || colon == 0) {
            error = lineMessage(lineNumber, u8"不是\"名称: 值\"形式的头部"_gbk);
            return false;
        }
        message.headers.push_back(
            {std::string(line.substr(0, colon)), std::string(trimmedValue(line.substr(colon + 1)))});
    }
    // Only a header-only list still needs its start taken from pseudo-headers.
    if (!hasStartLine) {
        applyPseudoHeaders(message);
        // A bare block of Set-Cookie lines is what a response sets.
        const bool setCookie = std::any_of(message.headers.begin(), message.headers.end(),
                                           [](const HeaderField& f) { return asciiLower(f.name) == "set-cookie"; });
        // This applies only when no :method was given. For example, "Set-Cookie: a=1" alone
        // becomes a response; with :status present, isResponse is already true.
        if (message.method.empty() && setCookie) message.isResponse = true;
    }
    return true;
}

}  // namespace varimonde
