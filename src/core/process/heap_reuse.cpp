// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/process/heap_reuse.h"

#include <atomic>
#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace varimonde {

namespace {

std::atomic<bool> kept{false};

}  // namespace

void keepFreedHeapForReuse() {
    kept = true;
#if defined(__GLIBC__)
    // The heap keeps this much at its top when it shrinks, and grows by as much beyond a request.
    mallopt(M_TOP_PAD, static_cast<int>(kReusedHeapBytes));
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kHeapBlockLimit));
    // One heap for every thread (see the header).
    mallopt(M_ARENA_MAX, 1);
#endif
}

bool heapKeptForReuse() {
    return kept;
}

void releaseFreedHeapPages() {
#if defined(__GLIBC__)
    malloc_trim(kReusedHeapBytes);
#endif
}

}  // namespace varimonde
