// SPDX-License-Identifier: GPL-3.0-or-later
// compareSides in all four matching modes against the plain first-match scan from the top.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "reference/plain_references.h"

using namespace varimonde;

namespace {

// Short names from a small alphabet, so that names meet, contain and fold into each other.
std::vector<std::string> namesFrom(FuzzedDataProvider& input, std::size_t count) {
    // The alphabet mixes both cases of two letters, an underscore and some high bytes, so names
    // can match exactly, differ only in case, or contain one another.
    static const std::string alphabet = "aAbB_\xB0\xA1\xD6\xD0";
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name;
        // Length 0 to 4, so empty names occur; once the input runs out the provider returns the
        // range minimum, and the remaining names come out empty.
        const std::size_t length = input.ConsumeIntegralInRange<std::size_t>(0, 4);
        for (std::size_t k = 0; k < length; ++k)
            name += alphabet[input.ConsumeIntegralInRange<std::size_t>(0, alphabet.size() - 1)];
        names.push_back(name);
    }
    return names;
}

// Expects values to have at least as many entries as names; the caller builds both from the same
// count.
SideRows rowsOf(const std::vector<std::string>& names, const std::vector<std::string>& values) {
    SideRows rows;
    for (std::size_t i = 0; i < names.size(); ++i) {
        rows.names.push_back(names[i]);
        rows.values.push_back(values[i]);
    }
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    // Each side holds 0 to 24 rows, so one or both sides can be empty.
    const std::size_t count1 = input.ConsumeIntegralInRange<std::size_t>(0, 24);
    const std::size_t count2 = input.ConsumeIntegralInRange<std::size_t>(0, 24);
    const std::vector<std::string> names1 = namesFrom(input, count1);
    const std::vector<std::string> values1 = namesFrom(input, count1);
    const std::vector<std::string> names2 = namesFrom(input, count2);
    const std::vector<std::string> values2 = namesFrom(input, count2);
    const SideRows side1 = rowsOf(names1, values1);
    const SideRows side2 = rowsOf(names2, values2);
    // The four combinations of case sensitivity and exact matching each run against the same two
    // sides, with the third option always true.
    for (bool caseSensitive : {true, false}) {
        for (bool exactMatch : {true, false}) {
            const MatchOptions options{caseSensitive, exactMatch, true};
            // Any difference between compareSides and the plain scan aborts, which the fuzzer
            // reports as a crash.
            if (reference::outcomeOf(compareSides(side1, side2, options)) !=
                reference::plainComparison(side1, side2, options))
                std::abort();
        }
    }
    return 0;
}
