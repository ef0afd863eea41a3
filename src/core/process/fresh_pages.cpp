// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/process/fresh_pages.h"

#include <cstdint>
#include <fstream>
#include <string>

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
    void* start() const { return reinterpret_cast<void*>(first); }
    std::size_t bytes() const { return last - first; }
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

constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;

// Whether the system gives 2 MB pages only to memory that asks for them (the usual setting); where
// it gives them to all memory, or to none, asking changes nothing.
[[maybe_unused]] bool largePagesOnRequest() {
    static const bool onRequest = [] {
        std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
        std::string line;
        return std::getline(setting, line) && line.find("[madvise]") != std::string::npos;
    }();
    return onRequest;
}

}  // namespace

void offerLargePages(void* start, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const PageRange large = wholePagesOf(start, bytes, kLargePage);
    if (large.empty() || !largePagesOnRequest()) return;
    ::madvise(large.start(), large.bytes(), MADV_HUGEPAGE);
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
    const PageRange large = wholePagesOf(start, bytes, kLargePage);
    const bool asked =
        !large.empty() && largePagesOnRequest() && ::madvise(large.start(), large.bytes(), MADV_HUGEPAGE) == 0;
    // A kernel without the advice refuses it; the pages then fault in as they are written.
    ::madvise(pages.start(), pages.bytes(), MADV_POPULATE_WRITE);
    // The request is withdrawn once the pages are in, or the kernel's background merging would
    // later fill every 2 MB of the range that still has a page in use, freed parts of the heap
    // included, back to 2 MB. The large pages already given stay.
    if (asked) ::madvise(large.start(), large.bytes(), MADV_NOHUGEPAGE);
#else
    (void)start;
    (void)bytes;
#endif
}

}  // namespace varimonde
