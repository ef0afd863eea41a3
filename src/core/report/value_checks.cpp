// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report/value_checks.h"

#include <algorithm>

#include "core/text/gbk_text.h"

namespace varimonde {

namespace {

bool isBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

bool looksBase64(std::string_view text) {
    // Empty text and any length that is not a multiple of 4 fail before any byte is looked at:
    // "QUJD" goes on to the next checks, while "QUJ" stops here.
    if (text.empty() || text.size() % 4 != 0) return false;
    std::size_t padding = 0;
    // Only the last one or two "=" are set aside as padding; any other "=" stays in the body,
    // where isBase64Char rejects it, so "====" fails.
    if (text.ends_with("=="))
        padding = 2;
    else if (text.ends_with("="))
        padding = 1;
    const std::string_view body = text.substr(0, text.size() - padding);
    return std::all_of(body.begin(), body.end(), isBase64Char);
}

bool looksPercentEncoded(std::string_view text) {
    for (std::size_t pos = text.find('%'); pos != std::string_view::npos; pos = text.find('%', pos + 1)) {
        // A "%" needs two bytes after it, so "%4" at the very end is passed over. For "a%41", pos
        // is 1, 3 < 4, and "4" and "1" are tested as hex digits.
        if (pos + 2 < text.size() && isHexDigit(text[pos + 1]) && isHexDigit(text[pos + 2])) return true;
    }
    return false;
}

}  // namespace varimonde
