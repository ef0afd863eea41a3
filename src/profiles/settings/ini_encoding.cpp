#include "profiles/settings/ini_encoding.h"

#include "core/text/code_page.h"

namespace varimonde {

namespace {

std::string_view detectLineBreak(std::string_view bytes) {
    const std::size_t lineFeed = bytes.find('\n');
    if (lineFeed != std::string_view::npos && lineFeed > 0 && bytes[lineFeed - 1] == '\r') return "\r\n";
    return "\n";
}

}  // namespace

IniForm detectIniForm(std::string_view fileBytes) {
    IniForm form;
    form.byteOrderMark = fileBytes.starts_with(kUtf8ByteOrderMark);
    form.encoding = form.byteOrderMark || isValidUtf8(fileBytes) ? IniEncoding::Utf8 : IniEncoding::Gbk;
    form.lineBreak = detectLineBreak(fileBytes);
    return form;
}

std::string_view iniBody(std::string_view fileBytes, const IniForm& form) {
    return form.byteOrderMark ? fileBytes.substr(kUtf8ByteOrderMark.size()) : fileBytes;
}

std::string gbkToIniEncoding(std::string_view gbk, IniEncoding encoding) {
    return encoding == IniEncoding::Utf8 ? utf8FromGbk(gbk) : std::string(gbk);
}

std::string iniEncodingToGbk(std::string_view bytes, IniEncoding encoding) {
    return encoding == IniEncoding::Utf8 ? gbkFromUtf8(bytes) : std::string(bytes);
}

}  // namespace varimonde
