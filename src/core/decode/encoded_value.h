// SPDX-License-Identifier: GPL-3.0-or-later
// A readable form of an encoded value, for the second view of the value view window.
//
// A value is recognised, in this order, as a JSON Web Token (three Base64url parts whose first
// is a JSON object: header and payload pretty-printed, `exp`, `iat` and `nbf` also given as
// UTC dates, the signature shown as it is and never checked), JSON (pretty-printed, keys in
// their order), a value percent-encoded twice (decoded twice, the second time as UTF-8), or
// Base64 / Base64url (decoded, as text when the bytes are UTF-8 or GBK text, else as hex).
// JSON or a token that is percent-encoded once is recognised after one decoding. Anything
// else is EncodedKind::None with a text that says so. Nothing is sent anywhere.
#pragma once

#include <string>
#include <string_view>

namespace varimonde {

enum class EncodedKind { None, Base64, Base64Url, Jwt, DoublePercent, Json };

struct ReadableValue {
    EncodedKind kind = EncodedKind::None;
    std::string text;  // GBK, CR LF line breaks: a heading line, then the readable form
};

// `value` is the raw value (GBK), before the decode switch: the percent layers are undone here.
ReadableValue readEncodedValue(std::string_view value);

}  // namespace varimonde
