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
//
// A working array that lives for one step (a sort's room to move its records into, a comparison's
// partitions) is taken as a room. Where freed heap memory is kept for the next step, the room
// comes from the heap, whose pages are then already resident. Where it is not (the heap as the C
// library sets it up hands its freed top back to the system), a room of 256 KB or more gets a
// mapping of its own, whole 2 MB pages where the system gives them: a 2 MB page costs one fault
// instead of 512.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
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

// Rooms from this size on may get a mapping of their own: one 2 MB page, cleared by the kernel,
// costs less than the 64 faults of 4 KB pages it replaces.
inline constexpr std::size_t kOwnMappingBytes = std::size_t{256} << 10;

// Gives a room back to where it came from.
struct RoomRelease {
    std::size_t bytes = 0;
    bool ownMapping = false;

    void operator()(void* start) const noexcept;
};

template <class T>
using ResidentRoom = std::unique_ptr<T[], RoomRelease>;

// `bytes` of resident memory and how to give them back; throws std::bad_alloc when the system has
// none to give.
std::pair<void*, RoomRelease> takeResidentRoom(std::size_t bytes);

// Room for `count` objects, left as it comes but resident: for an array written in full before it
// is read. Only for objects that may be copied in as bytes and need no destruction: no constructor
// runs, as in an array of them fresh from the allocator.
template <class T>
ResidentRoom<T> residentRoomFor(std::size_t count) {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    auto [start, release] = takeResidentRoom(count * sizeof(T));
    return ResidentRoom<T>(static_cast<T*>(start), release);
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
