// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/imported_input.h"

#include <iostream>

#include "cli/printed_text.h"
#include "core/import/har_file.h"
#include "core/import/input_form.h"
#include "core/text/code_page.h"

namespace varimonde {

namespace {

// Core messages are GBK; the command line speaks UTF-8.
std::string utf8Of(const std::string& gbkText) {
    return utf8FromGbk(gbkText);
}

// On failure the reason from HarFile::open is made UTF-8 and prefixed with the file name, so each
// message names the file it belongs to. The bytes are moved into the HarFile rather than copied
// here.
bool openHar(const std::string& file, std::string bytes, HarFile& har, std::string& error) {
    std::string reason;
    if (har.open(std::move(bytes), reason)) return true;
    error = file + ": " + utf8Of(reason);
    return false;
}

// The entry --entry or --entry-url names, or the only one.
std::optional<std::size_t> chosenEntry(const std::string& file, const HarFile& har, const InputForm& form,
                                       const ImportOptions& options, std::string& error) {
    // --entry is looked at before --entry-url, so when both are given the number wins. A number is
    // checked against 1..count and made 0-based: --entry 3 in a file of 5 entries gives index 2,
    // while --entry 0 or --entry 6 is refused with the count.
    const std::size_t count = har.entries().size();
    if (options.entry) {
        if (*options.entry >= 1 && *options.entry <= count) return *options.entry - 1;
        error = file + ": no entry " + std::to_string(*options.entry) + " (the file has " + std::to_string(count) + ")";
        return std::nullopt;
    }
    if (options.entryUrl) {
        // Entry texts are GBK. With --gbk the argument is taken as GBK already; otherwise the
        // UTF-8 command-line text is converted first. The message still shows the argument as
        // typed.
        const std::string key = form.gbk ? *options.entryUrl : gbkFromUtf8(*options.entryUrl);
        if (const std::optional<std::size_t> found = findHarEntryByUrl(har.entries(), key)) return found;
        error = file + ": no entry's URL holds " + *options.entryUrl;
        return std::nullopt;
    }
    // With neither option only a single-entry file needs no choice; a file of 0 entries falls
    // through to the message and reports 0 entries.
    if (count == 1) return 0;
    error = file + ": the file has " + std::to_string(count) +
            " entries; choose one with --entry N or --entry-url TEXT (har-list shows them)";
    return std::nullopt;
}

// When the message offers several parts for the profile, only the first is taken. When it offers
// none, the core's reason for that becomes the error.
bool takeFirstChoice(const std::string& file, const HttpMessage& message, AnalysisProfile profile, std::string& text,
                     std::string& error) {
    const std::vector<ImportChoice> choices = importChoices(message, profile);
    if (choices.empty()) {
        error = file + ": " + utf8Of(nothingToImportText(message, profile));
        return false;
    }
    text = choices.front().text;
    return true;
}

bool importFromHar(const std::string& file, std::string bytes, const InputForm& form, const ImportOptions& options,
                   AnalysisProfile profile, std::string& text, std::string& error) {
    HarFile har;
    if (!openHar(file, std::move(bytes), har, error)) return false;
    const std::optional<std::size_t> entry = chosenEntry(file, har, form, options, error);
    if (!entry) return false;
    // --response reads the chosen entry's response, otherwise its request.
    return takeFirstChoice(file, options.response ? har.response(*entry) : har.request(*entry), profile, text, error);
}

// Only the three import forms map to a value; "plain" and "auto" give nullopt, which
// readImportedInput takes as "recognise the form".
std::optional<ImportForm> formOfName(const std::string& name) {
    if (name == "curl") return ImportForm::Curl;
    if (name == "raw") return ImportForm::Raw;
    if (name == "har") return ImportForm::Har;
    return std::nullopt;
}

}  // namespace

OptionUse readImportOption(const std::vector<std::string>& args, std::size_t& i, ImportOptions& options,
                           std::string& error) {
    const std::string& arg = args[i];
    // --response takes no value, so it is handled before the value check and leaves `i` where it
    // is.
    if (arg == "--response") {
        options.response = true;
        return OptionUse::Taken;
    }
    // Any other argument comes back NotMine with `i` untouched, so the caller can offer it to its
    // other option readers.
    if (arg != "--from" && arg != "--entry" && arg != "--entry-url") return OptionUse::NotMine;
    if (i + 1 >= args.size()) {
        error = "option " + arg + " needs a value";
        return OptionUse::Bad;
    }
    // Pre-incrementing `i` consumes the value, so the caller steps past the option and its value
    // together.
    const std::string& value = args[++i];
    if (arg == "--from") {
        if (value != "plain" && value != "auto" && !formOfName(value)) {
            error = "unknown input form: " + value + " (plain, auto, curl, raw or har)";
            return OptionUse::Bad;
        }
        options.from = value;
    } else if (arg == "--entry") {
        // At most nine digits, so std::stoul cannot overflow even with a 32-bit unsigned long;
        // signs, spaces and empty values are refused. "0" passes here and is refused in
        // chosenEntry.
        if (value.empty() || value.size() > 9 || value.find_first_not_of("0123456789") != std::string::npos) {
            error = "option --entry needs an entry number (from 1)";
            return OptionUse::Bad;
        }
        options.entry = std::stoul(value);
    } else {
        options.entryUrl = value;
    }
    return OptionUse::Taken;
}

bool readImportedInput(const std::string& file, const InputForm& form, const ImportOptions& options,
                       AnalysisProfile profile, std::string& text, std::string& error) {
    // plain skips import entirely and uses readInputText, which inspects the bytes while reading
    // them.
    if (options.from == "plain") return readInputText(file, form, text, error);
    std::string bytes;
    if (!readInputBytes(file, bytes, error)) return false;
    // auto looks at no more than the first 4096 bytes, so a large file is not scanned whole to
    // tell a HAR file apart.
    const bool har = options.from == "har" || (options.from == "auto" && looksLikeHar(bytes.substr(0, 4096)));
    if (har) return importFromHar(file, std::move(bytes), form, options, profile, text, error);
    if (options.response) {
        error = "--response picks a HAR entry's response; " + file + " is not a HAR file";
        return false;
    }
    std::string pasted;
    // The bytes become GBK text with CR LF breaks before the form is recognised, as pasted text
    // would be.
    if (!inputTextFromBytes(file, form, std::move(bytes), pasted, error)) return false;
    const ImportForm recognised = recogniseImportForm(pasted);
    const std::optional<ImportForm> asked = formOfName(options.from);
    // Here `asked` is empty only for auto, and then a text recognised as Plain is passed on
    // unchanged. For curl or raw, the asked form is used even when recognition says otherwise.
    if (!asked && recognised == ImportForm::Plain) {
        text = std::move(pasted);  // auto: a plain text stays what it is
        return true;
    }
    HttpMessage message;
    std::string reason;
    if (!readImportedMessage(pasted, asked.value_or(recognised), message, reason)) {
        error = file + ": " + utf8Of(reason);
        return false;
    }
    return takeFirstChoice(file, message, profile, text, error);
}

int runHarList(const std::string& file, OutputBuffer& out) {
    std::string bytes;
    std::string error;
    HarFile har;
    // A read or parse failure goes to stderr with status 2, and nothing is listed.
    if (!readInputBytes(file, bytes, error) || !openHar(file, std::move(bytes), har, error)) {
        std::cerr << "varimonde-cli: " << error << '\n';
        return 2;
    }
    std::size_t number = 0;
    // Entries are numbered from 1, the numbering --entry expects.
    for (const HarEntry& entry : har.entries())
        printRow(out, ++number, {entry.method, entry.status, entry.started, entry.url});
    return 0;
}

const char* importUsageText() {
    return "\n"
           "import options (parse, compare, search):\n"
           "  --from plain|auto|curl|raw|har        what the input is (default plain: the text as it\n"
           "                                        stands); auto tells a cURL command, a raw HTTP\n"
           "                                        message and a HAR file from a plain text. The part\n"
           "                                        the profile analyses is taken: cookies: the request's\n"
           "                                        cookies, or a response's Set-Cookie name=value items;\n"
           "                                        http, custom: the header lines; query: the URL's\n"
           "                                        query, or else a form body\n"
           "  --entry N, --entry-url TEXT           HAR: the entry numbered N by har-list, or the first\n"
           "                                        whose URL holds TEXT (needed when there are several)\n"
           "  --response                            HAR: the entry's response instead of its request\n"
           "       varimonde-cli har-list FILE.har  prints the entries: number, method, status, start\n"
           "                                        time and URL, separated by tabs\n";
}

}  // namespace varimonde
