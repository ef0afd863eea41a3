// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/codec/percent_codec.h"

#include <cstring>

#include "core/text/code_page.h"

namespace varimonde {

namespace {

// Position of the upper-cased byte in "0123456789ABCDEF", or -2 for any other byte.
int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -2;
}

// Past the end a digit reads as 0, so a trailing "%4" decodes as 0x40.
int digitAt(std::string_view text, std::size_t pos) {
    return pos < text.size() ? digitValue(text[pos]) : 0;
}

bool isUnreserved(unsigned char c) {
    return c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::size_t percentDecodeBytes(std::string_view text, char* out) {
    char* const start = out;
    // The bytes between escapes are copied as runs.
    for (std::size_t pos = 0; pos < text.size();) {
        const char* hit = static_cast<const char*>(std::memchr(text.data() + pos, '%', text.size() - pos));
        const std::size_t escape = hit == nullptr ? text.size() : static_cast<std::size_t>(hit - text.data());
        std::memcpy(out, text.data() + pos, escape - pos);
        out += escape - pos;
        if (hit == nullptr) break;
        const int hi = digitAt(text, escape + 1);
        const int lo = digitAt(text, escape + 2);
        // Brings negative sums into 0..255: "%zz" gives 16 * -2 + -2 = -34, and (-34 % 256 + 256)
        // % 256 = 222.
        const int value = ((16 * hi + lo) % 256 + 256) % 256;
        // A zero byte is skipped, so "%00" and a lone "%" at the end write nothing.
        if (value != 0) *out++ = static_cast<char>(value);
        // Three bytes are consumed even past the end of the text; the loop test then stops.
        pos = escape + 3;
    }
    return static_cast<std::size_t>(out - start);
}

std::string percentDecode(std::string_view text, bool utf8) {
    // Sized to the input, which is the most percentDecodeBytes can write: each escape consumes at
    // least one byte and writes at most one.
    std::string out(text.size(), '\0');
    out.resize(percentDecodeBytes(text, out.data()));
    // ASCII reads the same in UTF-8 and GBK: only other bytes need converting.
    return utf8 && !isAscii(out) ? gbkFromUtf8(out) : out;
}

std::string percentEncode(std::string_view text, bool keepUnreserved, bool utf8) {
    if (text.empty()) return {};
    // With utf8 the GBK text is converted first, so each multibyte character becomes several
    // escapes.
    const std::string bytes = utf8 ? utf8FromGbk(text) : std::string(text);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Each byte becomes at most three characters.
    out.reserve(bytes.size() * 3);
    for (unsigned char b : bytes) {
        if (keepUnreserved && isUnreserved(b)) {
            out.push_back(static_cast<char>(b));
            continue;
        }
        out.push_back('%');
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 0x0F]);
    }
    return out;
}

}  // namespace varimonde
