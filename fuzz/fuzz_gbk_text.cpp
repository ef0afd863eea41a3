// The GBK text helpers: a match is found only at a character boundary and really is there;
// splitting and joining give the text back; comparison is a consistent order.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "core/text/gbk_text.h"

using namespace varimonde;

namespace {

bool atBoundary(std::string_view text, std::size_t position) {
    std::size_t at = 0;
    while (at < position) at += charLength(text, at);
    return at == position;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string needle = input.ConsumeRandomLengthString(4);
    const std::string other = input.ConsumeRandomLengthString(16);
    const std::string text = input.ConsumeRemainingBytesAsString();

    const std::size_t found = findText(text, needle);
    if (found != kNotFound && (!atBoundary(text, found) || text.compare(found, needle.size(), needle) != 0))
        std::abort();
    if (!needle.empty()) {
        std::string joined;
        const std::vector<std::string_view> pieces = splitText(text, needle);
        for (std::size_t i = 0; i < pieces.size(); ++i)
            joined += std::string(pieces[i]) + (i + 1 < pieces.size() ? needle : "");
        // A trailing separator gives no last piece, so the text may end with one more separator.
        if (joined != text && joined + needle != text) std::abort();
        if (replaceAll(text, needle, needle) != text) std::abort();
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
