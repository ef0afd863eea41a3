// SPDX-License-Identifier: GPL-3.0-or-later
// JSON read and pretty-printed for people, through nlohmann-json.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varimonde {

// Nesting deeper than this is not read: printing walks the tree recursively, and a value of
// megabytes of "[" would otherwise exhaust the stack.
inline constexpr std::size_t kMaxJsonDepth = 256;

// `utf8` pretty-printed with two-space indents, keys in the order given, non-ASCII characters
// as they are; nothing when it is not one complete JSON document (or nests too deeply).
// Only objects and arrays count as documents here: a bare number or string reads as itself.
std::optional<std::string> prettyJson(std::string_view utf8);

}  // namespace varimonde
