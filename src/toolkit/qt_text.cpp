// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt_text.h"

#include <algorithm>

#include "core/text/code_page.h"
#include "core/text/gbk_text.h"

namespace varimonde {

QString toQString(std::string_view gbk) {
    const std::u16string utf16 = gbkToUtf16(gbk);
    return QString(reinterpret_cast<const QChar*>(utf16.data()), static_cast<qsizetype>(utf16.size()));
}

std::string fromQString(QStringView text) {
    return utf16ToGbk(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
}

// A long pasted text is most often one line: it is converted without a copy for its breaks.
std::string boxTextFromQt(QStringView plain) {
    std::string gbk = plain.contains(QChar(0x2029)) ? fromQString(plain.toString().replace(QChar(0x2029), QChar('\n')))
                                                    : fromQString(plain);
    if (gbk.find('\n') == std::string::npos) return gbk;
    return replaceAll(gbk, "\n", "\r\n");
}

void appendBoxTextFromQt(std::string& gbk, QStringView plain) {
    const std::u16string_view units(reinterpret_cast<const char16_t*>(plain.utf16()), plain.size());
    if (!isAsciiUnits(units) || plain.contains(QChar('\n'))) {
        gbk += boxTextFromQt(plain);
        return;
    }
    const std::size_t at = gbk.size();
    gbk.resize(at + units.size());
    std::transform(units.begin(), units.end(), gbk.begin() + static_cast<std::ptrdiff_t>(at),
                   [](char16_t unit) { return static_cast<char>(unit); });
}

QString boxTextToQt(std::string_view gbk) {
    return withBoxLineBreaks(toQString(gbk));
}

QString withBoxLineBreaks(QString text) {
    // The search for CR LF is slow over megabytes; most long texts have no CR at all.
    if (text.contains(QChar('\r'))) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QChar('\r'), QChar('\n'));
    }
    text.replace(QChar(0x2029), QChar('\n'));
    return text;
}

namespace {

// GBK byte length of one UTF-16 unit as a box counts it (a surrogate pair is one "?").
long unitBytes(const QString& plain, int position) {
    const QChar c = plain.at(position);
    if (c == QChar('\n') || c == QChar(0x2029)) return 2;
    if (c.isLowSurrogate()) return 0;
    if (c.isHighSurrogate()) return 1;
    if (c.unicode() < 0x80) return 1;
    return static_cast<long>(utf16ToGbk(std::u16string_view(reinterpret_cast<const char16_t*>(&c), 1)).size());
}

}  // namespace

long byteOffsetOf(const QString& plain, int position) {
    long bytes = 0;
    for (int i = 0; i < position && i < plain.size(); ++i) bytes += unitBytes(plain, i);
    return bytes;
}

int positionOfByteOffset(const QString& plain, long byteOffset) {
    long bytes = 0;
    int i = 0;
    while (i < plain.size() && bytes < byteOffset) bytes += unitBytes(plain, i++);
    return i;
}

}  // namespace varimonde
