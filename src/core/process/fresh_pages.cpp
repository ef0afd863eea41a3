// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/process/fresh_pages.h"

#include <cstdint>
#include <fstream>
#include <new>
#include <string>

#include "core/process/heap_reuse.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace varimonde {

namespace {

// `value` rounded up to a multiple of `page`, a power of two.
constexpr std::uintptr_t roundUp(std::uintptr_t value, std::uintptr_t page) {
    return (value + page - 1) & ~(page - 1);
}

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
    const std::uintptr_t first = roundUp(begin, pageSize);
    const std::uintptr_t last = (begin + bytes) & ~(pageSize - 1);
    return last > first ? PageRange{first, last} : PageRange{};
}

[[maybe_unused]] std::uintptr_t smallPageSize() {
    static const auto size = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;

// Which memory the system gives 2 MB pages to.
enum class LargePages { Never, OnRequest, Always };

[[maybe_unused]] LargePages largePagesGiven() {
    static const LargePages given = [] {
        std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
        std::string line;
        if (!std::getline(setting, line)) return LargePages::Never;
        if (line.find("[madvise]") != std::string::npos) return LargePages::OnRequest;
        if (line.find("[always]") != std::string::npos) return LargePages::Always;
        return LargePages::Never;
    }();
    return given;
}

// Whether they go only to memory that asks for them (the usual setting); where the system gives
// them to all memory, or to none, asking changes nothing.
[[maybe_unused]] bool largePagesOnRequest() {
    return largePagesGiven() == LargePages::OnRequest;
}

// A mapping of `bytes` rounded up to whole 2 MB pages, starting on a 2 MB boundary so that each of
// them can be one, with the first `bytes` resident. Null when the system refuses the mapping.
[[maybe_unused]] void* mapLargePageRoom(std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    const std::size_t rounded = roundUp(bytes, kLargePage);
    void* const mapped =
        ::mmap(nullptr, rounded + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto first = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = roundUp(first, kLargePage);
    // What the alignment leaves before the room and after it: together one 2 MB page.
    if (aligned > first) ::munmap(mapped, aligned - first);
    ::munmap(reinterpret_cast<void*>(aligned + rounded), first + kLargePage - aligned);
    void* const start = reinterpret_cast<void*>(aligned);
    // The request stays: the mapping lives only as long as its room, so the kernel's background
    // merging has nothing freed to fill.
    if (largePagesOnRequest()) ::madvise(start, rounded, MADV_HUGEPAGE);
    ::madvise(start, roundUp(bytes, smallPageSize()), MADV_POPULATE_WRITE);
    return start;
#else
    (void)bytes;
    return nullptr;
#endif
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

std::pair<void*, RoomRelease> takeResidentRoom(std::size_t bytes) {
    // A heap that keeps freed memory gives back pages the step before used, still resident; a
    // mapping of its own would have to be faulted in afresh.
    const bool ownMapping = bytes >= kOwnMappingBytes && !heapKeptForReuse() && largePagesGiven() != LargePages::Never;
    if (ownMapping) {
        if (void* const start = mapLargePageRoom(bytes)) return {start, RoomRelease{bytes, true}};
    }
    void* const start = ::operator new(bytes);
    populateForWriting(start, bytes);
    return {start, RoomRelease{bytes, false}};
}

void RoomRelease::operator()(void* start) const noexcept {
#if defined(__linux__)
    if (ownMapping) {
        ::munmap(start, roundUp(bytes, kLargePage));
        return;
    }
#endif
    ::operator delete(start);
}

}  // namespace varimonde
