// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/byte_scan.h"

#include <algorithm>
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

// Eight bytes with the first in the lowest bits, as the masks here count them, on any machine.
std::uint64_t wordAt(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return std::endian::native == std::endian::little ? word : __builtin_bswap64(word);
}

void putWordAt(char* at, std::uint64_t word) {
    if constexpr (std::endian::native != std::endian::little) word = __builtin_bswap64(word);
    std::memcpy(at, &word, sizeof word);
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

// A word closed up over the bytes it dropped, and how many of its bytes are kept.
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

#ifdef VARIMONDE_X86
// The bytes of `kept` (bit k for byte k) of the 64 at `at`, packed to `to`, which is written no
// further than their count.
__attribute__((target("avx512f,avx512bw,avx512vbmi2"))) void packKeptAvx512(const char* at, char* to,
                                                                            std::uint64_t kept) {
    const __m512i packed = _mm512_maskz_compress_epi8(kept, _mm512_loadu_si512(at));
    const unsigned count = static_cast<unsigned>(std::popcount(kept));
    _mm512_mask_storeu_epi8(to, count == 64 ? ~__mmask64{0} : (__mmask64{1} << count) - 1, packed);
}
#endif

// The text being cleaned: bytes are read from `source` at `pos` and written to `data` at `out`,
// which never passes it. A block is read whole before anything is written, and a write reaches
// no further than the end of the block just read, so where `data` is `source` (cleaning in
// place) the bytes not yet read are never overwritten, and elsewhere `data` needs no more room
// than the text.
struct Cleaning {
    const char* source;
    char* data;
    std::size_t size;
    bool lineBreaksToo;
    std::size_t pos = 0;
    std::size_t out = 0;
    bool leadByteKept = false;

    void putWord(std::uint64_t word, unsigned kept) {
        putWordAt(data + out, word);
        out += kept;
    }

    // Eight bytes below 0x80; false, with nothing done, for any other word.
    bool asciiWord() {
        const std::uint64_t word = wordAt(source + pos);
        if ((word & kHighBits) != 0) return false;
        const Closed closed = closeUp(word, bitPerByte(droppedAsciiBytes(word, lineBreaksToo)));
        putWord(closed.word, closed.kept);
        pos += 8;
        return true;
    }

    // One character: a lead byte takes the next byte with it as its trail, except at the end. In
    // place, writing its trail may land on its own lead byte (`out` one short of `pos`):
    // everything read of the character is read before any byte is written.
    void character() {
        const std::string_view text(source, size);
        const std::size_t length = charLength(text, pos);
        const std::size_t kept = keptBytesOfCharacter(text, pos, lineBreaksToo);
        leadByteKept |= kept > 0 && isLeadByte(static_cast<unsigned char>(source[pos]));
        for (std::size_t k = 0; k < kept; ++k) data[out + k] = source[pos + k];
        out += kept;
        pos += length;
    }

    // Sixty-four bytes from `pos` (a character's start) that hold a byte from 0x80 up, in one step:
    // the characters are found from the lead-range bytes (blockCharacters), and each is kept or
    // dropped as `character` would. A lead byte that ends the block waits for the next step, which
    // reads its trail; the bytes are written one by one up to it, never over it.
    void doubleByteBlock(ScanPath path) {
        const char* const at = source + pos;
        const std::uint64_t leadRange = leadRangeAlong(path, at, 64);
        bool firstTrails = false;
        const std::uint64_t trails = blockCharacters(leadRange, firstTrails).trails;
        const std::uint64_t leads = leadRange & ~trails;
        const ByteMasks blanks = blockMasksAlong(path, at, 64, {' ', '\r', '\n'});
        const std::uint64_t a1 = blockMasksAlong(path, at, 64, {'\xA1', '\xA1', '\xA1'})[0];
        // A blank inside a character stays; removing line breaks goes by bytes and takes them from
        // characters too; a full-width blank (A1 A1) goes whole.
        std::uint64_t drop = blanks[0] & ~trails;
        if (lineBreaksToo) drop |= blanks[1] | blanks[2];
        const std::uint64_t fullWidthTrails = trails & a1 & (a1 << 1);
        drop |= fullWidthTrails | (fullWidthTrails >> 1);
        const std::uint64_t taken = (leads >> 63) != 0 ? ~std::uint64_t{0} >> 1 : ~std::uint64_t{0};
        const std::uint64_t kept = ~drop & taken;
        leadByteKept = leadByteKept || (leads & kept) != 0;
#ifdef VARIMONDE_X86
        if (path == ScanPath::Avx512) {
            packKeptAvx512(at, data + out, kept);
            out += static_cast<std::size_t>(std::popcount(kept));
            pos += static_cast<std::size_t>(std::popcount(taken));
            return;
        }
#endif
        for (std::size_t k = 0; k < 64; ++k) {
            if ((kept >> k & 1) != 0) data[out++] = at[k];
        }
        pos += static_cast<std::size_t>(std::popcount(taken));
    }

    // A block with a byte from 0x80 up: sixty-four bytes at once where the text holds them, else one
    // character.
    void highBlock(ScanPath path) {
        if (pos + 64 <= size)
            doubleByteBlock(path);
        else
            character();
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
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cleaning.source + cleaning.pos));
        if (_mm_movemask_epi8(block) != 0) {
            cleaning.highBlock(ScanPath::Sse2);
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
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cleaning.source + cleaning.pos));
        if (_mm256_movemask_epi8(block) != 0) {
            cleaning.highBlock(ScanPath::Avx2);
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

// Sixty-four bytes at a time; the kept bytes of a block with blanks are packed by one compression.
// The whole packed block is stored, its tail to be written over: it ends no further than the block
// read, as the other paths' stores do.
__attribute__((target("avx512f,avx512bw,avx512vbmi2"))) void cleanAvx512(Cleaning& cleaning) {
    const __m512i blank = _mm512_set1_epi8(' ');
    const __m512i cr = _mm512_set1_epi8('\r');
    const __m512i lf = _mm512_set1_epi8('\n');
    char* const data = cleaning.data;
    while (cleaning.pos + 64 <= cleaning.size) {
        const __m512i block = _mm512_loadu_si512(cleaning.source + cleaning.pos);
        if (_mm512_movepi8_mask(block) != 0) {
            cleaning.highBlock(ScanPath::Avx512);
            continue;
        }
        __mmask64 dropped = _mm512_cmpeq_epi8_mask(block, blank);
        if (cleaning.lineBreaksToo) dropped |= _mm512_cmpeq_epi8_mask(block, cr) | _mm512_cmpeq_epi8_mask(block, lf);
        _mm512_storeu_si512(data + cleaning.out, _mm512_maskz_compress_epi8(~dropped, block));
        cleaning.out += 64 - static_cast<std::size_t>(std::popcount(dropped));
        cleaning.pos += 64;
    }
}

void censusSse2(std::string_view text, std::size_t& pos, char counted, char sought, ByteCensus& census) {
    const __m128i count = _mm_set1_epi8(counted);
    const __m128i seek = _mm_set1_epi8(sought);
    int seen = 0;
    for (; pos + 16 <= text.size(); pos += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
        census.count += static_cast<std::size_t>(
            std::popcount(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, count)))));
        seen |= _mm_movemask_epi8(_mm_cmpeq_epi8(block, seek));
    }
    census.found = census.found || seen != 0;
}

__attribute__((target("avx2"))) void censusAvx2(std::string_view text, std::size_t& pos, char counted, char sought,
                                                ByteCensus& census) {
    const __m256i count = _mm256_set1_epi8(counted);
    const __m256i seek = _mm256_set1_epi8(sought);
    int seen = 0;
    for (; pos + 32 <= text.size(); pos += 32) {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.data() + pos));
        census.count += static_cast<std::size_t>(
            std::popcount(static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(block, count)))));
        seen |= _mm256_movemask_epi8(_mm256_cmpeq_epi8(block, seek));
    }
    census.found = census.found || seen != 0;
}

__attribute__((target("avx512f,avx512bw"))) void censusAvx512(std::string_view text, std::size_t& pos, char counted,
                                                              char sought, ByteCensus& census) {
    const __m512i count = _mm512_set1_epi8(counted);
    const __m512i seek = _mm512_set1_epi8(sought);
    __mmask64 seen = 0;
    for (; pos + 64 <= text.size(); pos += 64) {
        const __m512i block = _mm512_loadu_si512(text.data() + pos);
        census.count += static_cast<std::size_t>(std::popcount(_mm512_cmpeq_epi8_mask(block, count)));
        seen |= _mm512_cmpeq_epi8_mask(block, seek);
    }
    census.found = census.found || seen != 0;
}

// One bit per byte of 64 (bit k for byte k) that equals `byte`.
std::uint64_t matchBitsSse2(const char* at, char byte) {
    const __m128i wanted = _mm_set1_epi8(byte);
    std::uint64_t bits = 0;
    for (unsigned k = 0; k < 4; ++k) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * k));
        bits |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)))} << (16 * k);
    }
    return bits;
}

__attribute__((target("avx2"))) std::uint64_t matchBitsAvx2(const char* at, char byte) {
    const __m256i wanted = _mm256_set1_epi8(byte);
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
    const auto lowBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, wanted)));
    const auto highBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, wanted)));
    return std::uint64_t{highBits} << 32 | lowBits;
}

__attribute__((target("avx512f,avx512bw"))) std::uint64_t matchBitsAvx512(const char* at, char byte) {
    return _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(at), _mm512_set1_epi8(byte));
}

// Three bytes' masks of a full block, each read once.
ByteMasks blockMasksSse2(const char* at, const std::array<char, 3>& bytes) {
    ByteMasks masks{};
    for (unsigned k = 0; k < 4; ++k) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * k));
        for (std::size_t i = 0; i < 3; ++i) {
            const __m128i equal = _mm_cmpeq_epi8(block, _mm_set1_epi8(bytes[i]));
            masks[i] |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(equal))} << (16 * k);
        }
    }
    return masks;
}

__attribute__((target("avx2"))) ByteMasks blockMasksAvx2(const char* at, const std::array<char, 3>& bytes) {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
    ByteMasks masks{};
    for (std::size_t i = 0; i < 3; ++i) {
        const __m256i wanted = _mm256_set1_epi8(bytes[i]);
        const auto lowBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, wanted)));
        const auto highBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, wanted)));
        masks[i] = std::uint64_t{highBits} << 32 | lowBits;
    }
    return masks;
}

// Bytes from 0x81 to 0xFE, which may lead a double-byte character: x - 0x81 (wrapping) is at most 0x7D.
std::uint64_t leadRangeSse2(const char* at) {
    std::uint64_t bits = 0;
    for (unsigned k = 0; k < 4; ++k) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * k));
        const __m128i shifted = _mm_sub_epi8(block, _mm_set1_epi8(static_cast<char>(0x81)));
        const __m128i inRange = _mm_cmpeq_epi8(_mm_min_epu8(shifted, _mm_set1_epi8(0x7D)), shifted);
        bits |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(inRange))} << (16 * k);
    }
    return bits;
}

__attribute__((target("avx2"))) std::uint64_t leadRangeAvx2(const char* at) {
    std::uint64_t bits = 0;
    for (unsigned k = 0; k < 2; ++k) {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32 * k));
        const __m256i shifted = _mm256_sub_epi8(block, _mm256_set1_epi8(static_cast<char>(0x81)));
        const __m256i inRange = _mm256_cmpeq_epi8(_mm256_min_epu8(shifted, _mm256_set1_epi8(0x7D)), shifted);
        bits |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(inRange))} << (32 * k);
    }
    return bits;
}

__attribute__((target("avx512f,avx512bw"))) std::uint64_t leadRangeAvx512(const char* at) {
    const __m512i block = _mm512_loadu_si512(at);
    return _mm512_cmpge_epu8_mask(block, _mm512_set1_epi8(static_cast<char>(0x81))) &
           _mm512_cmple_epu8_mask(block, _mm512_set1_epi8(static_cast<char>(0xFE)));
}

__attribute__((target("avx512f,avx512bw"))) ByteMasks blockMasksAvx512(const char* at,
                                                                       const std::array<char, 3>& bytes) {
    const __m512i block = _mm512_loadu_si512(at);
    return {_mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8(bytes[0])),
            _mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8(bytes[1])),
            _mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8(bytes[2]))};
}

#endif

// The same from words; also for a last block shorter than 64 bytes. The exact test on a word
// works on bytes below 0x80; a word with any other byte, or a byte sought from 0x80 up, is
// compared byte by byte.
std::uint64_t matchBitsWords(const char* at, std::size_t length, char byte) {
    const bool asciiByte = static_cast<unsigned char>(byte) < 0x80;
    std::uint64_t bits = 0;
    std::size_t k = 0;
    for (; k + 8 <= length; k += 8) {
        const std::uint64_t word = wordAt(at + k);
        if (asciiByte && (word & kHighBits) == 0) {
            bits |= std::uint64_t{bitPerByte(equalBytes(word, static_cast<unsigned char>(byte)))} << k;
            continue;
        }
        for (std::size_t i = k; i < k + 8; ++i) bits |= std::uint64_t{at[i] == byte} << i;
    }
    for (; k < length; ++k) bits |= std::uint64_t{at[k] == byte} << k;
    return bits;
}

}  // namespace

bool scanPathAvailable(ScanPath path) {
#ifdef VARIMONDE_X86
    if (path == ScanPath::Avx512)
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vbmi2");
    if (path == ScanPath::Avx2) return __builtin_cpu_supports("avx2");
    return true;
#else
    return path == ScanPath::Words;
#endif
}

ScanPath bestScanPath() {
    static const ScanPath best = scanPathAvailable(ScanPath::Avx512) ? ScanPath::Avx512
                                 : scanPathAvailable(ScanPath::Avx2) ? ScanPath::Avx2
                                 : scanPathAvailable(ScanPath::Sse2) ? ScanPath::Sse2
                                                                     : ScanPath::Words;
    return best;
}

namespace {

void clean(ScanPath path, Cleaning& cleaning) {
#ifdef VARIMONDE_X86
    if (path == ScanPath::Avx512) cleanAvx512(cleaning);
    if (path == ScanPath::Avx2) cleanAvx2(cleaning);
    if (path == ScanPath::Sse2) cleanSse2(cleaning);
#else
    (void)path;
#endif
    cleaning.finish();
}

}  // namespace

bool removeBlanksAlong(ScanPath path, std::string& text, bool lineBreaksToo) {
    Cleaning cleaning{text.data(), text.data(), text.size(), lineBreaksToo};
    clean(path, cleaning);
    text.resize(cleaning.out);
    return cleaning.leadByteKept;
}

CleanedCopy copyWithoutBlanksAlong(ScanPath path, std::string_view text, char* out, bool lineBreaksToo) {
    Cleaning cleaning{text.data(), out, text.size(), lineBreaksToo};
    clean(path, cleaning);
    return {cleaning.out, cleaning.leadByteKept};
}

ByteCensus byteCensusAlong(ScanPath path, std::string_view text, char counted, char sought) {
    ByteCensus census;
    std::size_t pos = 0;
#ifdef VARIMONDE_X86
    if (path == ScanPath::Avx512) censusAvx512(text, pos, counted, sought, census);
    if (path == ScanPath::Avx2) censusAvx2(text, pos, counted, sought, census);
    if (path == ScanPath::Sse2) censusSse2(text, pos, counted, sought, census);
#else
    (void)path;
#endif
    for (; pos < text.size(); ++pos) {
        census.count += text[pos] == counted ? 1 : 0;
        census.found = census.found || text[pos] == sought;
    }
    return census;
}

ByteFinder::ByteFinder(std::string_view text, char byte, ScanPath path) : text_(text), byte_(byte), path_(path) {}

std::uint64_t ByteFinder::blockBits(std::size_t block) const {
    const char* at = text_.data() + block;
    const std::size_t length = std::min<std::size_t>(64, text_.size() - block);
#ifdef VARIMONDE_X86
    if (length == 64 && path_ == ScanPath::Avx512) return matchBitsAvx512(at, byte_);
    if (length == 64 && path_ == ScanPath::Avx2) return matchBitsAvx2(at, byte_);
    if (length == 64 && path_ == ScanPath::Sse2) return matchBitsSse2(at, byte_);
#endif
    return matchBitsWords(at, length, byte_);
}

std::uint64_t leadRangeAlong(ScanPath path, const char* at, std::size_t length) {
#ifdef VARIMONDE_X86
    if (length == 64 && path == ScanPath::Avx512) return leadRangeAvx512(at);
    if (length == 64 && path == ScanPath::Avx2) return leadRangeAvx2(at);
    if (length == 64 && path == ScanPath::Sse2) return leadRangeSse2(at);
#else
    (void)path;
#endif
    std::uint64_t bits = 0;
    for (std::size_t k = 0; k < length; ++k) bits |= std::uint64_t{isLeadByte(static_cast<unsigned char>(at[k]))} << k;
    return bits;
}

BlockCharacters blockCharacters(std::uint64_t leadRange, bool& firstTrails) {
    // A run of lead-range bytes starts a character (the byte before it is a one-byte character or
    // a trail) and alternates lead, trail, lead...; the byte after it trails when the run's last
    // byte leads. So the trails are the bytes of a run and the one after it whose position has the
    // other parity than the run's start. Adding a run's start bit to the mask turns the run into
    // one bit just past it, so XOR-ing back gives the run with the byte after it.
    constexpr std::uint64_t kEven = 0x5555555555555555;
    const std::uint64_t carried = firstTrails ? 1 : 0;
    const std::uint64_t range = leadRange & ~carried;  // a trail leads nothing, whatever its value
    const std::uint64_t starts = range & ~(range << 1);
    const std::uint64_t fromEven = (range + (starts & kEven)) ^ range;
    const std::uint64_t fromOdd = (range + (starts & ~kEven)) ^ range;
    const std::uint64_t trails = carried | (fromEven & ~kEven) | (fromOdd & kEven);
    firstTrails = ((range & ~trails) >> 63) != 0;
    return {trails, starts};
}

ByteMasks blockMasksAlong(ScanPath path, const char* at, std::size_t length, const std::array<char, 3>& bytes) {
#ifdef VARIMONDE_X86
    if (length == 64 && path == ScanPath::Avx512) return blockMasksAvx512(at, bytes);
    if (length == 64 && path == ScanPath::Avx2) return blockMasksAvx2(at, bytes);
    if (length == 64 && path == ScanPath::Sse2) return blockMasksSse2(at, bytes);
#else
    (void)path;
#endif
    return {matchBitsWords(at, length, bytes[0]), matchBitsWords(at, length, bytes[1]),
            matchBitsWords(at, length, bytes[2])};
}

std::size_t ByteFinder::find(std::size_t from) {
    // No occurrence lies between the last start and the last answer.
    if (known_ && from <= found_) return found_;
    known_ = true;
    if (from >= text_.size()) return found_ = std::string_view::npos;
    std::size_t block = from - from % 64;
    if (block != block_) {
        block_ = block;
        bits_ = blockBits(block);
    }
    std::uint64_t bits = bits_ & (~std::uint64_t{0} << (from - block));
    while (bits == 0) {
        block += 64;
        if (block >= text_.size()) return found_ = std::string_view::npos;
        block_ = block;
        bits_ = blockBits(block);
        bits = bits_;
    }
    return found_ = block + static_cast<std::size_t>(std::countr_zero(bits));
}

}  // namespace varimonde
