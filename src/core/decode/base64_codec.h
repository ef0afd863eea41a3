// SPDX-License-Identifier: GPL-3.0-or-later
// Base64 and Base64url decoding (RFC 4648), strict enough to tell an encoded value from a word.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varimonde {

// The bytes of `text` in the standard alphabet ("+", "/") or, with `url`, the URL alphabet
// ("-", "_"). "=" padding is optional but, when present, must make the length a multiple of
// four. Nothing else is allowed, blanks and line breaks included. A length that leaves one
// character over, or spare bits that are not zero, is refused.
std::optional<std::string> decodeBase64(std::string_view text, bool url);

// The standard alphabet with padding (RFC 4648 section 4).
std::string encodeBase64(std::string_view bytes);

}  // namespace varimonde
