// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/decode/json_text.h"

#include <nlohmann/json.hpp>

namespace varimonde {

namespace {

// The deepest nesting of brackets outside strings; enough to refuse a document before the
// parser and the printer see it.
std::size_t nestingDepth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    // Brackets are counted over the whole text, matched or not: "[[[" gives 3. A closing bracket
    // at depth zero is ignored rather than going below it.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The backslash and the byte after it are both skipped, so an escaped quote does not
            // end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') inString = true;
        if (c == '{' || c == '[') deepest = std::max(deepest, ++depth);
        if ((c == '}' || c == ']') && depth > 0) --depth;
    }
    return deepest;
}

}  // namespace

std::optional<std::string> prettyJson(std::string_view utf8) {
    const std::size_t start = utf8.find_first_not_of(" \t\r\n");
    // Empty text, blank text, or text whose first non-blank is not "{" or "[" returns nothing
    // before any parsing.
    if (start == std::string_view::npos || (utf8[start] != '{' && utf8[start] != '[')) return std::nullopt;
    if (nestingDepth(utf8) > kMaxJsonDepth) return std::nullopt;
    // Exceptions are off, so bad input yields a discarded value instead of throwing.
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(utf8, nullptr, false);
    if (document.is_discarded()) return std::nullopt;
    // The replace handler puts U+FFFD for invalid UTF-8 inside strings rather than throwing, and
    // the false keeps non-ASCII characters unescaped.
    return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace varimonde
