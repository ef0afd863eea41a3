// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/decode/base64_codec.h"

#include <algorithm>

namespace varimonde {

namespace {

constexpr std::string_view kStandard = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps one character to its six-bit value, 0 to 63. `url` picks "-" and "_" for 62 and 63 instead
// of "+" and "/". Any other character gives -1, and so does "=", which decodeBase64 strips
// beforehand.
int sextet(char c, bool url) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == (url ? '-' : '+')) return 62;
    if (c == (url ? '_' : '/')) return 63;
    return -1;
}

}  // namespace

std::optional<std::string> decodeBase64(std::string_view text, bool url) {
    std::string_view digits = text;
    while (!digits.empty() && digits.back() == '=') digits.remove_suffix(1);
    const std::size_t padding = text.size() - digits.size();
    // With padding present, the whole text must be a multiple of four long. "QQ==" passes, while
    // "QQ=" (length 3) and "Q===" (three pads) are refused.
    if (padding > 2 || (padding > 0 && text.size() % 4 != 0)) return std::nullopt;
    // A single trailing digit carries only six bits, which is never a whole byte.
    if (digits.size() % 4 == 1) return std::nullopt;
    std::string bytes;
    bytes.reserve(digits.size() * 3 / 4);
    unsigned buffer = 0;
    int bits = 0;
    for (char c : digits) {
        const int value = sextet(c, url);
        if (value < 0) return std::nullopt;
        buffer = (buffer << 6 | static_cast<unsigned>(value)) & 0xFFFFu;
        bits += 6;
        if (bits < 8) continue;
        bits -= 8;
        // For "QQ", the first Q gives 16 with 6 bits held. The second gives 16 << 6 | 16 = 1040
        // with 12 bits, then 4 after output. The byte out is 1040 >> 4 = 65 ("A"), and the spare
        // 1040 & 15 = 0 passes the check below.
        bytes.push_back(static_cast<char>(buffer >> bits & 0xFFu));
    }
    // The bits left over must be zero, or the text was not made by an encoder.
    if ((buffer & ((1u << bits) - 1)) != 0) return std::nullopt;
    return bytes;
}

std::string encodeBase64(std::string_view bytes) {
    std::string text;
    // Four characters per started group of three bytes, so four bytes reserve eight.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        unsigned group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // A group of `count` bytes fills count + 1 sextets and the rest are "=". One byte 65 makes
        // group 65 << 16, whose first two sextets are 16 and 16, giving "QQ==".
        for (std::size_t k = 0; k < 4; ++k) text.push_back(k <= count ? kStandard[group >> (18 - 6 * k) & 63] : '=');
    }
    return text;
}

}  // namespace varimonde
