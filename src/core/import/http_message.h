// SPDX-License-Identifier: GPL-3.0-or-later
// One HTTP request or response as the importers read it from a cURL command, a raw message or a
// HAR entry: the start line's parts, the header fields in their order and the body. Every text is
// GBK and keeps the bytes it was written with: nothing is percent-decoded or re-quoted, so the
// comparison and the decode switch see what the request carried.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace varimonde {

struct HeaderField {
    std::string name;
    std::string value;
    bool operator==(const HeaderField&) const = default;
};

// "name: value", as test messages show a field.
inline std::ostream& operator<<(std::ostream& out, const HeaderField& field) {
    return out << field.name << ": " << field.value;
}

struct HttpMessage {
    bool isResponse = false;
    std::string method;  // request: GET, POST, ...
    std::string url;     // request: the URL or the request target as written
    std::string status;  // response: the status code as written
    // In their order; HTTP/2 pseudo-headers (":authority", ...) included as they came.
    std::vector<HeaderField> headers;
    // Cookie strings given beside the headers (curl -b, a HAR entry's cookie list, a PowerShell
    // session's cookies), each as "name=value[; name=value]".
    std::vector<std::string> cookies;
    std::string body;
};

// Whether a header name is an HTTP/2 pseudo-header (":method", ":status", ...).
inline bool isPseudoHeader(std::string_view name) {
    return !name.empty() && name.front() == ':';
}

}  // namespace varimonde
