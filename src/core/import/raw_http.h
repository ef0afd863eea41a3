// SPDX-License-Identifier: GPL-3.0-or-later
// A raw HTTP message as a proxy or the browser's "view source" shows it: an HTTP/1.x request line
// ("GET /a?b=1 HTTP/1.1") or status line ("HTTP/1.1 200 OK", also "HTTP/2 200"), the header lines,
// a blank line and the body. Also read: a header list as copied from an HTTP/2 panel, which starts
// with pseudo-headers (":method: GET", ":status: 200") instead of a start line, and a bare block of
// "Set-Cookie:" lines, read as a response. Line breaks may be CR LF or LF; a line that starts with a
// blank continues the header above it (obs-fold) and is joined to it with one space.
#pragma once

#include <string>
#include <string_view>

#include "core/import/http_message.h"

namespace varimonde {

// Whether the text's first line is a request line, a status line, a pseudo-header or a
// Set-Cookie header.
bool looksLikeRawHttp(std::string_view text);

// The message; false, with a message naming the line in `error`, for a header line without a
// colon, a control byte in the head (binary data) or a text with no start line at all.
bool readRawHttp(std::string_view text, HttpMessage& message, std::string& error);

}  // namespace varimonde
