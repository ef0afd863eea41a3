// SPDX-License-Identifier: GPL-3.0-or-later
// Character-aware helpers for GBK (code page 936) byte strings.
//
// Every text of the program is a std::string of GBK bytes. A byte from 0x81 to 0xFE
// starts a double-byte character and takes the next byte with it as its trail, whatever
// that byte is; a lead byte at the very end of a text stands alone. Searches, splits,
// replacements, counts and case folding here step over such a pair as one unit, so a
// separator is never found inside a double-byte character. Nothing else in the program
// walks GBK text byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varimonde {

inline constexpr std::size_t kNotFound = std::string_view::npos;

inline bool isLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

// Byte length of the character that starts at `pos` (1 or 2; 1 for a lone lead byte at the end).
inline std::size_t charLength(std::string_view text, std::size_t pos) {
    return isLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

// What a search knows of its text: in general it steps over double-byte characters; a text known
// to hold no lead byte (removeBlanksInPlace tells) is searched by bytes, every byte starting a
// character, which gives the same answers without walking the characters before a match.
enum class TextKind { Characters, Bytes };

// First occurrence of `needle` at a character boundary, scanning from `from` (taken as a
// boundary). An empty needle is never found.
std::size_t findText(std::string_view text, std::string_view needle, std::size_t from = 0,
                     TextKind kind = TextKind::Characters);

inline bool containsText(std::string_view text, std::string_view needle) {
    return findText(text, needle) != kNotFound;
}

// Whether `text` ends with `affix`, only at a character boundary.
bool endsWithText(std::string_view text, std::string_view affix);

// Occurrences of `needle`, overlapping ones included: each further search starts one
// character after the start of the previous match. Counting stops once `limit` are found.
std::size_t countText(std::string_view text, std::string_view needle, std::size_t limit = static_cast<std::size_t>(-1));

// Pieces between the occurrences of `separator`. A leading separator gives an empty first
// piece and adjacent separators an empty piece between them; a trailing separator gives
// no empty last piece, and an empty text gives no pieces. The views point into `text`.
std::vector<std::string_view> splitText(std::string_view text, std::string_view separator);

// The pieces of splitText one at a time: the piece that begins at `start` (0 for the first),
// `start` then moved past it and its separator. False, with `piece` unchanged, after the last.
bool nextPiece(std::string_view text, std::string_view separator, std::size_t& start, std::string_view& piece,
               TextKind kind = TextKind::Characters);

// Replaces occurrences of `from` by `to`, all of them or only the first.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string replaceFirst(std::string_view text, std::string_view from, std::string_view to);

// Lower-cases the ASCII letters A-Z; double-byte characters stay as they are.
std::string asciiLower(std::string_view text);

// asciiLower in place on `size` bytes at `data`, read as a text of their own (character starts
// counted from `data`): for a name written into a buffer of names.
void asciiLowerInPlace(char* data, std::size_t size);

// Eight bytes of ASCII text (every byte below 0x80) with the letters of one case turned to the
// other: `first` is 'a' to upper-case a-z, 'A' to lower-case A-Z. Each byte is worked on alone,
// so the result does not depend on the order in which the bytes were loaded into the word.
inline std::uint64_t switchAsciiCase(std::uint64_t word, char first) {
    constexpr std::uint64_t kEveryByte = 0x0101010101010101;
    constexpr std::uint64_t kHigh = 0x8080808080808080;
    // Bytes below 0x80 plus at most 0x7F stay below 0x100: no carry reaches the next byte.
    const std::uint64_t atLeastFirst = (word + kEveryByte * static_cast<std::uint64_t>(0x80 - first)) & kHigh;
    const std::uint64_t pastLast = (word + kEveryByte * static_cast<std::uint64_t>(0x80 - (first + 25) - 1)) & kHigh;
    return word ^ ((atLeastFirst & ~pastLast) >> 2);  // 0x80 >> 2 is the 0x20 between the cases
}

// An ASCII hexadecimal digit, either case (the digits of a "%XX" escape).
inline bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Removes every half-width blank (0x20) and every full-width blank (A1 A1).
std::string removeBlanks(std::string_view text);

// Strips half-width and full-width blanks from both ends.
std::string_view trimBlanks(std::string_view text);

// Removes every CR and LF byte.
std::string removeLineBreaks(std::string_view text);

// removeBlanks and then, with `lineBreaksToo`, removeLineBreaks, in one pass over the text's
// own buffer. Returns whether a double-byte character (a lead byte) is left in the text.
bool removeBlanksInPlace(std::string& text, bool lineBreaksToo);

// The line breaks of an input box: every LF character not right after a CR character becomes
// CR LF, as replacing "\r\n" by "\n" and then "\n" by "\r\n" does. A CR alone stays, and so does
// an LF that is the trail byte of a double-byte character. A text without LF comes back as it
// is, not copied.
std::string withCrLfLineBreaks(std::string text);

// Compares two texts character by character (a double-byte character's code being
// lead * 256 + trail). With `foldUpper`, a-z and the full-width letters are upper-cased
// first. Returns <0, 0 or >0.
int compareChars(std::string_view a, std::string_view b, bool foldUpper);

}  // namespace varimonde
