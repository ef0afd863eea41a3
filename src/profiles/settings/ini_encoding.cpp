/*
 * Converts the settings file between its stored bytes and the text the rest of the code reads, and
 * back. detectIniForm looks at the leading byte order mark, whether the body is valid UTF-8, and
 * the line breaks. iniText and iniFileBytes undo each other when given the same form, so a
 * rewritten file keeps its UTF-16 or UTF-8 mark and its CR-only line breaks. The form must be
 * detected from the same bytes before either is called. The last two functions move keys and
 * values between the program's GBK and the file's encoding.
 */
#include "profiles/settings/ini_encoding.h"

#include "core/text/code_page.h"

namespace varimonde {

namespace {

// Only the first LF decides. "a\r\nb\nc" gives CR LF and "a\nb\r\nc" gives LF. An LF at position
// 0, or no LF at all, gives LF.
std::string_view detectLineBreak(std::string_view bytes) {
    const std::size_t lineFeed = bytes.find('\n');
    if (lineFeed != std::string_view::npos && lineFeed > 0 && bytes[lineFeed - 1] == '\r') return "\r\n";
    return "\n";
}

// UTF-16 LE bytes (an odd last byte is dropped) as UTF-8, and back.
std::string utf8FromUtf16Le(std::string_view bytes) {
    // Integer division sets the unit count, so 5 bytes give 2 units and the last byte is ignored.
    // Each unit takes its low byte first.
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return utf16ToUtf8(units);
}

std::string utf16LeFromUtf8(std::string_view text) {
    const std::u16string units = utf8ToUtf16(text);
    std::string bytes(units.size() * 2, '\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        // Low byte first, then high byte, matching the reading in utf8FromUtf16Le.
        bytes[2 * i] = static_cast<char>(units[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(units[i] >> 8);
    }
    return bytes;
}

std::string replacedBytes(std::string text, char from, char to) {
    for (char& c : text)
        if (c == from) c = to;
    return text;
}

// The file's text in its own encoding, before CRs alone are read as LFs.
std::string decodedBody(std::string_view fileBytes, bool utf16, bool byteOrderMark) {
    // A UTF-16 body is turned into UTF-8 here, after its mark is skipped, so every later step
    // handles 8-bit text only.
    if (utf16) return utf8FromUtf16Le(fileBytes.substr(kUtf16LeByteOrderMark.size()));
    return std::string(byteOrderMark ? fileBytes.substr(kUtf8ByteOrderMark.size()) : fileBytes);
}

}  // namespace

IniForm detectIniForm(std::string_view fileBytes) {
    IniForm form;
    // The UTF-16 mark is tested first, and a UTF-8 mark counts only when it is absent. At most one
    // of the two flags is ever set.
    form.utf16 = fileBytes.starts_with(kUtf16LeByteOrderMark);
    form.byteOrderMark = !form.utf16 && fileBytes.starts_with(kUtf8ByteOrderMark);
    const std::string body = decodedBody(fileBytes, form.utf16, form.byteOrderMark);
    // UTF-16 and marked files count as UTF-8 without their body being checked.
    const bool utf8 = form.utf16 || form.byteOrderMark || isValidUtf8(body);
    form.encoding = utf8 ? IniEncoding::Utf8 : IniEncoding::Gbk;
    // A file counts as CR-only only if it holds at least one CR and no LF anywhere. A single LF
    // anywhere leaves the CRs untouched.
    form.carriageReturns = body.find('\r') != std::string::npos && body.find('\n') == std::string::npos;
    form.lineBreak = detectLineBreak(body);
    return form;
}

std::string iniText(std::string_view fileBytes, const IniForm& form) {
    std::string text = decodedBody(fileBytes, form.utf16, form.byteOrderMark);
    // In a CR-only file each CR becomes an LF. Because that body has no LF, detectLineBreak gave
    // "\n", so new lines match the converted text.
    return form.carriageReturns ? replacedBytes(std::move(text), '\r', '\n') : text;
}

std::string iniFileBytes(std::string_view text, const IniForm& form) {
    // The reverse of iniText: LFs go back to CRs, then the mark and UTF-16 encoding are restored
    // as detected.
    const std::string lines = form.carriageReturns ? replacedBytes(std::string(text), '\n', '\r') : std::string(text);
    if (form.utf16) return std::string(kUtf16LeByteOrderMark) + utf16LeFromUtf8(lines);
    return form.byteOrderMark ? std::string(kUtf8ByteOrderMark) + lines : lines;
}

std::string gbkToIniEncoding(std::string_view gbk, IniEncoding encoding) {
    // In a GBK file the bytes pass through unchanged in both directions.
    return encoding == IniEncoding::Utf8 ? utf8FromGbk(gbk) : std::string(gbk);
}

std::string iniEncodingToGbk(std::string_view bytes, IniEncoding encoding) {
    return encoding == IniEncoding::Utf8 ? gbkFromUtf8(bytes) : std::string(bytes);
}

}  // namespace varimonde
