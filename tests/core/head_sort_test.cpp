// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ordering/head_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace varimonde {
namespace {

// A text with its head as the sort reads it, big-endian and zero-padded. Plain data, as the
// program's records are: the sort then moves them through rooms taken as raw memory.
struct Record {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    const std::string* text = nullptr;
};

Record recordOf(const std::string& text) {
    Record record;
    unsigned char head[16] = {};
    std::memcpy(head, text.data(), std::min<std::size_t>(text.size(), sizeof head));
    for (std::size_t i = 0; i < sizeof head; ++i) {
        std::uint64_t& half = i < 8 ? record.high : record.low;
        half = half << 8 | head[i];
    }
    record.text = &text;
    return record;
}

std::string allByteValues() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}

// Texts that differ in a few bytes of their heads (passes from the last byte), in many (splits
// from the first), only past the head, or not at all; zero bytes that pad a short head as well;
// counts on both sides of the size below which a comparison sort does it all, and one whose rooms
// are large enough for mappings of their own.
TEST(HeadSort, OrdersAsTheTextsCompare) {
    struct Shape {
        const char* label;
        std::string prefix;
        std::string alphabet;
        std::size_t maxLength;
    };
    const Shape shapes[] = {
        {"numbered names", "_ga_k", "0123456789", 5},
        {"every byte differs", "", std::string("\0\x01\x7F\x80\xFFzZa", 8), 20},
        {"heads alike", std::string(16, 'x'), "ab", 6},
        {"few letters", "", std::string("a\0", 2), 3},
        {"every byte value in eight places", "", allByteValues(), 8},
    };
    std::mt19937 random(31);
    // A large array has its first split made in place; here every array is taken as large as well.
    for (const std::size_t inPlaceBytes : {std::size_t{1} << 30, std::size_t{0}})
        for (const Shape& shape : shapes) {
            for (const std::size_t count : {0u, 1u, 40u, 65u, 300u, 5000u, 40000u}) {
                std::vector<std::string> texts(count);
                std::vector<Record> records;
                for (std::string& text : texts) {
                    text = shape.prefix;
                    const std::size_t length = random() % (shape.maxLength + 1);
                    for (std::size_t i = 0; i < length; ++i) text += shape.alphabet[random() % shape.alphabet.size()];
                    records.push_back(recordOf(text));
                }
                std::vector<std::string> expected = texts;
                std::sort(expected.begin(), expected.end());
                sortByHeads(
                    records.data(), records.size(),
                    [](const Record& record) {
                        return std::pair{record.high, record.low};
                    },
                    [](const Record& a, const Record& b) {
                        if (a.high != b.high) return a.high < b.high;
                        if (a.low != b.low) return a.low < b.low;
                        return *a.text < *b.text;
                    },
                    inPlaceBytes);
                std::vector<std::string> sorted;
                for (const Record& record : records) sorted.push_back(*record.text);
                ASSERT_EQ(sorted, expected)
                    << shape.label << ", " << count << " texts" << (inPlaceBytes == 0 ? ", first split in place" : "");
            }
        }
}

}  // namespace
}  // namespace varimonde
