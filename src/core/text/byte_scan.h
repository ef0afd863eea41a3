// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-text passes of parsing done many bytes at a time: removing blanks from a GBK text in
// its own buffer, counting a byte, finding a byte a block of 64 at a time, and classifying a block
// for three bytes at once.
//
// For the blanks, runs of bytes below 0x80 cannot hold a lead byte, so a block of them is classified at once
// (blanks, and CR and LF when asked) and closed up over the bytes it drops. In any other block, 64
// bytes from a character's start have their characters found from their lead-range bytes
// (blockCharacters), so that a blank inside a character stays, a full-width blank (A1 A1) is
// dropped whole and a lead byte keeps its trail; what is left at the end is walked a character at
// a time. The block width is chosen once at run time by what the processor offers: 64 bytes with
// AVX-512 (with its byte instructions and byte compression), 32 with AVX2, 16 with SSE2 (always
// there on x86-64), 8 in plain words elsewhere. Every path gives the same bytes; the tests run
// each one the machine has.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/gbk_text.h"

namespace varimonde {

// The cleaning's rules, which every path below follows; a walk that replays the cleaning over the
// text (to find where a cleaned byte came from) reads them here too.

// Whether the cleaning drops this one-byte character.
inline bool dropsBlank(char c, bool lineBreaksToo) {
    return c == ' ' || (lineBreaksToo && (c == '\r' || c == '\n'));
}

// How many bytes of the character at `at` (charLength long) the cleaning keeps, from its first: a
// full-width blank (A1 A1) goes whole; any other pair is one character for the blanks, but removing
// line breaks goes by bytes and may take its trail.
inline std::size_t keptBytesOfCharacter(std::string_view text, std::size_t at, bool lineBreaksToo) {
    if (charLength(text, at) == 1) return dropsBlank(text[at], lineBreaksToo) ? 0 : 1;
    const auto lead = static_cast<unsigned char>(text[at]);
    const char trail = text[at + 1];
    if (lead == 0xA1 && static_cast<unsigned char>(trail) == 0xA1) return 0;
    return lineBreaksToo && (trail == '\r' || trail == '\n') ? 1 : 2;
}

// 0x80 in each byte of `word` (eight bytes, all below 0x80, in either order) that the cleaning
// drops, 0 elsewhere; exact, with no borrow running from one byte into the next.
inline std::uint64_t droppedAsciiBytes(std::uint64_t word, bool lineBreaksToo) {
    constexpr std::uint64_t kLow = 0x7F7F7F7F7F7F7F7F;
    const auto equal = [word](unsigned char byte) {
        const std::uint64_t x = word ^ (0x0101010101010101 * byte);
        return ~(((x & kLow) + kLow) | x | kLow);
    };
    const std::uint64_t blanks = equal(' ');
    return lineBreaksToo ? blanks | equal('\r') | equal('\n') : blanks;
}

enum class ScanPath { Words, Sse2, Avx2, Avx512 };

// Whether this processor can run `path`.
bool scanPathAvailable(ScanPath path);

// The widest path this processor can run.
ScanPath bestScanPath();

// removeBlanksInPlace (gbk_text.h) along the given path, which must be available.
bool removeBlanksAlong(ScanPath path, std::string& text, bool lineBreaksToo);

// The same bytes written to `out` instead, which has room for `text.size()` bytes: the copy and
// the cleaning of a text that is not to be changed in one pass.
struct CleanedCopy {
    std::size_t size = 0;       // the bytes written
    bool leadByteKept = false;  // as removeBlanksAlong returns it
};

CleanedCopy copyWithoutBlanksAlong(ScanPath path, std::string_view text, char* out, bool lineBreaksToo);

inline CleanedCopy copyWithoutBlanks(std::string_view text, char* out, bool lineBreaksToo) {
    return copyWithoutBlanksAlong(bestScanPath(), text, out, lineBreaksToo);
}

// How often the byte `counted` occurs in a text, and whether the byte `sought` occurs at all.
struct ByteCensus {
    std::size_t count = 0;
    bool found = false;
};

ByteCensus byteCensusAlong(ScanPath path, std::string_view text, char counted, char sought);

inline ByteCensus byteCensus(std::string_view text, char counted, char sought) {
    return byteCensusAlong(bestScanPath(), text, counted, sought);
}

// Where each of three bytes occurs in a block of up to 64 bytes: bit k of mask i is set when the
// byte at k equals byte i.
using ByteMasks = std::array<std::uint64_t, 3>;

// The masks of the `length` bytes (at most 64) at `at`, the block read once for all three.
ByteMasks blockMasksAlong(ScanPath path, const char* at, std::size_t length, const std::array<char, 3>& bytes);

// The bytes (at most 64) at `at` that may lead a double-byte character, 0x81 to 0xFE, as a mask.
std::uint64_t leadRangeAlong(ScanPath path, const char* at, std::size_t length);

// Where the characters of a block of a GBK text lie, the block's first byte a character start or a
// trail of the byte before it.
struct BlockCharacters {
    std::uint64_t trails = 0;    // the second bytes of double-byte characters
    std::uint64_t leadRuns = 0;  // the first lead byte of each run of lead-range bytes
};

// From the block's lead-range mask (leadRangeAlong) and whether its first byte trails a lead byte
// that ends the block before (`firstTrails`), which is updated for the next block. A lead byte at
// the text's very end has no trail: nothing follows it to mark.
BlockCharacters blockCharacters(std::uint64_t leadRange, bool& firstTrails);

// The occurrences of one byte in a text, for searches whose starting points never move back (the
// separators of rows walked from the first): each block of 64 bytes is classified once into a
// mask of its matching bytes, and a search inside the block is a bit scan.
class ByteFinder {
  public:
    ByteFinder(std::string_view text, char byte, ScanPath path = bestScanPath());

    // The first occurrence at or after `from`, or std::string_view::npos; `from` is never less
    // than that of the call before.
    std::size_t find(std::size_t from);

  private:
    std::uint64_t blockBits(std::size_t block) const;

    std::string_view text_;
    char byte_;
    ScanPath path_;
    std::size_t block_ = std::string_view::npos;  // the block whose mask `bits_` is
    std::uint64_t bits_ = 0;
    std::size_t found_ = 0;  // the last answer, valid once `known_`
    bool known_ = false;
};

}  // namespace varimonde
