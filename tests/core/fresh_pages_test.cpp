// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/process/fresh_pages.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "core/process/heap_reuse.h"

namespace varimonde {
namespace {

// What /proc/self/smaps tells of the mappings inside [start, start + bytes): advice splits one
// mapping into several.
struct Residence {
    long residentKb = 0;
    long largePageKb = 0;
    bool asksForLargePages = false;  // some part still carries the request
};

Residence residenceOf(const void* start, std::size_t bytes) {
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t end = begin + bytes;
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    Residence residence;
    while (std::getline(smaps, line)) {
        std::uintptr_t first = 0;
        std::uintptr_t last = 0;
        char dash = 0;
        // A mapping's header line starts with its range in hex; field lines start with a name.
        if (std::sscanf(line.c_str(), "%lx%c%lx", &first, &dash, &last) == 3 && dash == '-') {
            inside = begin <= first && last <= end;
            continue;
        }
        if (!inside) continue;
        if (line.starts_with("Rss:")) residence.residentKb += std::stol(line.substr(4));
        if (line.starts_with("AnonHugePages:")) residence.largePageKb += std::stol(line.substr(14));
        if (line.starts_with("VmFlags:") && (line + " ").find(" hg ") != std::string::npos)
            residence.asksForLargePages = true;
    }
    return residence;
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
    ASSERT_EQ(residenceOf(mapping.start, kSize).residentKb, 0);
    populateForWriting(mapping.start, kSize);
    EXPECT_EQ(residenceOf(mapping.start, kSize).residentKb, static_cast<long>(kSize >> 10));
}

TEST(FreshPages, LargeRangeGetsLargePagesWhereTheSystemGivesThem) {
    if (!largePagesOnRequest()) GTEST_SKIP() << "this system gives no 2 MB pages";
    constexpr std::size_t kSize = 16 << 20;
    const Mapping mapping(kSize);
    ASSERT_NE(mapping.start, MAP_FAILED);
    populateForWriting(mapping.start, kSize);
    const Residence residence = residenceOf(mapping.start, kSize);
    // A mapping that does not start on a 2 MB boundary holds at least seven whole large pages.
    EXPECT_GE(residence.largePageKb, 7 * 2048);
    EXPECT_EQ(residence.residentKb, static_cast<long>(kSize >> 10));
    // Once the pages are in, nothing asks for more: the kernel would otherwise fill partly freed
    // 2 MB ranges back up in the background.
    EXPECT_FALSE(residence.asksForLargePages);
}

TEST(FreshPages, SmallRangeOrPagesCutByTheEndsAreLeftToFaultIn) {
    const Mapping mapping(4 << 20);
    ASSERT_NE(mapping.start, MAP_FAILED);
    char* const start = static_cast<char*>(mapping.start);
    populateForWriting(start, kPopulatedBlockBytes / 2);
    EXPECT_EQ(residenceOf(start, mapping.bytes).residentKb, 0);
    // A range that starts and ends inside pages: the pages it only partly covers stay out.
    const long page = ::sysconf(_SC_PAGESIZE);
    populateForWriting(start + 100, kPopulatedBlockBytes + static_cast<std::size_t>(page));
    EXPECT_EQ(residenceOf(start, mapping.bytes).residentKb, static_cast<long>(kPopulatedBlockBytes >> 10));
}

// A working room is resident from the start. Where freed heap memory is not kept for the next step,
// a large one gets a mapping of its own in 2 MB pages, which is gone with the room.
TEST(FreshPages, LargeRoomOfItsOwnIsResidentAndGoesWithTheRoom) {
    EXPECT_FALSE(residentRoomFor<char>(kOwnMappingBytes - 1).get_deleter().ownMapping);
    constexpr std::size_t kSize = (3 << 20) + 100;  // a part of its last 2 MB page unused
    constexpr std::size_t kLargePage = 2 << 20;
    ResidentRoom<char> room = residentRoomFor<char>(kSize);
    char* const start = room.get();
    const bool ownMapping = room.get_deleter().ownMapping;
    EXPECT_EQ(ownMapping, !heapKeptForReuse() && largePagesOnRequest());
    if (!ownMapping) GTEST_SKIP() << "the room comes from the heap here";
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(start) % kLargePage, 0u);
    const Residence residence = residenceOf(start, 2 * kLargePage);
    EXPECT_GE(residence.residentKb, static_cast<long>(kSize >> 10));
    EXPECT_GE(residence.largePageKb, 2048);
    std::memset(start, 1, kSize);
    room.reset();
    EXPECT_EQ(residenceOf(start, 2 * kLargePage).residentKb, 0);
}

}  // namespace
}  // namespace varimonde
