// SPDX-License-Identifier: GPL-3.0-or-later
// The percent codec: decoding never fails, and decoding what was encoded gives the text back
// (less its NUL bytes, which a decoded %00 drops), byte-wise and through UTF-8 for ASCII.
// Decoding through UTF-8 keeps every character: one GBK character (a "?" where GBK lacks it)
// for each character the decoded bytes hold, invisible ones included.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>

#include "core/codec/percent_codec.h"
#include "core/text/code_page.h"
#include "reference/plain_references.h"

using namespace varimonde;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const bool keepUnreserved = input.ConsumeBool();
    const std::string text = input.ConsumeRemainingBytesAsString();
    const std::string decoded = percentDecode(text, true);
    const std::u16string characters = utf8ToUtf16(percentDecode(text, false));
    if (reference::gbkCharacterCount(decoded) != reference::utf16CharacterCount(characters)) std::abort();
    percentEncode(text, keepUnreserved, true);
    std::string withoutNul = text;
    withoutNul.erase(std::remove(withoutNul.begin(), withoutNul.end(), '\0'), withoutNul.end());
    if (percentDecode(percentEncode(text, keepUnreserved, false), false) != withoutNul) std::abort();
    const bool ascii = std::all_of(withoutNul.begin(), withoutNul.end(), [](char c) { return c > 0; });
    if (ascii && percentDecode(percentEncode(text, keepUnreserved, true), true) != withoutNul) std::abort();
    return 0;
}
