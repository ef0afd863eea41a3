// SPDX-License-Identifier: GPL-3.0-or-later
// What a pasted text is (a plain list of items, a cURL command, a raw HTTP message or a HAR file)
// and, once read as a message, the parts of it that an analysis profile compares: a request's
// cookies under Cookies, the header lines under Http协议 and 自定义, the URL's query (or a form
// body) under Url参数, and a response's Set-Cookie values under Cookies. The window's import
// command and the command line's --from both come here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/import/http_message.h"
#include "core/items/profile_table.h"

namespace varimonde {

enum class ImportForm { Plain, Curl, Raw, Har };

// The form a text is written in; Plain when it is none of the others. Only the start of the text
// is looked at, so a large text costs nothing here.
ImportForm recogniseImportForm(std::string_view text);

// A cURL command or a raw message read as a message; false, with a message in `error`, when the
// text is not of that form or cannot be read.
bool readImportedMessage(std::string_view text, ImportForm form, HttpMessage& message, std::string& error);

enum class ImportPart {
    RequestCookies,  // the Cookie headers and the cookies given beside them, joined with "; "
    HeaderLines,     // "Name: value" lines, without HTTP/2 pseudo-headers
    Query,           // the URL's query, between "?" and "#"
    FormBody,        // a form-encoded request body
    SetCookieItems,  // "name=value" of each Set-Cookie, joined with "; "
    SetCookieLines,  // each Set-Cookie value with its attributes, joined with "; "
};

struct ImportChoice {
    ImportPart part;
    std::string text;  // GBK, CR LF line breaks
};

// The parts of `message` that `profile` analyses, the usual one first; parts that would be empty
// are left out, so an empty list means there is nothing to take.
std::vector<ImportChoice> importChoices(const HttpMessage& message, AnalysisProfile profile);

// The name of a part in the window's choice menu (GBK).
const std::string& importPartLabel(ImportPart part);

// Why importChoices found nothing, for the status bar (GBK).
std::string nothingToImportText(const HttpMessage& message, AnalysisProfile profile);

// The name of a form as a message names it (GBK): "cURL命令", "HTTP报文", "HAR文件".
const std::string& importFormName(ImportForm form);
// The name of the text itself, read as `form`: a PowerShell web request, read as a curl command,
// is named "PowerShell命令".
const std::string& importedTextName(std::string_view text, ImportForm form);

}  // namespace varimonde
