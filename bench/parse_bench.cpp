// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing throughput: a generated Cookie text of about 2 MB with 100k items, parsed as a
// side is parsed in the window, beside a plain memchr split of the same bytes in the same
// run. Prints MB/s of both and their ratio, each beside its goal; parseSide, the parse behind
// parseItems that the window and the command line run, is shown as well: parseItems hands its
// rows back as views into it. The table is printed twice: with the allocator as it comes, where
// each parse gets its memory as fresh pages, and as the programs set it at their start
// (core/process/heap_reuse.h), which keeps freed memory for the next parse. Then the same items with Chinese in every
// value, which a text searched by characters has to take as fast. Then a row separator of 100 KB over about
// 10 MB whose rows hold the separator but for its last byte: a search that compares the separator afresh at every
// position takes tens of seconds there, a linear one a few times the plain parse.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/items/parse_items.h"
#include "core/items/parsed_side.h"
#include "core/process/heap_reuse.h"
#include "core/text/gbk_literal.h"
#include "cpu_clock.h"

using namespace varimonde;

namespace {

std::string generateCookies(std::size_t items) {
    std::string text;
    text.reserve(items * 21);
    for (std::size_t i = 0; i < items; ++i) {
        text.append("_ga_k").append(std::to_string(i)).push_back('=');
        if (i % 10 == 0)
            text.append("GA1.2.%2F").append(std::to_string(i * 7919));
        else
            text.append("v").append(std::to_string(i * 2654435761u % 100000000));
        text.append("; ");
    }
    return text;
}

// The same items with Chinese in every value (GBK), so that every block of the text holds
// double-byte characters and a trail byte now and then equals a separator's value.
std::string generateChineseCookies(std::size_t items) {
    std::string text;
    text.reserve(items * 24);
    for (std::size_t i = 0; i < items; ++i) {
        text.append("_ga_k").append(std::to_string(i)).push_back('=');
        text.append(u8"值"_gbk).append(std::to_string(i * 2654435761u % 100000000)).append(u8"　中文"_gbk);
        text.append("; ");
    }
    return text;
}

// Rows of a 100 KB separator, each after a near miss: the separator with another last byte.
std::string generateNearMisses(const std::string& separator, std::size_t bytes) {
    std::string nearMiss = separator;
    nearMiss.back() = '+';
    std::string text;
    text.reserve(bytes + 2 * separator.size());
    for (std::size_t i = 0; text.size() < bytes; ++i)
        text.append("k").append(std::to_string(i)).append("=").append(nearMiss).append(separator);
    return text;
}

// The floor: cut at ";" and at the first "=", no copies.
std::size_t memchrSplit(const std::string& text) {
    std::size_t pairs = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* semi = static_cast<const char*>(std::memchr(p, ';', static_cast<std::size_t>(end - p)));
        const char* stop = semi ? semi : end;
        if (std::memchr(p, '=', static_cast<std::size_t>(stop - p))) ++pairs;
        p = stop + 1;
    }
    return pairs;
}

template <class Work>
double bestSeconds(int runs, Work work) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto start = CpuClock::now();
        work();
        const std::chrono::duration<double> took = CpuClock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

void printParseTable(const std::string& text) {
    const ProfileTexts cookies{"Cookies", ";", "="};
    const double megabytes = static_cast<double>(text.size()) / 1e6;
    std::size_t items = 0;
    std::size_t pairs = 0;
    const double parse =
        bestSeconds(5, [&] { items = parseItems(text, cookies, Side::One, {}, nullptr).items.size(); });
    const double parseDecode = bestSeconds(5, [&] {
        items = parseItems(text, cookies, Side::One, {.decode = true, .autoSort = true}, nullptr).items.size();
    });
    const double split = bestSeconds(20, [&] { pairs = memchrSplit(text); });
    const double side = bestSeconds(5, [&] { items = parseSide(text, cookies, Side::One, {}, nullptr).size(); });
    const double sideDecode = bestSeconds(
        5, [&] { items = parseSide(text, cookies, Side::One, {.decode = true, .autoSort = true}, nullptr).size(); });
    const double kept =
        bestSeconds(5, [&] { items = parseSideInKeptText(text, cookies, Side::One, {}, nullptr).size(); });
    std::printf("input: %.2f MB, %zu items (memchr split: %zu pairs)\n", megabytes, items, pairs);
    std::printf("parseItems:                 %8.1f MB/s  (%.1f ms)\n", megabytes / parse, parse * 1e3);
    std::printf("parseItems, decode + sort:  %8.1f MB/s  (%.1f ms)\n", megabytes / parseDecode, parseDecode * 1e3);
    std::printf("parseSide:                  %8.1f MB/s  (%.1f ms)\n", megabytes / side, side * 1e3);
    std::printf("parseSide, decode + sort:   %8.1f MB/s  (%.1f ms)\n", megabytes / sideDecode, sideDecode * 1e3);
    std::printf("parseSideInKeptText:        %8.1f MB/s  (%.1f ms)\n", megabytes / kept, kept * 1e3);
    std::printf("memchr split:               %8.1f MB/s  (%.2f ms)\n", megabytes / split, split * 1e3);
    std::printf("ratio parseItems / memchr:  %8.1fx slower  (goal: at most 5x)\n", parse / split);
    std::printf("ratio with decode + sort:   %8.1fx slower  (goal: at most 15x)\n", parseDecode / split);
    std::printf("ratio parseSide / memchr:   %8.1fx slower\n", side / split);
    std::printf("  with decode + sort:       %8.1fx slower\n", sideDecode / split);
}

}  // namespace

int main() {
    const std::string text = generateCookies(100000);
    std::printf("allocator as it comes\n");
    printParseTable(text);
    keepFreedHeapForReuse();
    std::printf("\nallocator as varimonde and varimonde-cli set it (freed memory kept for reuse)\n");
    printParseTable(text);
    std::size_t items = 0;

    const std::string chinese = generateChineseCookies(100000);
    const ProfileTexts cookies{"Cookies", ";", "="};
    const double chineseParse =
        bestSeconds(5, [&] { items = parseItems(chinese, cookies, Side::One, {}, nullptr).items.size(); });
    std::size_t pairs = 0;
    const double chineseSplit = bestSeconds(20, [&] { pairs = memchrSplit(chinese); });
    std::printf("Chinese in every value, %.2f MB, %zu items (memchr split: %zu pairs)\n",
                static_cast<double>(chinese.size()) / 1e6, items, pairs);
    std::printf("parseItems:                 %8.1f MB/s  (%.1f ms, %.1fx the memchr split)\n",
                static_cast<double>(chinese.size()) / 1e6 / chineseParse, chineseParse * 1e3,
                chineseParse / chineseSplit);

    const std::string separator = std::string(100 * 1024 - 1, '-') + ";";
    const std::string nearMisses = generateNearMisses(separator, 10'000'000);
    const ProfileTexts custom{"Custom", separator, "="};
    const double longSeparator =
        bestSeconds(3, [&] { items = parseItems(nearMisses, custom, Side::One, {}, nullptr).items.size(); });
    std::printf("100 KB separator, %.1f MB, %zu items: %8.1f MB/s  (%.1f ms)\n",
                static_cast<double>(nearMisses.size()) / 1e6, items,
                static_cast<double>(nearMisses.size()) / 1e6 / longSeparator, longSeparator * 1e3);
    return 0;
}
