// SPDX-License-Identifier: GPL-3.0-or-later
// The cURL splitter: any text in any dialect is split or refused with a message, never a crash or a
// hang; words written back in bash single quotes split into the same words again; a command read
// as a request names its URL.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "core/import/curl_command.h"

using namespace varimonde;

namespace {

std::string bashQuoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const auto dialect = static_cast<ShellDialect>(input.ConsumeIntegralInRange(0, 2));
    const std::string text = input.ConsumeRemainingBytesAsString();
    std::vector<ShellWord> words;
    std::string error;
    if (!splitShellWords(text, dialect, words, error) && error.empty()) std::abort();
    if (dialect == ShellDialect::Bash && !words.empty()) {
        std::string written;
        for (const ShellWord& word : words) written += bashQuoted(word.text) + " \\\n ";
        std::vector<ShellWord> again;
        if (!splitShellWords(written, ShellDialect::Bash, again, error) || again != words) std::abort();
    }
    HttpMessage request;
    error.clear();
    const bool read = readCurlCommand(text, request, error);
    if (read ? request.url.empty() : error.empty()) std::abort();
    return 0;
}
