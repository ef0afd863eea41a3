// SPDX-License-Identifier: GPL-3.0-or-later
// parseItems under every profile and under custom separators of one to three bytes, with the
// decode and sort switches, answering the separator question either way: its rows and counters
// are those of the plain parse, every item it keeps has a name, and the rows are numbered in order.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "core/items/parse_items.h"
#include "core/items/profile_table.h"
#include "core/plain_parse_reference.h"

using namespace varimonde;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    ProfileTexts profile = profileTextsOf(static_cast<AnalysisProfile>(input.ConsumeIntegralInRange(1, 4)));
    if (profile.rowSeparator.empty()) {
        profile.rowSeparator = input.ConsumeRandomLengthString(3);
        profile.valueSeparator = input.ConsumeRandomLengthString(3);
    }
    const ParseOptions options{.decode = input.ConsumeBool(), .autoSort = input.ConsumeBool()};
    const bool answer = input.ConsumeBool();
    const Side side = input.ConsumeBool() ? Side::One : Side::Two;
    const std::string text = input.ConsumeRemainingBytesAsString();
    const ParseResult result =
        parseItems(text, profile, side, options, [answer](const ParseQuestion&) { return answer; });
    if (reference::plainParseOf(result) != reference::plainParse(text, profile, options, answer)) std::abort();
    for (std::size_t i = 0; i < result.items.size(); ++i) {
        if (result.items[i].name.empty()) std::abort();
        if (result.items[i].ordinal() != std::to_string(i + 1)) std::abort();
    }
    return 0;
}
