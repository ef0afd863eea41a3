// SPDX-License-Identifier: GPL-3.0-or-later
// The GBK text helpers: a search finds what the plain walk from one character to the next finds,
// for short needles and for long ones cut from the text itself (which repeat and overlap), and
// so does a search by bytes in a text without lead bytes; splitting and joining give the text
// back; blanks are removed as the plain walk removes them along every scan path the processor
// offers, in place and into room of the text's size; comparison is a consistent order.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/text/byte_scan.h"
#include "core/text/gbk_text.h"
#include "reference/plain_references.h"

using namespace varimonde;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string needle = input.ConsumeRandomLengthString(4);
    const std::string other = input.ConsumeRandomLengthString(16);
    const std::size_t cutAt = input.ConsumeIntegral<std::uint16_t>();
    const std::size_t cutLength = input.ConsumeIntegralInRange<std::size_t>(2, 160);
    const std::size_t from = input.ConsumeIntegral<std::uint16_t>();
    const std::string text = input.ConsumeRemainingBytesAsString();

    const std::string cut = text.empty() ? needle : text.substr(cutAt % text.size(), cutLength);
    for (const std::string& wanted : {needle, cut}) {
        for (std::size_t start : {std::size_t{0}, from})
            if (findText(text, wanted, start) != reference::plainFindText(text, wanted, start)) std::abort();
        if (wanted.empty()) continue;
        std::string joined;
        const std::vector<std::string_view> pieces = splitText(text, wanted);
        for (std::size_t i = 0; i < pieces.size(); ++i)
            joined += std::string(pieces[i]) + (i + 1 < pieces.size() ? wanted : "");
        // A trailing separator gives no last piece, so the text may end with one more separator.
        if (joined != text && joined + wanted != text) std::abort();
        if (replaceAll(text, wanted, wanted) != text) std::abort();
    }
    if (countText(text, needle) > text.size()) std::abort();
    if (asciiLower(text).size() != text.size()) std::abort();
    for (bool lineBreaksToo : {false, true}) {
        const std::string expected = reference::plainRemoveBlanks(text, lineBreaksToo);
        for (ScanPath path : {ScanPath::Words, ScanPath::Sse2, ScanPath::Avx2, ScanPath::Avx512}) {
            if (!scanPathAvailable(path)) continue;
            std::string cleaned = text;
            const bool leadByteLeft = removeBlanksAlong(path, cleaned, lineBreaksToo);
            if (cleaned != expected) std::abort();
            const auto room = std::make_unique<char[]>(text.size());
            const CleanedCopy copy = copyWithoutBlanksAlong(path, text, room.get(), lineBreaksToo);
            if (std::string_view(room.get(), copy.size) != expected || copy.leadByteKept != leadByteLeft) std::abort();
            const auto isLead = [](char c) { return isLeadByte(static_cast<unsigned char>(c)); };
            if (leadByteLeft != std::any_of(cleaned.begin(), cleaned.end(), isLead)) std::abort();
            if (leadByteLeft) continue;
            for (std::size_t start : {std::size_t{0}, from})
                if (findText(cleaned, needle, start, TextKind::Bytes) !=
                    reference::plainFindText(cleaned, needle, start))
                    std::abort();
        }
    }
    for (bool fold : {false, true}) {
        if (compareChars(text, text, fold) != 0) std::abort();
        if (compareChars(text, other, fold) != -compareChars(other, text, fold)) std::abort();
    }
    return 0;
}
