// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_encoding.h"

#include "core/text/code_page.h"
#include "settings/utf16_bytes.h"

namespace varimonde {

namespace {

// The explicit length of 4 keeps the trailing NULs: built from the plain literal, the LE mark
// would stop after two bytes and match every UTF-16 LE file, and the BE mark would be empty and
// match every file.
constexpr std::string_view kUtf32LeByteOrderMark("\xFF\xFE\0\0", 4);
constexpr std::string_view kUtf32BeByteOrderMark("\0\0\xFE\xFF", 4);

// UTF-32 LE opens with UTF-16 LE's mark, so it is looked for first.
IniStorage storageOf(std::string_view fileBytes) {
    // A file shorter than any mark, the empty one included, falls through to Bytes.
    if (fileBytes.starts_with(kUtf32LeByteOrderMark) || fileBytes.starts_with(kUtf32BeByteOrderMark))
        return IniStorage::Utf32;
    if (fileBytes.starts_with(kUtf16LeByteOrderMark)) return IniStorage::Utf16Le;
    if (fileBytes.starts_with(kUtf16BeByteOrderMark)) return IniStorage::Utf16Be;
    return IniStorage::Bytes;
}

bool isUtf16(IniStorage storage) {
    return storage == IniStorage::Utf16Le || storage == IniStorage::Utf16Be;
}

ByteOrder byteOrderOf(IniStorage storage) {
    return storage == IniStorage::Utf16Be ? ByteOrder::BigEndian : ByteOrder::LittleEndian;
}

// Only the first LF decides: "a=1\r\nb=2\n" gives CR LF. A file of lone CRs has no LF and gets LF,
// the break of the text iniText makes from it; lineFeed > 0 keeps a leading LF from reading before
// the text.
std::string_view detectLineBreak(std::string_view bytes) {
    const std::size_t lineFeed = bytes.find('\n');
    if (lineFeed != std::string_view::npos && lineFeed > 0 && bytes[lineFeed - 1] == '\r') return "\r\n";
    return "\n";
}

// Used only for files whose breaks are all lone CRs. Such a text has no LF, so CR to LF on reading
// and LF to CR on writing give the same bytes back, and the LF breaks a rewrite adds become CRs
// too.
std::string replacedBytes(std::string text, char from, char to) {
    for (char& c : text)
        if (c == from) c = to;
    return text;
}

// The file's text in its own encoding, before CRs alone are read as LFs. A UTF-16 file's whole
// units only: the odd byte is kept in the form.
std::string decodedBody(std::string_view fileBytes, const IniForm& form) {
    if (isUtf16(form.storage)) {
        const std::string_view units = fileBytes.substr(kUtf16LeByteOrderMark.size());
        // The odd last byte is left out of the units here; it stays in form.oddByte, which
        // iniFileBytes appends again.
        return utf8FromUtf16Bytes(units.substr(0, units.size() - form.oddByte.size()), byteOrderOf(form.storage));
    }
    // UTF-32 gets no body, so its form reports no CRs and an LF break.
    if (form.storage != IniStorage::Bytes) return {};
    return std::string(form.byteOrderMark ? fileBytes.substr(kUtf8ByteOrderMark.size()) : fileBytes);
}

}  // namespace

IniForm detectIniForm(std::string_view fileBytes) {
    IniForm form;
    form.storage = storageOf(fileBytes);
    form.byteOrderMark = form.storage == IniStorage::Bytes && fileBytes.starts_with(kUtf8ByteOrderMark);
    if (isUtf16(form.storage) && fileBytes.size() % 2 != 0) form.oddByte = fileBytes.substr(fileBytes.size() - 1);
    const std::string body = decodedBody(fileBytes, form);
    // Text from UTF-16 has already been decoded to UTF-8, so only a Bytes file without UTF-8's
    // mark is tested.
    const bool utf8 = form.storage != IniStorage::Bytes || form.byteOrderMark || isValidUtf8(body);
    form.encoding = utf8 ? IniEncoding::Utf8 : IniEncoding::Gbk;
    // A text with CR LF and lone CRs alike keeps its CRs as bytes, and the document trims them as
    // blanks.
    form.carriageReturns = body.find('\r') != std::string::npos && body.find('\n') == std::string::npos;
    form.lineBreak = detectLineBreak(body);
    return form;
}

bool isSupported(const IniForm& form) {
    return form.storage != IniStorage::Utf32;
}

std::string iniText(std::string_view fileBytes, const IniForm& form) {
    std::string text = decodedBody(fileBytes, form);
    return form.carriageReturns ? replacedBytes(std::move(text), '\r', '\n') : text;
}

std::string iniFileBytes(std::string_view text, const IniForm& form) {
    const std::string lines = form.carriageReturns ? replacedBytes(std::string(text), '\n', '\r') : std::string(text);
    switch (form.storage) {
        case IniStorage::Utf16Le:
            return std::string(kUtf16LeByteOrderMark) + utf16BytesFromUtf8(lines, ByteOrder::LittleEndian) +
                   form.oddByte;
        case IniStorage::Utf16Be:
            return std::string(kUtf16BeByteOrderMark) + utf16BytesFromUtf8(lines, ByteOrder::BigEndian) + form.oddByte;
        case IniStorage::Utf32:
            return {};
        case IniStorage::Bytes:
            break;
    }
    return form.byteOrderMark ? std::string(kUtf8ByteOrderMark) + lines : lines;
}

std::string gbkToIniEncoding(std::string_view gbk, IniEncoding encoding) {
    return encoding == IniEncoding::Utf8 ? utf8FromGbk(gbk) : std::string(gbk);
}

std::string iniEncodingToGbk(std::string_view bytes, IniEncoding encoding) {
    return encoding == IniEncoding::Utf8 ? gbkFromUtf8(bytes) : std::string(bytes);
}

}  // namespace varimonde
