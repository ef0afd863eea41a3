// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/text_arena.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varimonde {
namespace {

// Pieces of every size, small ones sharing blocks and large ones held apart, keep their bytes
// after many more were added and after the arena moved.
TEST(TextArena, KeptBytesStayWhereTheyAre) {
    TextArena arena;
    std::vector<std::string> expected;
    std::vector<std::string_view> views;
    for (std::size_t i = 0; i < 3000; ++i) {
        expected.push_back(std::string(i % 7 == 0 ? 9000 + i : i % 50, static_cast<char>('a' + i % 26)));
        views.push_back(arena.keep(expected.back()));
    }
    std::string& adopted = arena.adopt("short");
    adopted += "!";  // changed in place before any view is taken
    views.push_back(adopted);
    expected.push_back("short!");
    const TextArena moved = std::move(arena);
    for (std::size_t i = 0; i < views.size(); ++i) ASSERT_EQ(views[i], expected[i]) << i;
    EXPECT_TRUE(TextArena().keep("").empty());
}

// A piece written in place keeps what was written and gives back the rest of its room: the next
// small piece follows it directly, and a large piece held apart ends where its writing stopped.
TEST(TextArena, WrittenPiecesGiveBackTheirUnusedRoom) {
    TextArena arena;
    const auto writeUpTo = [](std::string_view bytes, std::size_t used) {
        return [bytes, used](char* out) {
            bytes.substr(0, used).copy(out, used);
            return used;
        };
    };
    const std::string_view first = arena.keepWritten(10, writeUpTo("abcdefghij", 3));
    const std::string_view none = arena.keepWritten(5, writeUpTo("vwxyz", 0));
    const std::string_view second = arena.keep("xyz");
    EXPECT_EQ(first, "abc");
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(second, "xyz");
    EXPECT_EQ(second.data(), first.data() + first.size());

    const std::string large(20000, 'q');
    const std::string_view cut = arena.keepWritten(large.size(), writeUpTo(large, 12345));
    EXPECT_EQ(cut, large.substr(0, 12345));
    EXPECT_TRUE(arena.keepWritten(large.size(), writeUpTo(large, 0)).empty());
    EXPECT_EQ(arena.keep("after"), "after");
    EXPECT_EQ(first, "abc");
}

}  // namespace
}  // namespace varimonde
