// SPDX-License-Identifier: GPL-3.0-or-later
// The GBK text helpers: a search finds what the plain walk from one character to the next finds,
// for short needles and for long ones cut from the text itself (which repeat and overlap);
// splitting and joining give the text back; comparison is a consistent order.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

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
    if (removeBlanks(text).size() > text.size()) std::abort();
    for (bool fold : {false, true}) {
        if (compareChars(text, text, fold) != 0) std::abort();
        if (compareChars(text, other, fold) != -compareChars(other, text, fold)) std::abort();
    }
    return 0;
}
