// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/printed_text.h"

#include <charconv>
#include <string>

#include "core/text/code_page.h"
#include "core/text/gbk_text.h"

namespace varimonde {

namespace {

void printEscaped(OutputBuffer& out, std::string_view utf8) {
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        const char* escape = c == '\t' ? "\\t" : c == '\r' ? "\\r" : c == '\n' ? "\\n" : c == '\\' ? "\\\\" : nullptr;
        if (escape == nullptr) continue;
        out.append(utf8.substr(runStart, i - runStart));
        out.append(escape);
        runStart = i + 1;
    }
    out.append(utf8.substr(runStart));
}

}  // namespace

void printField(OutputBuffer& out, std::string_view gbkField) {
    // ASCII reads the same in both code pages: most fields need no conversion.
    if (isAscii(gbkField))
        printEscaped(out, gbkField);
    else
        printEscaped(out, utf8FromGbk(gbkField));
}

void printRow(OutputBuffer& out, std::size_t number, std::initializer_list<std::string_view> gbkFields) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    out.append({digits, static_cast<std::size_t>(written.ptr - digits)});
    for (std::string_view field : gbkFields) {
        out.push('\t');
        printField(out, field);
    }
    out.push('\n');
}

void printBoxText(OutputBuffer& out, std::string_view gbkText) {
    // Line breaks are found in the GBK text, where characters are known: in the UTF-8 form the
    // last byte of a Chinese character would be read as a lead byte that takes the CR along.
    out.append(utf8FromGbk(replaceAll(gbkText, "\r\n", "\n")));
}

}  // namespace varimonde
