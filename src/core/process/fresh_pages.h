// SPDX-License-Identifier: GPL-3.0-or-later
// Making fresh memory resident in one step before it is written in full.
//
// A large block the program is about to fill (a file's bytes, the columns of a million rows)
// otherwise takes one page fault per 4 KB on its first write, and on virtual machines each fault
// costs well over a microsecond. Asking the kernel for the whole range at once does the same work
// without a fault per page, about a third cheaper. Only ranges that will be written in full are
// worth it: the pages are made resident whether or not they are used. Where the kernel cannot do it
// (before Linux 5.14, or on another system) the pages come one fault at a time as before.
#pragma once

#include <cstddef>

namespace varimonde {

// Blocks smaller than this are left to fault in page by page.
inline constexpr std::size_t kPopulatedBlockBytes = std::size_t{1} << 20;

// Makes the whole pages inside [start, start + bytes) resident and writable.
void populateForWriting(void* start, std::size_t bytes);

}  // namespace varimonde
