// SPDX-License-Identifier: GPL-3.0-or-later
// The byte form of a settings file: its encoding, byte order mark and line breaks.
//
// The file may have been written on Windows (GBK, CR LF, or UTF-16 with its byte order mark,
// which the Windows profile functions read too), saved by a Linux editor (UTF-8, perhaps with
// a byte order mark, LF) or by an old Mac one (CR alone). The form is taken from the file's
// own bytes so that a rewrite keeps it, and names and values cross between the program's GBK
// texts and the file's encoding here.
//
// Reading a file's text and writing it back gives the file's bytes unchanged, whatever they
// are: a line the program does not change is never rewritten, not even a broken one.
#pragma once

#include <string>
#include <string_view>

#include "core/text/code_page.h"

namespace varimonde {

enum class IniEncoding { Gbk, Utf8 };

// How the file stores its characters.
enum class IniStorage {
    Bytes,    // GBK or UTF-8 (perhaps after UTF-8's byte order mark)
    Utf16Le,  // after FF FE
    Utf16Be,  // after FE FF
    Utf32,    // after FF FE 00 00 or 00 00 FE FF: neither read nor written, a rewrite in another form would break it
};

struct IniForm {
    IniEncoding encoding = IniEncoding::Utf8;  // of the text the document reads (iniText)
    IniStorage storage = IniStorage::Bytes;
    bool byteOrderMark = false;         // UTF-8's (UTF-16 always opens with its own)
    bool carriageReturns = false;       // line breaks of CR alone, read as LF
    std::string_view lineBreak = "\n";  // of the text the document reads
    std::string oddByte;                // a UTF-16 file's last byte when it has an odd number of them
};

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LeByteOrderMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BeByteOrderMark = "\xFE\xFF";

// UTF-16 when the file opens with its byte order mark (read as generalised UTF-8, see
// utf16_bytes.h); UTF-8 when it opens with UTF-8's or is valid UTF-8 as a whole (an ASCII-only
// file included, so that a file this program created stays UTF-8 after Chinese keys are
// added); GBK otherwise. CR LF when the first line break is CR LF, CR when there are CRs but no
// LF, LF otherwise (also for a file without breaks).
IniForm detectIniForm(std::string_view fileBytes);

// Whether the program reads and writes files of this form.
bool isSupported(const IniForm& form);

// The text of the file as the document reads it: without a byte order mark, UTF-16 as UTF-8,
// CRs alone as LFs; and the file's bytes for such a text, in the file's own form (a UTF-16
// file's odd last byte stays last). Only for supported forms.
std::string iniText(std::string_view fileBytes, const IniForm& form);
std::string iniFileBytes(std::string_view text, const IniForm& form);

std::string gbkToIniEncoding(std::string_view gbk, IniEncoding encoding);
std::string iniEncodingToGbk(std::string_view bytes, IniEncoding encoding);

}  // namespace varimonde
