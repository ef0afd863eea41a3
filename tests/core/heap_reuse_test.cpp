// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/process/heap_reuse.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace varimonde {
namespace {

// The process's resident memory in bytes, as the kernel counts it.
std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Freed blocks between blocks still in use stay resident until they are given back.
TEST(HeapReuse, FreedMemoryInsideTheHeapIsGivenBack) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator takes the place of the heap";
#endif
    keepFreedHeapForReuse();  // as the programs set the allocator: such blocks come from the heap
    constexpr std::size_t kBlock = 100 << 10;
    constexpr std::size_t kBlocks = 200;
    std::vector<std::unique_ptr<char[]>> freed;
    std::vector<std::unique_ptr<char[]>> kept;
    // Every other block stays, so that the freed ones neither join each other nor the heap's top.
    for (std::size_t k = 0; k < kBlocks; ++k) {
        freed.push_back(std::make_unique<char[]>(kBlock));
        std::memset(freed.back().get(), 1, kBlock);
        kept.push_back(std::make_unique<char[]>(kBlock));
    }
    freed.clear();
    const std::size_t before = residentBytes();
    releaseFreedHeapPages();
    const std::size_t after = residentBytes();
    EXPECT_GT(before, after + kBlock * kBlocks / 2) << before << " before, " << after << " after";
}

}  // namespace
}  // namespace varimonde
