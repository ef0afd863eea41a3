// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/gbk_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/text/byte_scan.h"

namespace varimonde {

namespace {

// Eight bytes at a time: ASCII text is the common case, and one test on a word tells that none
// of its bytes can be a lead byte or a byte looked for.
constexpr std::uint64_t kHighBits = 0x8080808080808080;

std::uint64_t wordAt(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The first character boundary at or after `target`, walking from the boundary `from`. Runs of
// bytes below 0x80 are passed a word at a time, since none of them can be a lead byte.
std::size_t boundaryAtOrAfter(std::string_view text, std::size_t from, std::size_t target) {
    std::size_t pos = from;
    while (pos < target) {
        if (pos + 8 <= target && (wordAt(text.data() + pos) & kHighBits) == 0)
            pos += 8;
        else
            pos += charLength(text, pos);
    }
    return pos;
}

// Whether a character starts at `pos` (below the text's size) when one starts at 0. The byte
// before a run of lead-range bytes is a character of its own or a trail, so a character starts
// where the run does, and the run's bytes pair up from there: `pos` is a start when the run
// before it is even. Only that run is read, not the text from its start.
bool isBoundary(std::string_view text, std::size_t pos) {
    std::size_t run = 0;
    while (run < pos && isLeadByte(static_cast<unsigned char>(text[pos - run - 1]))) ++run;
    return run % 2 == 0;
}

// One byte: memchr finds each candidate, and the boundary walk follows behind it.
std::size_t findByte(std::string_view text, char byte, std::size_t from, TextKind kind) {
    if (kind == TextKind::Bytes) {
        const char* hit = static_cast<const char*>(std::memchr(text.data() + from, byte, text.size() - from));
        return hit == nullptr ? kNotFound : static_cast<std::size_t>(hit - text.data());
    }
    std::size_t boundary = from;
    for (std::size_t pos = from; pos < text.size();) {
        const char* hit = static_cast<const char*>(std::memchr(text.data() + pos, byte, text.size() - pos));
        if (hit == nullptr) return kNotFound;
        const std::size_t candidate = static_cast<std::size_t>(hit - text.data());
        boundary = boundaryAtOrAfter(text, boundary, candidate);
        if (boundary == candidate) return candidate;
        pos = candidate + 1;
    }
    return kNotFound;
}

// The border table of Knuth, Morris and Pratt: borders[i] is the length of the longest proper
// prefix of needle[0, i) that is also its suffix; `borders` holds needle.size() + 1 entries.
void fillBorders(std::string_view needle, std::size_t* borders) {
    borders[0] = 0;
    borders[1] = 0;
    std::size_t border = 0;
    for (std::size_t i = 1; i < needle.size(); ++i) {
        while (border > 0 && needle[i] != needle[border]) border = borders[border];
        if (needle[i] == needle[border]) ++border;
        borders[i + 1] = border;
    }
}

// Two bytes or more, in time linear in the text and the needle, however long and repetitive
// both are: the text is read once, left to right, each occurrence found as the match grows,
// and one that starts inside a character is passed over without reading its bytes again.
// memchr skips to the needle's first byte whenever nothing is matched.
std::size_t findBytes(std::string_view text, std::string_view needle, std::size_t from, TextKind kind) {
    if (text.size() - from < needle.size()) return kNotFound;
    // A text without the needle's first byte, the common case of a short text, needs no table.
    if (std::memchr(text.data() + from, needle[0], text.size() - from) == nullptr) return kNotFound;
    // Short needles, the common case, keep the table on the stack.
    constexpr std::size_t kStackBorders = 64;
    std::size_t stackBorders[kStackBorders];
    std::vector<std::size_t> heapBorders;
    std::size_t* borders = stackBorders;
    if (needle.size() >= kStackBorders) {
        heapBorders.resize(needle.size() + 1);
        borders = heapBorders.data();
    }
    fillBorders(needle, borders);
    const char* const data = text.data();
    std::size_t boundary = from;
    std::size_t matched = 0;
    for (std::size_t pos = from; pos < text.size();) {
        if (matched == 0) {
            const char* hit = static_cast<const char*>(std::memchr(data + pos, needle[0], text.size() - pos));
            if (hit == nullptr) return kNotFound;
            pos = static_cast<std::size_t>(hit - data) + 1;
            matched = 1;
            continue;
        }
        if (data[pos] != needle[matched]) {
            matched = borders[matched];
            continue;
        }
        ++pos;
        if (++matched < needle.size()) continue;
        // Occurrences come in order, so the boundary walk only ever moves forward.
        const std::size_t start = pos - needle.size();
        if (kind == TextKind::Bytes) return start;
        boundary = boundaryAtOrAfter(text, boundary, start);
        if (boundary == start) return start;
        matched = borders[matched];
    }
    return kNotFound;
}

}  // namespace

std::size_t findText(std::string_view text, std::string_view needle, std::size_t from, TextKind kind) {
    if (needle.empty() || from >= text.size()) return kNotFound;
    return needle.size() == 1 ? findByte(text, needle[0], from, kind) : findBytes(text, needle, from, kind);
}

bool endsWithText(std::string_view text, std::string_view affix) {
    if (affix.empty() || affix.size() > text.size()) return false;
    const std::size_t start = text.size() - affix.size();
    if (text.substr(start) != affix) return false;
    return isBoundary(text, start);
}

std::size_t countText(std::string_view text, std::string_view needle, std::size_t limit) {
    std::size_t count = 0;
    for (std::size_t pos = findText(text, needle); pos != kNotFound && count < limit;
         pos = findText(text, needle, pos + charLength(text, pos)))
        ++count;
    return count;
}

std::vector<std::string_view> splitText(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    std::string_view piece;
    while (nextPiece(text, separator, start, piece)) pieces.push_back(piece);
    return pieces;
}

bool nextPiece(std::string_view text, std::string_view separator, std::size_t& start, std::string_view& piece,
               TextKind kind) {
    const std::size_t pos = findText(text, separator, start, kind);
    if (pos != kNotFound) {
        piece = text.substr(start, pos - start);
        start = pos + separator.size();
        return true;
    }
    if (start >= text.size()) return false;
    piece = text.substr(start);
    start = text.size();
    return true;
}

namespace {

std::string replaceOccurrences(std::string_view text, std::string_view from, std::string_view to, bool firstOnly) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t pos = findText(text, from); pos != kNotFound; pos = findText(text, from, start)) {
        out.append(text.substr(start, pos - start));
        out.append(to);
        start = pos + from.size();
        if (firstOnly) break;
    }
    out.append(text.substr(start));
    return out;
}

}  // namespace

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    return replaceOccurrences(text, from, to, false);
}

std::string replaceFirst(std::string_view text, std::string_view from, std::string_view to) {
    return replaceOccurrences(text, from, to, true);
}

std::string asciiLower(std::string_view text) {
    std::string out(text);
    asciiLowerInPlace(out.data(), out.size());
    return out;
}

void asciiLowerInPlace(char* data, std::size_t size) {
    const std::string_view rest(data, size);
    for (std::size_t pos = 0; pos < rest.size();) {
        // A word of bytes below 0x80 is eight characters of one byte each.
        if (pos + 8 <= rest.size()) {
            const std::uint64_t word = wordAt(data + pos);
            if ((word & kHighBits) == 0) {
                const std::uint64_t lowered = switchAsciiCase(word, 'A');
                std::memcpy(data + pos, &lowered, sizeof lowered);
                pos += 8;
                continue;
            }
        }
        if (data[pos] >= 'A' && data[pos] <= 'Z') data[pos] = static_cast<char>(data[pos] - 'A' + 'a');
        pos += charLength(rest, pos);
    }
}

namespace {

bool isFullWidthBlank(std::string_view text, std::size_t pos) {
    return pos + 1 < text.size() && static_cast<unsigned char>(text[pos]) == 0xA1 &&
           static_cast<unsigned char>(text[pos + 1]) == 0xA1;
}

}  // namespace

std::string removeBlanks(std::string_view text) {
    std::string out(text);
    removeBlanksInPlace(out, false);
    return out;
}

bool removeBlanksInPlace(std::string& text, bool lineBreaksToo) {
    return removeBlanksAlong(bestScanPath(), text, lineBreaksToo);
}

std::string_view trimBlanks(std::string_view text) {
    // A text that neither begins nor ends with a blank's byte, the common case, is as it is.
    const auto blankByte = [](char c) { return c == ' ' || static_cast<unsigned char>(c) == 0xA1; };
    if (text.empty() || (!blankByte(text.front()) && !blankByte(text.back()))) return text;
    std::size_t begin = 0;
    while (begin < text.size() && (text[begin] == ' ' || isFullWidthBlank(text, begin)))
        begin += text[begin] == ' ' ? 1 : 2;
    // Walk forward so a trailing A1 A1 is only taken when it is a whole character.
    std::size_t end = begin;
    for (std::size_t pos = begin; pos < text.size();) {
        const std::size_t len = charLength(text, pos);
        if (text[pos] != ' ' && !isFullWidthBlank(text, pos)) end = pos + len;
        pos += len;
    }
    return text.substr(begin, end - begin);
}

std::string removeLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') out.push_back(c);
    return out;
}

std::string withCrLfLineBreaks(std::string text) {
    if (std::memchr(text.data(), '\n', text.size()) == nullptr) return text;
    std::string out;
    out.reserve(text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    bool afterCr = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t len = charLength(text, pos);
        const bool single = len == 1;
        if (single && text[pos] == '\n' && !afterCr) out.push_back('\r');
        out.append(text, pos, len);
        afterCr = single && text[pos] == '\r';
        pos += len;
    }
    return out;
}

namespace {

// Code of the character at `pos`, folded to upper case when asked.
unsigned charCode(std::string_view text, std::size_t pos, std::size_t len, bool foldUpper) {
    const unsigned lead = static_cast<unsigned char>(text[pos]);
    if (len == 1) return foldUpper && lead >= 'a' && lead <= 'z' ? lead - 0x20 : lead;
    unsigned trail = static_cast<unsigned char>(text[pos + 1]);
    // Full-width a-z are A3 E1..A3 FA; their capitals A3 C1..A3 DA.
    if (foldUpper && lead == 0xA3 && trail >= 0xE1 && trail <= 0xFA) trail -= 0x20;
    return lead * 256 + trail;
}

}  // namespace

int compareChars(std::string_view a, std::string_view b, bool foldUpper) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[j]);
        if (x < 0x80 && y < 0x80) {
            // Two ASCII characters, the common case: their codes are the bytes themselves.
            const unsigned cx = foldUpper && x >= 'a' && x <= 'z' ? x - 0x20u : x;
            const unsigned cy = foldUpper && y >= 'a' && y <= 'z' ? y - 0x20u : y;
            if (cx != cy) return cx < cy ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        const std::size_t la = charLength(a, i);
        const std::size_t lb = charLength(b, j);
        const unsigned ca = charCode(a, i, la, foldUpper);
        const unsigned cb = charCode(b, j, lb, foldUpper);
        if (ca != cb) return ca < cb ? -1 : 1;
        i += la;
        j += lb;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace varimonde
