// SPDX-License-Identifier: GPL-3.0-or-later
// The difference inside two values: a token with one changed run, and the worst case of two
// wholly different texts at the bound above which only the ends are marked.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "core/diff/value_difference.h"

namespace {

std::string randomText(std::size_t length, unsigned seed, char from, int letters) {
    std::mt19937 random(seed);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>(from + random() % letters));
    return text;
}

void oneChangedRun(benchmark::State& state) {
    const std::size_t length = static_cast<std::size_t>(state.range(0));
    const std::string text1 = randomText(length, 1, 'a', 26);
    std::string text2 = text1;
    text2.replace(length / 2, 8, "XXXXXXXX");
    for (auto _ : state) benchmark::DoNotOptimize(varimonde::markValueDifference(text1, text2));
}
BENCHMARK(oneChangedRun)->Arg(400)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// Two random texts over different alphabets share nothing: the most work below the bound.
void whollyDifferent(benchmark::State& state) {
    const std::size_t length = static_cast<std::size_t>(state.range(0));
    const std::string text1 = randomText(length, 1, 'a', 26);
    const std::string text2 = randomText(length, 2, 'A', 26);
    for (auto _ : state) benchmark::DoNotOptimize(varimonde::markValueDifference(text1, text2));
}
BENCHMARK(whollyDifferent)->Arg(400)->Arg(varimonde::kMaxDiffedCharacters)->Unit(benchmark::kMillisecond);

// Random texts over the same few letters: many ways to align, much in common.
void similarAlphabet(benchmark::State& state) {
    const std::size_t length = static_cast<std::size_t>(state.range(0));
    const std::string text1 = randomText(length, 1, 'a', 4);
    const std::string text2 = randomText(length, 2, 'a', 4);
    for (auto _ : state) benchmark::DoNotOptimize(varimonde::markValueDifference(text1, text2));
}
BENCHMARK(similarAlphabet)->Arg(varimonde::kMaxDiffedCharacters)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
