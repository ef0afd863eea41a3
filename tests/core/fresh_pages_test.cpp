// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/process/fresh_pages.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace varimonde {
namespace {

// A field, in kB, of the mapping that holds `address`, as /proc/self/smaps gives it ("Rss",
// "AnonHugePages"); -1 when there is no such mapping.
long smapsKbOfMapping(const void* address, const std::string& field) {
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

long residentKbOfMapping(const void* address) {
    return smapsKbOfMapping(address, "Rss");
}

// Whether the system gives 2 MB pages to memory that asks for them.
bool largePagesOnRequest() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    return std::getline(setting, line) && line.find("[never]") == std::string::npos;
}

// A private anonymous mapping of its own, unmapped at the end of the scope.
struct Mapping {
    explicit Mapping(std::size_t size)
        : bytes(size), start(::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) {}
    ~Mapping() {
        if (start != MAP_FAILED) ::munmap(start, bytes);
    }
    std::size_t bytes;
    void* start;
};

TEST(FreshPages, LargeRangeIsResidentAtOnce) {
    constexpr std::size_t kSize = 8 << 20;
    const Mapping mapping(kSize);
    ASSERT_NE(mapping.start, MAP_FAILED);
    ASSERT_EQ(residentKbOfMapping(mapping.start), 0);
    populateForWriting(mapping.start, kSize);
    EXPECT_EQ(residentKbOfMapping(mapping.start), static_cast<long>(kSize >> 10));
}

TEST(FreshPages, LargeRangeGetsLargePagesWhereTheSystemGivesThem) {
    if (!largePagesOnRequest()) GTEST_SKIP() << "this system gives no 2 MB pages";
    constexpr std::size_t kSize = 16 << 20;
    const Mapping mapping(kSize);
    ASSERT_NE(mapping.start, MAP_FAILED);
    populateForWriting(mapping.start, kSize);
    // A mapping that does not start on a 2 MB boundary holds at least seven whole large pages.
    EXPECT_GE(smapsKbOfMapping(mapping.start, "AnonHugePages"), 7 * 2048);
    EXPECT_EQ(residentKbOfMapping(mapping.start), static_cast<long>(kSize >> 10));
}

TEST(FreshPages, SmallRangeOrPagesCutByTheEndsAreLeftToFaultIn) {
    const Mapping mapping(4 << 20);
    ASSERT_NE(mapping.start, MAP_FAILED);
    char* const start = static_cast<char*>(mapping.start);
    populateForWriting(start, kPopulatedBlockBytes / 2);
    EXPECT_EQ(residentKbOfMapping(start), 0);
    // A range that starts and ends inside pages: the pages it only partly covers stay out.
    const long page = ::sysconf(_SC_PAGESIZE);
    populateForWriting(start + 100, kPopulatedBlockBytes + static_cast<std::size_t>(page));
    EXPECT_EQ(residentKbOfMapping(start), static_cast<long>(kPopulatedBlockBytes >> 10));
}

}  // namespace
}  // namespace varimonde
