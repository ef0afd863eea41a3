// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/process/fresh_pages.h"

#include <atomic>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace varimonde {

namespace {

std::atomic<bool> hugePagesWanted{false};

#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
struct PageRange {
    std::uintptr_t first;
    std::uintptr_t last;

    bool empty() const { return last <= first; }
    void* start() const { return reinterpret_cast<void*>(first); }
    std::size_t bytes() const { return last - first; }
};

// The part of [start, start + bytes) made of whole blocks of `granule` bytes (a power of two).
PageRange wholeBlocksInside(void* start, std::size_t bytes, std::uintptr_t granule) {
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    return {(begin + granule - 1) & ~(granule - 1), (begin + bytes) & ~(granule - 1)};
}
#endif

}  // namespace

void useHugePagesForFreshBlocks() {
    hugePagesWanted = true;
}

void populateForWriting(void* start, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    if (bytes < kPopulatedBlockBytes) return;
    const PageRange pages = wholeBlocksInside(start, bytes, static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE)));
    if (pages.empty()) return;
    // Huge pages are asked for only while the range is made resident: advice left on the range
    // would make any later touch of it, after the heap gave its pages back, fault in 2 MB.
    // Where huge pages are off, or taken by the system for all memory, the advice changes nothing.
    const PageRange huge = wholeBlocksInside(start, bytes, kHugePageBytes);
    const bool advised = hugePagesWanted && !huge.empty() && ::madvise(huge.start(), huge.bytes(), MADV_HUGEPAGE) == 0;
    // A kernel without the advice refuses it; the pages then fault in as they are written.
    ::madvise(pages.start(), pages.bytes(), MADV_POPULATE_WRITE);
    if (advised) ::madvise(huge.start(), huge.bytes(), MADV_NOHUGEPAGE);
#else
    (void)start;
    (void)bytes;
#endif
}

}  // namespace varimonde
