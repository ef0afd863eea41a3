// SPDX-License-Identifier: GPL-3.0-or-later
// Making fresh memory resident in one step before it is written in full.
//
// A large block the program is about to fill (a file's bytes, the columns of a million rows)
// otherwise takes one page fault per 4 KB on its first write, and on virtual machines each fault
// costs well over a microsecond. Asking the kernel for the whole range at once does the same work
// without a fault per page, about a third cheaper. Only ranges that will be written in full are
// worth it: the pages are made resident whether or not they are used. Where the kernel cannot do it
// (before Linux 5.14, or on another system) the pages come one fault at a time as before.
//
// A program may also ask for huge pages (where the system hands them out on request, transparent
// huge pages set to "madvise"): the whole 2 MB pages of each range are then mapped 2 MB at a time
// instead of 4 KB, which takes about a quarter off the kernel's share of filling them; zeroing
// the memory costs the same. The command line, which fills about 170 MB once at a million items
// a side, gains 7 to 8% of its time. The window does not ask: its first paste of a million items
// took up to 450 ms instead of 260-290, the kernel gathering free memory into 2 MB pieces for it.
#pragma once

#include <cstddef>

namespace varimonde {

// Blocks smaller than this are left to fault in page by page.
inline constexpr std::size_t kPopulatedBlockBytes = std::size_t{1} << 20;

// The size of a huge page on the machines this runs on (x86-64, and AArch64 with 4 KB pages).
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// From now on, populateForWriting asks for huge pages. Called once at a program's start.
void useHugePagesForFreshBlocks();

// Makes the whole pages inside [start, start + bytes) resident and writable.
void populateForWriting(void* start, std::size_t bytes);

}  // namespace varimonde
