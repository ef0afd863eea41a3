// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/process/fresh_pages.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace varimonde {
namespace {

// A field of the kernel's account of the mapping that holds `address` (/proc/self/smaps), in kB
// or as the number it holds; -1 when the mapping or the field is not there.
long mappingField(const void* address, const std::string& field) {
    const auto where = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t first = 0;
        std::uintptr_t last = 0;
        char dash = 0;
        // A mapping's header line starts with its range in hex; field lines start with a name.
        if (std::sscanf(line.c_str(), "%lx%c%lx", &first, &dash, &last) == 3 && dash == '-') {
            inside = first <= where && where < last;
            continue;
        }
        if (inside && line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

// A private anonymous mapping, unmapped at the end of the scope, with a range in it that starts
// on a huge page's boundary (`aligned`).
struct Mapping {
    explicit Mapping(std::size_t size)
        : bytes(size + kHugePageBytes),
          start(::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) {}
    ~Mapping() {
        if (start != MAP_FAILED) ::munmap(start, bytes);
    }
    char* aligned() const {
        const auto address = reinterpret_cast<std::uintptr_t>(start);
        return reinterpret_cast<char*>((address + kHugePageBytes - 1) & ~(kHugePageBytes - 1));
    }
    std::size_t bytes;
    void* start;
};

// The range is resident at once, and leaves no huge-page advice behind: a page of it given back
// and touched again later must come back as 4 KB, not as 2 MB.
TEST(FreshPages, PopulatedRangeIsResidentWithoutLastingHugePageAdvice) {
    useHugePagesForFreshBlocks();  // as the command line asks
    constexpr std::size_t kSize = 16 << 20;
    const Mapping mapping(kSize);
    ASSERT_NE(mapping.start, MAP_FAILED);
    char* const start = mapping.aligned();
    ASSERT_EQ(mappingField(start, "Rss"), 0);
    populateForWriting(start, kSize);
    EXPECT_EQ(mappingField(start, "Rss"), static_cast<long>(kSize >> 10));
    EXPECT_EQ(mappingField(start + kSize / 2, "THPeligible"), 0);
}

TEST(FreshPages, SmallOrPartialRangesAreLeftToFaultIn) {
    constexpr std::size_t kSize = 4 << 20;
    const Mapping mapping(kSize);
    ASSERT_NE(mapping.start, MAP_FAILED);
    char* const start = mapping.aligned();
    populateForWriting(start, kPopulatedBlockBytes / 2);
    EXPECT_EQ(mappingField(start, "Rss"), 0);
    // Of a range that starts and ends inside pages, only the whole pages become resident.
    populateForWriting(start + 100, kPopulatedBlockBytes + 4096);
    EXPECT_EQ(mappingField(start, "Rss"), static_cast<long>(kPopulatedBlockBytes >> 10));
}

}  // namespace
}  // namespace varimonde
