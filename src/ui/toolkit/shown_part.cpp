#include "ui/toolkit/shown_part.h"

namespace varimonde {

namespace {

// Bytes of the character at `at`: a GBK lead byte takes its trail byte along, CR LF is one.
std::size_t characterBytes(std::string_view gbk, std::size_t at) {
    const auto byte = static_cast<unsigned char>(gbk[at]);
    const bool pairs = (byte >= 0x81 && byte <= 0xFE) || (byte == '\r' && at + 1 < gbk.size() && gbk[at + 1] == '\n');
    return pairs && at + 1 < gbk.size() ? 2 : 1;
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
    std::size_t count = 0;
    for (std::size_t at = 0; at < gbk.size(); at += characterBytes(gbk, at)) ++count;
    return count;
}

}  // namespace varimonde
