// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/code_page.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace varimonde {

namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// ICU's own substitution leaves out the default-ignorable code points a code page lacks
// (U+FEFF, U+200B, U+00AD, U+200D, U+FE0F, ...) instead of substituting them, so an invisible
// character would vanish and two different texts would come out equal. Here every character
// GBK lacks, a lone surrogate included, becomes one "?".
void substituteEveryCharacter(const void*, UConverterFromUnicodeArgs* args, const UChar*, int32_t, UChar32,
                              UConverterCallbackReason reason, UErrorCode* status) {
    // Reset, close and clone call in too, with nothing to convert.
    if (reason != UCNV_UNASSIGNED && reason != UCNV_ILLEGAL && reason != UCNV_IRREGULAR) return;
    *status = U_ZERO_ERROR;
    ucnv_cbFromUWriteBytes(args, "?", 1, 0, status);
}

// "?" stands for a character the code page lacks. Setting it also switches off ICU's single-byte
// substitute, so an invalid byte always reads as U+FFFD, never as U+001A.
Converter openConverter(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    if (U_FAILURE(status)) return nullptr;
    ucnv_setSubstChars(converter.get(), "?", 1, &status);
    return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

// GBK holds exactly the characters that come back from it unchanged: ICU's fallback mappings
// (U+00A2 to the full-width cent sign, U+3197 to a plain 中, ...) would turn a character GBK
// lacks into a different one, so they stay off.
Converter openGbk() {
    Converter converter = openConverter("windows-936");
    if (!converter) return nullptr;
    ucnv_setFallback(converter.get(), false);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter.get(), substituteEveryCharacter, nullptr, nullptr, nullptr, &status);
    return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

// One converter per thread and code page: ICU converters carry state and are not shared.
UConverter* gbkConverter() {
    thread_local const Converter converter = openGbk();
    if (converter) ucnv_reset(converter.get());
    return converter.get();
}

UConverter* utf8Converter() {
    thread_local const Converter converter = openConverter("UTF-8");
    if (converter) ucnv_reset(converter.get());
    return converter.get();
}

// ICU converts at most 2^30 units per call, so longer texts go through in pieces, the
// converter keeping any character cut at a piece's end for the next one. The output is sized
// for the worst case; should a converter still ask for more room, it gets it.
constexpr std::size_t kPiece = std::size_t{1} << 28;

template <class In, class Out, class Convert>
std::basic_string<Out> convertInPieces(Convert convert, std::basic_string_view<In> text, std::size_t maxOutPerIn) {
    std::basic_string<Out> out;
    if (text.empty()) return out;
    out.resize(text.size() * maxOutPerIn + 1);
    const In* source = text.data();
    const In* const sourceEnd = source + text.size();
    std::size_t written = 0;
    for (;;) {
        const In* const sourceLimit =
            source + std::min<std::size_t>(kPiece, static_cast<std::size_t>(sourceEnd - source));
        const bool last = sourceLimit == sourceEnd;
        Out* target = out.data() + written;
        Out* const targetLimit = target + std::min(kPiece, out.size() - written);
        UErrorCode status = U_ZERO_ERROR;
        convert(&target, targetLimit, &source, sourceLimit, last, &status);
        written = static_cast<std::size_t>(target - out.data());
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            if (written == out.size()) out.resize(out.size() * 2);
            continue;
        }
        if (U_FAILURE(status) || (last && source == sourceEnd)) break;
    }
    out.resize(written);
    return out;
}

std::u16string toUtf16(UConverter* converter, std::string_view bytes) {
    if (converter == nullptr) return {};
    const auto convert = [converter](UChar** target, const UChar* targetLimit, const char** source,
                                     const char* sourceLimit, bool last, UErrorCode* status) {
        ucnv_toUnicode(converter, target, targetLimit, source, sourceLimit, nullptr, last, status);
    };
    // A byte gives at most one UTF-16 unit.
    return convertInPieces<char, char16_t>(convert, bytes, 1);
}

std::string fromUtf16(UConverter* converter, std::u16string_view text, std::size_t maxBytesPerUnit) {
    if (converter == nullptr) return {};
    const auto convert = [converter](char** target, const char* targetLimit, const UChar** source,
                                     const UChar* sourceLimit, bool last, UErrorCode* status) {
        ucnv_fromUnicode(converter, target, targetLimit, source, sourceLimit, nullptr, last, status);
    };
    return convertInPieces<char16_t, char>(convert, text, maxBytesPerUnit);
}

// From one byte code page to another without a whole UTF-16 copy in between: ICU passes the
// characters through a small pivot buffer, which keeps what a full target could not take until
// the next call. Invalid input and missing characters are replaced exactly as through UTF-16.
std::string convertBytes(UConverter* from, UConverter* to, std::string_view text, std::size_t maxOutPerIn) {
    if (from == nullptr || to == nullptr) return {};
    constexpr std::size_t kPivotUnits = 1024;
    UChar pivot[kPivotUnits];
    UChar* pivotSource = pivot;
    UChar* pivotTarget = pivot;
    const auto convert = [&](char** target, const char* targetLimit, const char** source, const char* sourceLimit,
                             bool last, UErrorCode* status) {
        // Both converters were reset when they were taken, and the pivot must survive between calls.
        ucnv_convertEx(to, from, target, targetLimit, source, sourceLimit, pivot, &pivotSource, &pivotTarget,
                       pivot + kPivotUnits, false, last, status);
    };
    return convertInPieces<char, char>(convert, text, maxOutPerIn);
}

}  // namespace

// Blocks are or-ed together without a branch per unit.
bool isAsciiUnits(std::u16string_view units) {
    constexpr std::size_t kBlock = 256;
    std::size_t pos = 0;
    for (; pos + kBlock <= units.size(); pos += kBlock) {
        char16_t seen = 0;
        for (std::size_t i = 0; i < kBlock; ++i) seen |= units[pos + i];
        if (seen >= 0x80) return false;
    }
    char16_t seen = 0;
    for (; pos < units.size(); ++pos) seen |= units[pos];
    return seen < 0x80;
}

// ASCII is the same in GBK: a text of ASCII alone, as most long pasted texts are, is widened
// and narrowed directly, many times faster than through the converter.
std::u16string gbkToUtf16(std::string_view gbk) {
    if (!isAscii(gbk)) return toUtf16(gbkConverter(), gbk);
    return std::u16string(gbk.begin(), gbk.end());
}

// A UTF-16 unit becomes at most two GBK bytes; a surrogate pair (two units) becomes one "?".
std::string utf16ToGbk(std::u16string_view utf16) {
    if (!isAsciiUnits(utf16)) return fromUtf16(gbkConverter(), utf16, 2);
    std::string gbk(utf16.size(), '\0');
    std::transform(utf16.begin(), utf16.end(), gbk.begin(), [](char16_t unit) { return static_cast<char>(unit); });
    return gbk;
}

std::u16string utf8ToUtf16(std::string_view utf8) {
    return toUtf16(utf8Converter(), utf8);
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    return fromUtf16(utf8Converter(), utf16, 3);
}

namespace {

std::uint64_t wordAt(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

}  // namespace

bool isAscii(std::string_view bytes) {
    // Whole blocks are or-ed together without a branch per byte, which the compiler vectorises.
    constexpr std::size_t kBlock = 256;
    std::size_t pos = 0;
    for (; pos + kBlock <= bytes.size(); pos += kBlock) {
        unsigned char seen = 0;
        for (std::size_t i = 0; i < kBlock; ++i) seen |= static_cast<unsigned char>(bytes[pos + i]);
        if (seen >= 0x80) return false;
    }
    // The rest, most often a whole short field, eight bytes at a time; the last eight bytes are
    // read once more where fewer are left.
    std::uint64_t seenWords = 0;
    for (; pos + 8 <= bytes.size(); pos += 8) seenWords |= wordAt(bytes.data() + pos);
    if (pos < bytes.size() && bytes.size() >= 8) seenWords |= wordAt(bytes.data() + bytes.size() - 8);
    unsigned char seen = 0;
    if (bytes.size() < 8)
        for (; pos < bytes.size(); ++pos) seen |= static_cast<unsigned char>(bytes[pos]);
    return (seenWords & 0x8080808080808080) == 0 && seen < 0x80;
}

// A UTF-8 sequence becomes at most as many GBK bytes (an invalid byte or a character GBK lacks
// becomes one "?"); a GBK byte becomes at most three UTF-8 bytes (U+FFFD for an invalid one).
std::string gbkFromUtf8(std::string_view utf8) {
    if (isAscii(utf8)) return std::string(utf8);
    return convertBytes(utf8Converter(), gbkConverter(), utf8, 1);
}

std::string utf8FromGbk(std::string_view gbk) {
    if (isAscii(gbk)) return std::string(gbk);
    return convertBytes(gbkConverter(), utf8Converter(), gbk, 3);
}

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at `pos`, or 0 when the bytes there are not one.
std::size_t utf8SequenceLength(std::string_view bytes, std::size_t pos) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[pos + i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;   // bounds of the second byte, which rule out overlong forms,
    unsigned char high = 0xBF;  // surrogates and code points above U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (bytes.size() - pos < length) return 0;
    if (at(1) < low || at(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!isContinuation(at(i))) return 0;
    return length;
}

}  // namespace

std::size_t firstInvalidUtf8Byte(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        // Eight ASCII bytes at a time: most of a Cookie or query text is ASCII.
        if (pos + 8 <= bytes.size() && isAscii(bytes.substr(pos, 8))) {
            pos += 8;
            continue;
        }
        const std::size_t length = utf8SequenceLength(bytes, pos);
        if (length == 0) return pos;
        pos += length;
    }
    return std::string_view::npos;
}

bool isValidUtf8(std::string_view bytes) {
    return firstInvalidUtf8Byte(bytes) == std::string_view::npos;
}

std::string_view withoutUtf8ByteOrderMark(std::string_view utf8) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return utf8.starts_with(kMark) ? utf8.substr(kMark.size()) : utf8;
}

std::optional<char32_t> firstCharacterGbkLacks(std::string_view utf8) {
    const std::u16string text = utf8ToUtf16(utf8);
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        UChar32 codePoint = 0;
        U16_NEXT(text.data(), pos, text.size(), codePoint);
        const std::u16string_view character = std::u16string_view(text).substr(start, pos - start);
        // A character GBK holds comes back from it as it was; one it lacks comes back as "?".
        if (gbkToUtf16(utf16ToGbk(character)) != character) return static_cast<char32_t>(codePoint);
    }
    return std::nullopt;
}

}  // namespace varimonde
