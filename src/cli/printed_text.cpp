// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/printed_text.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/text/code_page.h"
#include "core/text/gbk_text.h"

namespace varimonde {

namespace {

void printEscaped(OutputBuffer& out, std::string_view utf8) {
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        const char* escape = c == '\t' ? "\\t" : c == '\r' ? "\\r" : c == '\n' ? "\\n" : c == '\\' ? "\\\\" : nullptr;
        if (escape == nullptr) continue;
        out.append(utf8.substr(runStart, i - runStart));
        out.append(escape);
        runStart = i + 1;
    }
    out.append(utf8.substr(runStart));
}

// Whether a field prints as it is: ASCII (the same bytes in both code pages) without any byte
// that is escaped. Eight bytes are tested at once, a word at a time; most fields are such. The
// last word of a longer field overlaps the one before, and a field under eight bytes is padded
// with zeros, which are never escaped: no byte is tested on its own.
bool printsAsItIs(std::string_view field) {
    constexpr std::uint64_t kEveryByte = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    // High bit set in some byte exactly when some byte of `word` equals `byte`.
    const auto holds = [](std::uint64_t word, char byte) {
        const std::uint64_t x = word ^ (kEveryByte * static_cast<unsigned char>(byte));
        return (x - kEveryByte) & ~x & kHighBits;
    };
    const auto plain = [&](std::uint64_t word) {
        return ((word & kHighBits) | holds(word, '\t') | holds(word, '\r') | holds(word, '\n') | holds(word, '\\')) ==
               0;
    };
    if (field.empty()) return true;
    std::uint64_t word = 0;
    if (field.size() < sizeof word) {
        std::memcpy(&word, field.data(), field.size());
        return plain(word);
    }
    for (std::size_t i = 0; i + sizeof word < field.size(); i += sizeof word) {
        std::memcpy(&word, field.data() + i, sizeof word);
        if (!plain(word)) return false;
    }
    std::memcpy(&word, field.data() + field.size() - sizeof word, sizeof word);
    return plain(word);
}

}  // namespace

void printField(OutputBuffer& out, std::string_view gbkField) {
    if (printsAsItIs(gbkField))
        out.append(gbkField);
    else if (isAscii(gbkField))  // ASCII reads the same in both code pages
        printEscaped(out, gbkField);
    else
        printEscaped(out, utf8FromGbk(gbkField));
}

void printRow(OutputBuffer& out, std::size_t number, std::initializer_list<std::string_view> gbkFields) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    out.append({digits, static_cast<std::size_t>(written.ptr - digits)});
    for (std::string_view field : gbkFields) {
        out.push('\t');
        printField(out, field);
    }
    out.push('\n');
}

void printBoxText(OutputBuffer& out, std::string_view gbkText) {
    // Line breaks are found in the GBK text, where characters are known: in the UTF-8 form the
    // last byte of a Chinese character would be read as a lead byte that takes the CR along.
    out.append(utf8FromGbk(replaceAll(gbkText, "\r\n", "\n")));
}

}  // namespace varimonde
