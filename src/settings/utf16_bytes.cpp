// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/utf16_bytes.h"

namespace varimonde {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isLeadSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isTrailSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

char32_t unitAt(std::string_view bytes, std::size_t index, ByteOrder order) {
    const auto byte = [&](std::size_t at) { return static_cast<char32_t>(static_cast<unsigned char>(bytes[at])); };
    // Unit `index` covers bytes 2*index and 2*index+1; bytes 3D 00 give 0x003D little-endian and
    // 0x3D00 big-endian.
    const char32_t first = byte(2 * index);
    const char32_t second = byte(2 * index + 1);
    return order == ByteOrder::LittleEndian ? first | second << 8 : first << 8 | second;
}

// Surrogate values are written like any other code point below U+10000.
void appendUtf8(std::string& out, char32_t point) {
    // For 0xE9, one continuation: the lead is 0xC0|0x03 = 0xC3 and the next byte 0x80|0x29 = 0xA9.
    // A lone 0xD800 becomes ED A0 80.
    if (point < 0x80) {
        out += static_cast<char>(point);
        return;
    }
    // Entry 0 is never used: values below 0x80 have returned already.
    static constexpr char32_t kLeadBits[] = {0, 0xC0, 0xE0, 0xF0};
    const int continuations = point < 0x800 ? 1 : point < 0x10000 ? 2 : 3;
    out += static_cast<char>(kLeadBits[continuations] | point >> (6 * continuations));
    for (int shift = 6 * (continuations - 1); shift >= 0; shift -= 6)
        out += static_cast<char>(0x80 | (point >> shift & 0x3F));
}

void appendUnit(std::string& out, char32_t unit, ByteOrder order) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    if (order == ByteOrder::LittleEndian) {
        out += low;
        out += high;
    } else {
        out += high;
        out += low;
    }
}

void appendUtf16(std::string& out, char32_t point, ByteOrder order) {
    // Every value below 0x10000 is one unit, a lone surrogate from decodeAt included, so it goes
    // back unchanged. For 0x1F600 the offset is 0xF600: units D83D and DE00.
    if (point < 0x10000) return appendUnit(out, point, order);
    const char32_t offset = point - 0x10000;
    appendUnit(out, 0xD800 | offset >> 10, order);
    appendUnit(out, 0xDC00 | (offset & 0x3FF), order);
}

struct Decoded {
    char32_t point;
    std::size_t length;
};

// The sequence at `pos`: lengths from the lead byte, each continuation byte checked, and the
// smallest value of each length enforced, so that every value has one spelling only.
Decoded decodeAt(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t point = 0;
    char32_t smallest = 0;
    if (lead >= 0xC0 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
        smallest = 0x10000;
    } else {
        return {kReplacement, 1};
    }
    // Fewer bytes left than the lead announces.
    if (text.size() - pos < length) return {kReplacement, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return {kReplacement, 1};
        point = point << 6 | (next & 0x3F);
    }
    // A surrogate value such as ED A0 80 (0xD800) passes this check, which lets lone surrogates
    // round-trip.
    if (point < smallest || point > 0x10FFFF) return {kReplacement, 1};
    return {point, length};
}

}  // namespace

std::string utf8FromUtf16Bytes(std::string_view bytes, ByteOrder order) {
    // A last odd byte is never read.
    const std::size_t units = bytes.size() / 2;
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t unit = unitAt(bytes, i, order);
        // Past the last unit `next` is 0, which is no trail surrogate, so a final lead surrogate
        // is written alone.
        const char32_t next = i + 1 < units ? unitAt(bytes, i + 1, order) : 0;
        if (isLeadSurrogate(unit) && isTrailSurrogate(next)) {
            // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; both units are
            // consumed.
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
            ++i;
            continue;
        }
        appendUtf8(out, unit);
    }
    return out;
}

std::string utf16BytesFromUtf8(std::string_view text, ByteOrder order) {
    std::string out;
    // Two bytes per input byte is the most needed: a one- to three-byte sequence gives one unit, a
    // four-byte one two units.
    out.reserve(text.size() * 2);
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded decoded = decodeAt(text, pos);
        appendUtf16(out, decoded.point, order);
        // An invalid byte advances by one, so the byte after it is decoded on its own.
        pos += decoded.length;
    }
    return out;
}

}  // namespace varimonde
