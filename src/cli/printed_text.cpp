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

// A byte a terminal would obey rather than print: ESC, BEL, BS, NUL and the rest below a blank, and DEL.
bool isControlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// Tab, CR, LF and backslash by name, every other control byte as \xHH; LF is kept as it is in a
// box's text, where it ends a line.
void printEscaped(OutputBuffer& out, std::string_view utf8, bool keepLineFeeds = false) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if ((c != '\\' && !isControlByte(c)) || (c == '\n' && keepLineFeeds)) continue;
        out.append(utf8.substr(runStart, i - runStart));
        runStart = i + 1;
        const char* escape = c == '\t' ? "\\t" : c == '\r' ? "\\r" : c == '\n' ? "\\n" : c == '\\' ? "\\\\" : nullptr;
        if (escape != nullptr) {
            out.append(escape);
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        const char hex[] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
        out.append({hex, sizeof hex});
    }
    out.append(utf8.substr(runStart));
}

constexpr std::uint64_t kEveryByte = 0x0101010101010101;
// Blanks pad a short field's word: they print as they are.
constexpr std::uint64_t kBlanks = kEveryByte * ' ';

// A word of a field holds only bytes that print as they are: ASCII (the same bytes in both code
// pages) and none that is escaped (no control byte, no backslash).
bool plainWord(std::uint64_t word) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    // High bit set in some byte exactly when some byte of `word` equals `byte`.
    const auto holds = [word](char byte) {
        const std::uint64_t x = word ^ (kEveryByte * static_cast<unsigned char>(byte));
        return (x - kEveryByte) & ~x & kHighBits;
    };
    // Among bytes below 0x80, high bit set exactly for those below a blank.
    const std::uint64_t belowBlank = (word - kBlanks) & ~word & kHighBits;
    return ((word & kHighBits) | belowBlank | holds('\x7F') | holds('\\')) == 0;
}

// Copies a field that prints as it is into the output, eight bytes at a time, each word tested as
// it passes; most fields are such. The last word of a field overlaps the one before, and a field
// under eight bytes goes as one word padded with blanks. False, with nothing counted, when some word
// is not plain or the field is too long for the buffer.
bool copiedAsItIs(OutputBuffer& out, std::string_view field) {
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    char* const to = out.room(field.size() + kWord);  // a short field's word is stored whole
    if (to == nullptr) return false;
    std::uint64_t word = kBlanks;
    if (field.size() < kWord) {
        if (!field.empty()) std::memcpy(&word, field.data(), field.size());
        if (!plainWord(word)) return false;
        std::memcpy(to, &word, kWord);
        out.commit(field.size());
        return true;
    }
    for (std::size_t i = 0; i + kWord < field.size(); i += kWord) {
        std::memcpy(&word, field.data() + i, kWord);
        if (!plainWord(word)) return false;
        std::memcpy(to + i, &word, kWord);
    }
    std::memcpy(&word, field.data() + field.size() - kWord, kWord);
    if (!plainWord(word)) return false;
    std::memcpy(to + field.size() - kWord, &word, kWord);
    out.commit(field.size());
    return true;
}

}  // namespace

void printField(OutputBuffer& out, std::string_view gbkField) {
    if (copiedAsItIs(out, gbkField)) return;
    if (isAscii(gbkField))  // ASCII reads the same in both code pages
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
    const std::string text = replaceAll(gbkText, "\r\n", "\n");
    printEscaped(out, isAscii(text) ? text : utf8FromGbk(text), true);
}

}  // namespace varimonde
