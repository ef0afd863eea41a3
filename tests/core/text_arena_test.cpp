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

}  // namespace
}  // namespace varimonde
