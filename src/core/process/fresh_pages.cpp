// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/process/fresh_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace varimonde {

namespace {

// The whole pages inside a range, as addresses; empty when it holds none.
struct PageRange {
    std::uintptr_t first = 0;
    std::uintptr_t last = 0;

    bool empty() const { return last <= first; }
};

[[maybe_unused]] PageRange wholePagesOf(void* start, std::size_t bytes, std::uintptr_t pageSize) {
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t first = (begin + pageSize - 1) & ~(pageSize - 1);
    const std::uintptr_t last = (begin + bytes) & ~(pageSize - 1);
    return last > first ? PageRange{first, last} : PageRange{};
}

[[maybe_unused]] std::uintptr_t smallPageSize() {
    static const auto size = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

}  // namespace

void offerLargePages(void* start, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    // Advice on a range without a whole large page would only split the mapping for nothing.
    if (wholePagesOf(start, bytes, kLargePage).empty()) return;
    const PageRange pages = wholePagesOf(start, bytes, smallPageSize());
    // Refused where the system never gives large pages; the range then keeps small ones.
    ::madvise(reinterpret_cast<void*>(pages.first), pages.last - pages.first, MADV_HUGEPAGE);
#else
    (void)start;
    (void)bytes;
#endif
}

void populateForWriting(void* start, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    if (bytes < kPopulatedBlockBytes) return;
    const PageRange pages = wholePagesOf(start, bytes, smallPageSize());
    if (pages.empty()) return;
    offerLargePages(start, bytes);
    // A kernel without the advice refuses it; the pages then fault in as they are written.
    ::madvise(reinterpret_cast<void*>(pages.first), pages.last - pages.first, MADV_POPULATE_WRITE);
#else
    (void)start;
    (void)bytes;
#endif
}

}  // namespace varimonde
