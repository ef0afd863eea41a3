// SPDX-License-Identifier: GPL-3.0-or-later
// The insertion-order sort against keys inserted one by one into a plain vector, for every
// key type, with and without a key map, both directions.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "reference/plain_references.h"

using namespace varimonde;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const auto type = static_cast<SortKeyType>(input.ConsumeIntegralInRange(0, 6));
    const bool caseSensitive = input.ConsumeBool();
    const bool ascending = input.ConsumeBool();
    std::vector<std::string> keyMap;
    if (input.ConsumeBool())
        keyMap.push_back(input.ConsumeRandomLengthString(6) + ":" + input.ConsumeRandomLengthString(6));
    std::vector<std::string> keys;
    const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, 40);
    for (std::size_t i = 0; i < count && input.remaining_bytes() > 0; ++i)
        keys.push_back(input.ConsumeRandomLengthString(6));
    if (sortPlacement(keys, keyMap, type, caseSensitive, ascending) !=
        reference::plainInsertionPlacement(keys, keyMap, type, caseSensitive, ascending))
        std::abort();
    return 0;
}
