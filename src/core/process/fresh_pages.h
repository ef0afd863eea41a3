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
// Such a block also gets 2 MB pages where it holds whole ones: the kernel then maps it with one
// entry per 2 MB instead of 512, which on a virtual machine makes a first write of 64 MB take a few
// milliseconds instead of nearly two hundred. Where the system gives large pages only on request
// (the usual setting), the request is made for the block's filling and withdrawn afterwards, and
// nothing else in the program gets them.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace varimonde {

// Blocks smaller than this are left to fault in page by page.
inline constexpr std::size_t kPopulatedBlockBytes = std::size_t{1} << 20;

// Asks for 2 MB pages for [start, start + bytes) where the range holds a whole one, before any of
// it is written: for a block filled a piece at a time, each piece of less than 2 MB populated on
// its own. The request stays for the life of the block, so only for blocks that are soon freed.
void offerLargePages(void* start, std::size_t bytes);

// Makes the whole pages inside [start, start + bytes) resident and writable, as 2 MB pages where it
// holds whole ones (a range that holds none leaves a request made for its block in force).
void populateForWriting(void* start, std::size_t bytes);

// Empties `rows` and gives it room for `count` entries, resident before they are written: a
// column of a million rows otherwise takes a page fault per 4 KB as it fills, or is first zeroed
// by a resize only to be overwritten.
template <class T>
void emptyWithResidentRoom(std::vector<T>& rows, std::size_t count) {
    rows.clear();
    rows.reserve(count);
    populateForWriting(rows.data(), count * sizeof(T));
}

// Room for `count` objects, left as it comes but resident: for an array written in full before it
// is read.
template <class T>
std::unique_ptr<T[]> residentRoomFor(std::size_t count) {
    std::unique_ptr<T[]> room = std::make_unique_for_overwrite<T[]>(count);
    populateForWriting(room.get(), count * sizeof(T));
    return room;
}

// `count` copies of `value` in room made resident first.
template <class T>
std::vector<T> residentFilled(std::size_t count, const T& value) {
    std::vector<T> rows;
    emptyWithResidentRoom(rows, count);
    rows.assign(count, value);
    return rows;
}

}  // namespace varimonde
