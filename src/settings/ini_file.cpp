// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_file.h"

#include "settings/ini_document.h"
#include "settings/ini_encoding.h"

namespace varimonde {

// Section and key are put into the file's encoding before the lookup, and the value found is
// brought back to GBK, so the names are compared with the file's own bytes.
std::optional<std::string> iniFileValue(std::string_view fileBytes, std::string_view section, std::string_view key) {
    const IniForm form = detectIniForm(fileBytes);
    if (!isSupported(form)) return std::nullopt;
    const std::string text = iniText(fileBytes, form);  // the document reads it in place
    const IniDocument document(text, form.encoding);
    const std::optional<std::string_view> value =
        document.findValue(gbkToIniEncoding(section, form.encoding), gbkToIniEncoding(key, form.encoding));
    if (!value) return std::nullopt;
    return iniEncodingToGbk(*value, form.encoding);
}

// Empty fileBytes give a form with no mark and LF breaks, so the document has no lines and
// withValue returns just the section header and the key line.
std::optional<std::string> iniFileWithValue(std::string_view fileBytes, std::string_view section, std::string_view key,
                                            std::string_view value) {
    const IniForm form = detectIniForm(fileBytes);
    if (!isSupported(form)) return std::nullopt;
    const std::string text = iniText(fileBytes, form);  // the document reads it in place
    const IniDocument document(text, form.encoding);
    // The rewritten text is turned back into the file's form: its mark, UTF-16 units, lone CRs and
    // odd byte.
    return iniFileBytes(
        document.withValue(gbkToIniEncoding(section, form.encoding), gbkToIniEncoding(key, form.encoding),
                           gbkToIniEncoding(value, form.encoding), form.lineBreak),
        form);
}

}  // namespace varimonde
