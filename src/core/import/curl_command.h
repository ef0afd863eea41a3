// SPDX-License-Identifier: GPL-3.0-or-later
// A "Copy as cURL" command read into the request it sends. Browsers write it for three shells:
// bash ('...', $'...', "...", backslash-newline), Windows cmd (^"...^", ^ escapes and ^ at a line's
// end) and PowerShell (backtick continuation, '...' and "..."; besides curl.exe also the
// Invoke-WebRequest form with -Headers @{...} and the cookies of a web session). The command is
// split into words by its shell's quoting rules first; the words are then read as curl (or
// Invoke-WebRequest) reads its arguments. Texts are GBK: a double-byte character is one unit, so
// a trail byte that looks like "\", "^" or "`" escapes nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/import/http_message.h"

namespace varimonde {

enum class ShellDialect { Bash, Cmd, PowerShell };

// One word of a command after its shell's quoting. PowerShell's unquoted punctuation ("@{", "}",
// "=", ";", "(", ")", ",") comes as words of its own with `punctuation` set.
struct ShellWord {
    std::string text;
    bool punctuation = false;
    bool operator==(const ShellWord&) const = default;
};

// The dialect a command is written for, told by its quoting and continuation marks.
ShellDialect guessShellDialect(std::string_view command);

// The words of `command`; false, with a message in `error`, for an unbalanced quote or an escape
// at the very end.
bool splitShellWords(std::string_view command, ShellDialect dialect, std::vector<ShellWord>& words, std::string& error);

// Whether the text starts as a curl command or holds a PowerShell web request.
bool looksLikeCurlCommand(std::string_view text);
// Whether it is a PowerShell web request (Invoke-WebRequest, Invoke-RestMethod) rather than curl:
// what the browsers' "Copy as PowerShell" writes.
bool looksLikeWebRequestCommand(std::string_view text);

// The request of a curl (or Invoke-WebRequest) command; false, with a message in `error`, when the
// text cannot be split or names no URL.
bool readCurlCommand(std::string_view command, HttpMessage& request, std::string& error);

}  // namespace varimonde
