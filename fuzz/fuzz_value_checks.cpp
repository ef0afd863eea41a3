// SPDX-License-Identifier: GPL-3.0-or-later
// The value checks: the Base64 and percent-encoding scans agree with their regular
// expressions on short texts, and a long text built from repeats is decided without fail.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "core/report/value_checks.h"
#include "reference/regex_checks.h"

using namespace varimonde;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::size_t repeat = input.ConsumeIntegralInRange<std::size_t>(1, 4000);
    const std::string piece = input.ConsumeRemainingBytesAsString();
    std::string text;
    for (std::size_t i = 0; i < repeat && text.size() < 200000; ++i) text += piece;
    // Long texts are decided without fail; short ones as the expressions decide them.
    (void)looksBase64(text);
    (void)looksPercentEncoded(text);
    if (piece.size() <= 64) {
        if (reference::regexLooksBase64(piece) != looksBase64(piece)) std::abort();
        if (reference::regexLooksPercentEncoded(piece) != looksPercentEncoded(piece)) std::abort();
    }
    return 0;
}
