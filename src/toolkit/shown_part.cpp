// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/shown_part.h"

#include "core/text/code_page.h"
#include "core/text/gbk_text.h"

namespace varimonde {

namespace {

// Bytes of the character at `at`, a CR LF pair counting as one character.
std::size_t characterBytes(std::string_view gbk, std::size_t at) {
    if (gbk[at] == '\r' && at + 1 < gbk.size() && gbk[at + 1] == '\n') return 2;
    return charLength(gbk, at);
}

}  // namespace

std::size_t shownBytesOf(std::string_view gbk, std::size_t characters) {
    std::size_t at = 0;
    for (std::size_t counted = 0; counted < characters && at < gbk.size(); ++counted) at += characterBytes(gbk, at);
    return at;
}

qsizetype shownUnitsOf(const QString& text, qsizetype characters) {
    if (characters >= text.size()) return text.size();
    if (characters > 0 && text.at(characters).isLowSurrogate()) return characters - 1;
    return characters;
}

std::size_t boxCharacterCount(std::string_view gbk) {
    // An ASCII text, as most long ones are, is a byte a character but for its CR LF pairs.
    if (isAscii(gbk)) {
        std::size_t pairs = 0;
        for (std::size_t at = gbk.find("\r\n"); at != std::string_view::npos; at = gbk.find("\r\n", at + 2)) ++pairs;
        return gbk.size() - pairs;
    }
    std::size_t count = 0;
    for (std::size_t at = 0; at < gbk.size(); at += characterBytes(gbk, at)) ++count;
    return count;
}

}  // namespace varimonde
