// SPDX-License-Identifier: GPL-3.0-or-later
// How the programs' heap treats freed memory.
//
// Every parse, sort and comparison of a large side allocates tens of megabytes that live only
// for that step. Handed back to the system when freed, each step's memory comes back as fresh
// pages, one page fault per 4 KB, which costs about as much as the parse itself. Keeping a
// bounded amount of freed memory at the heap's top lets the next step reuse it; the peak stays
// as it was, since only memory that was in use before is kept.
//
// Blocks up to kHeapBlockLimit (a column of a million rows, a sort's keys, a comparison's
// tables) come from the heap as well, where by default any block over 128 KB gets a mapping of
// its own, handed back when freed: at a million items per side that made every reparse fault in
// about a hundred megabytes afresh, a fifth of its time. Larger blocks (a text of tens of
// megabytes, its cleaned copy) still get their own mappings. Freed blocks inside the heap stay
// resident until they are reused, which can raise the peak by a few of them.
//
// All threads share the one heap. The work that runs beside the window (a parse, a comparison)
// does so while the window waits for it, so they hardly ever allocate at once; a heap of its own
// per worker thread would keep its freed memory besides the window's, tens of megabytes each.
#pragma once

#include <cstddef>

namespace varimonde {

// Freed memory kept at the heap's top for reuse, at most.
inline constexpr std::size_t kReusedHeapBytes = std::size_t{64} << 20;

// The largest block served from the heap; the allocator allows no more than 32 MiB here.
inline constexpr std::size_t kHeapBlockLimit = std::size_t{32} << 20;

// Called once at the start of a program, before large allocations.
void keepFreedHeapForReuse();

// Whether keepFreedHeapForReuse was called.
bool heapKeptForReuse();

// Gives the system back the pages of freed memory that lies inside the heap, below the part kept
// at its top. Called before a step that needs tens of megabytes for a short time (the parse of a
// large text): freed blocks left between the blocks in use are rarely large enough for its
// buffers, and would otherwise stay resident beside them and raise the peak by as much.
void releaseFreedHeapPages();

}  // namespace varimonde
