// SPDX-License-Identifier: GPL-3.0-or-later
// The INI reader and writer on any text: a key written reads back, and another key keeps
// what it read before.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "settings/ini_document.h"

using namespace varimonde;

namespace {

std::string wordFrom(FuzzedDataProvider& input) {
    // Keys and values of 1 to 4 characters from eight letters often coincide, so key and otherKey
    // are frequently equal or nearly so.
    static const std::string letters = "abcKEY_1";
    std::string word;
    const std::size_t length = input.ConsumeIntegralInRange<std::size_t>(1, 4);
    for (std::size_t i = 0; i < length; ++i)
        word += letters[input.ConsumeIntegralInRange<std::size_t>(0, letters.size() - 1)];
    return word;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    // Runs the same check under both encodings.
    const IniEncoding encoding = input.ConsumeBool() ? IniEncoding::Utf8 : IniEncoding::Gbk;
    const std::string key = wordFrom(input);
    const std::string otherKey = wordFrom(input);
    const std::string value = wordFrom(input);
    // The new line written into the body uses either break, whatever breaks the body already has.
    const std::string_view lineBreak = input.ConsumeBool() ? "\r\n" : "\n";
    const std::string body = input.ConsumeRemainingBytesAsString();

    const IniDocument before(body, encoding);
    // Read before the write so it can be compared afterwards; an absent value stays comparable as
    // an empty optional.
    const std::optional<std::string_view> otherBefore = before.findValue("Config", otherKey);
    const std::string written = before.withValue("Config", key, value, lineBreak);
    const IniDocument after(written, encoding);
    const std::optional<std::string_view> readBack = after.findValue("Config", key);
    if (!readBack || *readBack != value) std::abort();
    // Skipped when the keys are equal, because then the write itself replaces otherKey's value.
    if (otherKey != key && after.findValue("Config", otherKey) != otherBefore) std::abort();
    return 0;
}
