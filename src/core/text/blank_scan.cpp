// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/blank_scan.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/text/gbk_text.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define VARIMONDE_X86 1
#endif

namespace varimonde {

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080;
constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7F;
constexpr std::uint64_t kEveryByte = 0x0101010101010101;

std::uint64_t wordAt(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// 0x80 in each byte of `word` (all below 0x80) that equals `byte`, 0 elsewhere; exact, with no
// borrow running from one byte into the next.
std::uint64_t equalBytes(std::uint64_t word, unsigned char byte) {
    const std::uint64_t x = word ^ (kEveryByte * byte);
    return ~(((x & kLowBits) + kLowBits) | x | kLowBits);
}

// One bit per byte (bit k for byte k) from a mask with 0x80 in the bytes that are set.
unsigned bitPerByte(std::uint64_t highBitMask) {
    return static_cast<unsigned>(((highBitMask >> 7) * 0x0102040810204080) >> 56);
}

// Where the bytes to drop are, and how many are kept.
struct Closed {
    std::uint64_t word;
    unsigned kept;
};

// The word with the bytes of `drop` (bit k for byte k, memory order) taken out and the rest
// moved down over them; the freed top bytes are zero. The highest drop goes first, so the lower
// positions still to drop stay where they were.
Closed closeUp(std::uint64_t word, unsigned drop) {
    const unsigned kept = 8 - static_cast<unsigned>(std::popcount(drop));
    while (drop != 0) {
        const unsigned k = static_cast<unsigned>(std::bit_width(drop)) - 1;
        const std::uint64_t below = word & ((std::uint64_t{1} << (8 * k)) - 1);
        const std::uint64_t above = k == 7 ? 0 : (word >> (8 * k + 8)) << (8 * k);
        word = below | above;
        drop &= ~(1u << k);
    }
    return {word, kept};
}

// The text being cleaned: bytes are read at `pos` and written at `out`, which never passes it. A
// block is read whole before anything is written, and a write reaches no further than the end
// of the block just read, so the bytes not yet read are never overwritten.
struct Cleaning {
    char* data;
    std::size_t size;
    bool lineBreaksToo;
    std::size_t pos = 0;
    std::size_t out = 0;
    bool leadByteKept = false;

    bool drops(char c) const { return c == ' ' || (lineBreaksToo && (c == '\r' || c == '\n')); }

    void putWord(std::uint64_t word, unsigned kept) {
        std::memcpy(data + out, &word, sizeof word);
        out += kept;
    }

    // Eight bytes below 0x80; false, with nothing done, for any other word.
    bool asciiWord() {
        const std::uint64_t word = wordAt(data + pos);
        if ((word & kHighBits) != 0) return false;
        std::uint64_t dropMask = equalBytes(word, ' ');
        if (lineBreaksToo) dropMask |= equalBytes(word, '\r') | equalBytes(word, '\n');
        const Closed closed = closeUp(word, bitPerByte(dropMask));
        putWord(closed.word, closed.kept);
        pos += 8;
        return true;
    }

    // One character: a lead byte takes the next byte with it as its trail, except at the end.
    void character() {
        const char c = data[pos];
        if (!isLeadByte(static_cast<unsigned char>(c)) || pos + 1 == size) {
            if (!drops(c)) data[out++] = c;
            leadByteKept |= isLeadByte(static_cast<unsigned char>(c));
            ++pos;
            return;
        }
        const char trail = data[pos + 1];
        pos += 2;
        if (static_cast<unsigned char>(c) == 0xA1 && static_cast<unsigned char>(trail) == 0xA1) return;
        // The pair is one character for the blanks; removing line breaks goes by bytes and may
        // take its trail.
        data[out++] = c;
        if (!lineBreaksToo || (trail != '\r' && trail != '\n')) data[out++] = trail;
        leadByteKept = true;
    }

    // Whatever the blocks leave: words, then characters.
    void finish() {
        while (pos < size) {
            if (pos + 8 <= size && asciiWord()) continue;
            character();
        }
    }
};

#ifdef VARIMONDE_X86

// Sixteen bytes at a time; a block holding a byte from 0x80 up is left to the character walk.
void cleanSse2(Cleaning& cleaning) {
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    char* const data = cleaning.data;
    while (cleaning.pos + 16 <= cleaning.size) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + cleaning.pos));
        if (_mm_movemask_epi8(block) != 0) {
            cleaning.character();
            continue;
        }
        __m128i dropped = _mm_cmpeq_epi8(block, blank);
        if (cleaning.lineBreaksToo)
            dropped = _mm_or_si128(dropped, _mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
        const auto drop = static_cast<unsigned>(_mm_movemask_epi8(dropped));
        if (drop == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(data + cleaning.out), block);
            cleaning.out += 16;
        } else {
            const std::uint64_t low = static_cast<std::uint64_t>(_mm_cvtsi128_si64(block));
            const std::uint64_t high = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(block, block)));
            const Closed first = closeUp(low, drop & 0xFF);
            const Closed second = closeUp(high, drop >> 8);
            cleaning.putWord(first.word, first.kept);
            cleaning.putWord(second.word, second.kept);
        }
        cleaning.pos += 16;
    }
}

// For each set of dropped bytes of an eight-byte lane, the shuffle that packs the kept ones at
// its start.
constexpr std::array<std::uint64_t, 256> packShuffles() {
    std::array<std::uint64_t, 256> table{};
    for (unsigned drop = 0; drop < 256; ++drop) {
        std::uint64_t shuffle = 0;
        unsigned at = 0;
        for (unsigned k = 0; k < 8; ++k)
            if ((drop >> k & 1) == 0) shuffle |= std::uint64_t{k} << (8 * at++);
        for (; at < 8; ++at) shuffle |= std::uint64_t{0x80} << (8 * at);
        table[drop] = shuffle;
    }
    return table;
}

constexpr std::array<std::uint64_t, 256> kPackShuffles = packShuffles();

// Thirty-two bytes at a time; the lanes of a block with blanks are packed by shuffles.
__attribute__((target("avx2"))) void cleanAvx2(Cleaning& cleaning) {
    const __m256i blank = _mm256_set1_epi8(' ');
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    char* const data = cleaning.data;
    while (cleaning.pos + 32 <= cleaning.size) {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + cleaning.pos));
        if (_mm256_movemask_epi8(block) != 0) {
            cleaning.character();
            continue;
        }
        __m256i dropped = _mm256_cmpeq_epi8(block, blank);
        if (cleaning.lineBreaksToo)
            dropped =
                _mm256_or_si256(dropped, _mm256_or_si256(_mm256_cmpeq_epi8(block, cr), _mm256_cmpeq_epi8(block, lf)));
        const auto drop = static_cast<std::uint32_t>(_mm256_movemask_epi8(dropped));
        if (drop == 0) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(data + cleaning.out), block);
            cleaning.out += 32;
            cleaning.pos += 32;
            continue;
        }
        const __m128i halves[2] = {_mm256_castsi256_si128(block), _mm256_extracti128_si256(block, 1)};
        for (unsigned lane = 0; lane < 4; ++lane) {
            const unsigned laneDrop = drop >> (8 * lane) & 0xFF;
            const __m128i half = halves[lane / 2];
            const __m128i bytes = lane % 2 == 0 ? half : _mm_srli_si128(half, 8);
            const __m128i shuffle = _mm_cvtsi64_si128(static_cast<long long>(kPackShuffles[laneDrop]));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(data + cleaning.out), _mm_shuffle_epi8(bytes, shuffle));
            cleaning.out += 8 - static_cast<unsigned>(std::popcount(laneDrop));
        }
        cleaning.pos += 32;
    }
}

#endif

}  // namespace

bool scanPathAvailable(ScanPath path) {
#ifdef VARIMONDE_X86
    if (path == ScanPath::Avx2) return __builtin_cpu_supports("avx2");
    return true;
#else
    return path == ScanPath::Words;
#endif
}

ScanPath bestScanPath() {
    static const ScanPath best = scanPathAvailable(ScanPath::Avx2)   ? ScanPath::Avx2
                                 : scanPathAvailable(ScanPath::Sse2) ? ScanPath::Sse2
                                                                     : ScanPath::Words;
    return best;
}

bool removeBlanksAlong(ScanPath path, std::string& text, bool lineBreaksToo) {
    Cleaning cleaning{text.data(), text.size(), lineBreaksToo};
#ifdef VARIMONDE_X86
    if (path == ScanPath::Avx2) cleanAvx2(cleaning);
    if (path == ScanPath::Sse2) cleanSse2(cleaning);
#else
    (void)path;
#endif
    cleaning.finish();
    text.resize(cleaning.out);
    return cleaning.leadByteKept;
}

}  // namespace varimonde
