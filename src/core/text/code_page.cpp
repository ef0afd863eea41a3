#include "core/text/code_page.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <algorithm>
#include <memory>

namespace varimonde {

namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// One converter per thread and code page: ICU converters carry state and are not shared.
UConverter* converterFor(const char* name) {
    thread_local Converter gbk;
    thread_local Converter utf8;
    Converter& slot = name[0] == 'w' ? gbk : utf8;
    if (!slot) {
        UErrorCode status = U_ZERO_ERROR;
        slot.reset(ucnv_open(name, &status));
        if (U_FAILURE(status)) slot.reset();
        if (!slot) return nullptr;
        status = U_ZERO_ERROR;
        ucnv_setSubstChars(slot.get(), "?", 1, &status);
    }
    ucnv_reset(slot.get());
    return slot.get();
}

UConverter* gbkConverter() {
    return converterFor("windows-936");
}
UConverter* utf8Converter() {
    return converterFor("UTF-8");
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

std::u16string gbkToUtf16(std::string_view gbk) {
    return toUtf16(gbkConverter(), gbk);
}

// A UTF-16 unit becomes at most two GBK bytes; a surrogate pair (two units) becomes one "?".
std::string utf16ToGbk(std::u16string_view utf16) {
    return fromUtf16(gbkConverter(), utf16, 2);
}

std::u16string utf8ToUtf16(std::string_view utf8) {
    return toUtf16(utf8Converter(), utf8);
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    return fromUtf16(utf8Converter(), utf16, 3);
}

bool isAscii(std::string_view bytes) {
    // Whole blocks are or-ed together without a branch per byte, which the compiler vectorises.
    constexpr std::size_t kBlock = 256;
    std::size_t pos = 0;
    for (; pos + kBlock <= bytes.size(); pos += kBlock) {
        unsigned char seen = 0;
        for (std::size_t i = 0; i < kBlock; ++i) seen |= static_cast<unsigned char>(bytes[pos + i]);
        if (seen >= 0x80) return false;
    }
    unsigned char seen = 0;
    for (; pos < bytes.size(); ++pos) seen |= static_cast<unsigned char>(bytes[pos]);
    return seen < 0x80;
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

bool isValidUtf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t length = utf8SequenceLength(bytes, pos);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

}  // namespace varimonde
