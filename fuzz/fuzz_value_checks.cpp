// SPDX-License-Identifier: GPL-3.0-or-later
// The value checks: the Base64 and percent-encoding tests agree with their regular
// expressions on short texts and never fail on long ones.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "core/report/value_checks.h"

using namespace varimonde;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::size_t repeat = input.ConsumeIntegralInRange<std::size_t>(1, 4000);
    const std::string piece = input.ConsumeRemainingBytesAsString();
    std::string text;
    for (std::size_t i = 0; i < repeat && text.size() < 200000; ++i) text += piece;
    const bool base64 = looksBase64(text);
    const bool percent = looksPercentEncoded(text);
    if (base64 != looksBase64ByScan(text) || percent != looksPercentEncodedByScan(text)) std::abort();
    if (piece.size() <= 64) {
        if (looksBase64ByRegex(piece) != looksBase64ByScan(piece)) std::abort();
        if (looksPercentEncodedByRegex(piece) != looksPercentEncodedByScan(piece)) std::abort();
    }
    return 0;
}
