// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_options.h"

#include <cstdio>
#include <tuple>

#include "core/items/profile_table.h"
#include "core/text/code_page.h"

namespace varimonde {

namespace {

// Formats the code point with at least four upper-case hex digits: 0xE9 gives "U+00E9", and
// 0x1F600 keeps all five as "U+1F600". The 16-byte buffer holds the longest char32_t,
// "U+FFFFFFFF", and its terminator in 11 bytes.
std::string codePointName(char32_t codePoint) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
}

// A text given on the command line (`what` names it in a message), in GBK: as it stands with
// --gbk, else from UTF-8, which must then be valid and hold only characters GBK has. A "?" in
// place of a character would split or match at something else.
std::optional<std::string> argumentText(const std::string& given, bool gbkInput, const std::string& what,
                                        std::string& error) {
    // With --gbk the argument is taken byte for byte, unchecked.
    if (gbkInput) return given;
    // Validity is checked before GBK coverage, so a broken byte sequence is reported as bad UTF-8,
    // never as a missing character.
    if (!isValidUtf8(given)) {
        error = what + " is not valid UTF-8 (give --gbk for GBK)";
        return std::nullopt;
    }
    // Only the first character GBK lacks is named, in the U+ form above; the caller gets no text
    // and stops parsing.
    if (const std::optional<char32_t> lacking = firstCharacterGbkLacks(given)) {
        error = what + " holds " + codePointName(*lacking) + ", which GBK cannot hold";
        return std::nullopt;
    }
    return gbkFromUtf8(given);
}

// The custom profile starts from the Cookie separators until --row-sep and --value-sep say more.
bool setProfile(const std::string& name, CliOptions& options) {
    // An unknown name leaves options untouched and returns false, so the caller can name the
    // profile in its own message.
    const std::optional<AnalysisProfile> named = profileFromName(name);
    if (!named) return false;
    options.analysis = *named;
    ProfileTexts& profile = options.profile;
    // The whole profile is replaced, so a later --profile undoes an earlier one; --row-sep and
    // --value-sep are applied only after the argument loop, so they hold whichever --profile comes
    // after them.
    profile = profileTextsOf(*named);
    // Each empty separator is filled on its own, so a profile that lacks only one keeps its other.
    if (profile.rowSeparator.empty()) profile.rowSeparator = ";";
    if (profile.valueSeparator.empty()) profile.valueSeparator = "=";
    return true;
}

// text and json for every command, tsv for compare only.
bool setFormat(const std::string& format, CliOptions& options, std::string& error) {
    // tsv is judged by the command already read from args[0], so the check does not depend on
    // where --format stands on the line.
    const bool known = format == "text" || format == "json" || (format == "tsv" && options.command == "compare");
    if (!known) {
        // For example, parse --format tsv gives "unknown format for parse: tsv (text or json)",
        // and options.format keeps its earlier value.
        error = "unknown format for " + options.command + ": " + format +
                (options.command == "compare" ? " (text, json or tsv)" : " (text or json)");
        return false;
    }
    options.format = format;
    return true;
}

}  // namespace

// Returns a pointer to a string literal, which lives for the whole run and must not be freed.
const char* usageText() {
    return "usage: varimonde-cli parse   [options] [FILE|-]\n"
           "       varimonde-cli har-list FILE.har\n"
           "       varimonde-cli compare [options] FILE1 FILE2\n"
           "       varimonde-cli search  [options] [--] KEY FILE1 FILE2\n"
           "\n"
           "Splits Cookie, HTTP header, query or custom texts into name/value items the way the\n"
           "Varimonde window does, compares two of them, and searches both for a key.\n"
           "\n"
           "options:\n"
           "  --profile cookies|http|query|custom   separators of that profile (default cookies;\n"
           "                                        custom starts from \";\" and \"=\")\n"
           "  --row-sep S, --value-sep S            separators of your own; \"换行\" is a line break\n"
           "  --decode                              show percent-decoded values (UTF-8)\n"
           "  --sort                                order the items by name, as the auto-sort switch does\n"
           "  --ignore-case                         compare, search: names match regardless of ASCII case\n"
           "  --partial                             compare: names match partially (prefix, or anywhere\n"
           "                                        with --ignore-case); search: the key anywhere\n"
           "  --whole                               search: the key matches whole names only, not their start\n"
           "  --by-value                            search: look in the values; the names are printed\n"
           "  --                                    search: what follows is KEY FILE1 FILE2, even with a \"-\"\n"
           "  --format text|json|tsv                output form (default text); tsv for compare only\n"
           "  --quiet                               compare: print nothing; the exit status tells\n"
           "  --gbk                                 the input, the separators and the key are GBK, not UTF-8\n"
           "  --substitute-invalid                  UTF-8 input: read bytes that are not valid UTF-8 as \"?\"\n"
           "                                        instead of refusing the file\n"
           "  -h, --help                            this text\n"
           "  --version                             the program's version\n"
           "\n"
           "Input is UTF-8 (a leading byte order mark is dropped) or GBK with --gbk; LF or CR LF line\n"
           "breaks. A file that is not valid UTF-8, most often GBK text given without --gbk, is refused\n"
           "with the offset of its first bad byte, counted from 1. Characters GBK lacks become \"?\" in\n"
           "the input; a separator or key that holds one is refused. Output is UTF-8: one item per\n"
           "line, fields separated by tabs, with tab, CR, LF and backslash inside a field written as\n"
           "\\t, \\r, \\n and \\\\.\n"
           "When a text holds only one kind of separator, the window asks whether to go on; here\n"
           "parsing always goes on, as if the answer were Yes.\n"
           "search prints what the window's result box would show: UTF-8, LF line breaks, \"[空]\" under\n"
           "a heading when nothing is found (the last line then has no line break).\n"
           "JSON output is UTF-8 and written by nlohmann-json; a name or value whose bytes are no GBK\n"
           "characters (possible with --gbk) is given as {\"gbk_base64\": \"...\"} instead of a string.\n"
           "Exit status, as diff and cmp give it: compare 0 when both sides hold the same names with\n"
           "the same values, 1 when they differ; parse and search 0 when done; 2 on trouble: a bad\n"
           "option, an unreadable file, input that is not valid UTF-8, output that could not be written.\n";
}

// args start with the command, not the program name. Every failure returns nullopt with error set;
// help and version return at once with the rest of the line unread, and a -h among the options
// does too, even before a later bad option.
std::optional<CliOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CliOptions options;
    // Cookies is the default before any option is read; the result of setProfile is not checked
    // here.
    setProfile("cookies", options);
    if (args.empty()) {
        error = "missing command (parse, compare, search or har-list)";
        return std::nullopt;
    }
    options.command = args[0];
    if (options.command == "-h" || options.command == "--help" || options.command == "help") {
        options.command = "help";
        return options;
    }
    if (options.command == "--version") {
        options.command = "version";
        return options;
    }
    // har-list reads no options: har-list a.har --gbk has three arguments and fails the count.
    if (options.command == "har-list") {
        if (args.size() != 2) {
            error = "har-list takes one HAR file";
            return std::nullopt;
        }
        options.files.push_back(args[1]);
        return options;
    }
    const bool search = options.command == "search";
    if (options.command != "parse" && options.command != "compare" && !search) {
        error = "unknown command: " + options.command;
        return std::nullopt;
    }
    // --ignore-case and --partial are only taken for compare and search; with parse they fall
    // through to the unknown-option error.
    const bool matching = search || options.command == "compare";
    // Separators are read once the whole line is known: --gbk may come after them.
    std::optional<std::string> rowSeparator;
    std::optional<std::string> valueSeparator;
    // Set by "--" for search: every later argument is positional, even one that starts with a
    // dash.
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" (the name parse also gets when given no file) and an empty argument are
        // positional, not options.
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            options.files.push_back(arg);
            continue;
        }
        // The shared import options are tried first: Taken means the reader used this argument,
        // Bad that it has already set error.
        const OptionUse importOption = readImportOption(args, i, options.import, error);
        if (importOption == OptionUse::Bad) return std::nullopt;
        if (importOption == OptionUse::Taken) continue;
        // Checked before the branches below read args[++i], so an option left last without its
        // value gets a message instead of a read past the end.
        const bool takesValue = arg == "--profile" || arg == "--row-sep" || arg == "--value-sep" || arg == "--format";
        if (takesValue && i + 1 >= args.size()) {
            error = "option " + arg + " needs a value";
            return std::nullopt;
        }
        if (arg == "--profile") {
            if (!setProfile(args[++i], options)) {
                error = "unknown profile: " + args[i] + " (cookies, http, query or custom)";
                return std::nullopt;
            }
        } else if (arg == "--row-sep" || arg == "--value-sep") {
            // Only emptiness is refused here; the text itself is checked after the loop, once
            // --gbk is known. A repeated --row-sep keeps the last one given.
            if (args[++i].empty()) {
                error = "option " + arg + " needs a non-empty separator";
                return std::nullopt;
            }
            (arg == "--row-sep" ? rowSeparator : valueSeparator) = args[i];
        } else if (arg == "--format") {
            if (!setFormat(args[++i], options, error)) return std::nullopt;
        } else if (arg == "--quiet" && options.command == "compare") {
            options.quiet = true;
        } else if (arg == "--decode") {
            options.decode = true;
        } else if (arg == "--sort") {
            options.sort = true;
        } else if (arg == "--gbk") {
            options.input.gbk = true;
        } else if (arg == "--substitute-invalid") {
            options.input.substituteInvalid = true;
        } else if (arg == "--ignore-case" && matching) {
            options.match.caseSensitive = false;
        } else if (arg == "--partial" && matching) {
            options.match.exactMatch = false;
        } else if (arg == "--whole" && search) {
            options.match.pseudoExact = false;
        } else if (arg == "--by-value" && search) {
            options.byValue = true;
        } else if (arg == "--" && search) {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            options.command = "help";
            return options;
        } else {
            error = "unknown option: " + arg;
            return std::nullopt;
        }
    }
    // Each tuple holds the option name for messages, the value given, and the profile field it
    // replaces; a separator not given leaves the profile's own.
    const auto separators = {std::tuple{"--row-sep", &rowSeparator, &options.profile.rowSeparator},
                             std::tuple{"--value-sep", &valueSeparator, &options.profile.valueSeparator}};
    // Converted only now, so compare --row-sep X --gbk still reads X as GBK.
    for (auto [option, given, target] : separators) {
        if (!*given) continue;
        const std::optional<std::string> text =
            argumentText(**given, options.input.gbk, std::string("the separator of ") + option, error);
        if (!text) return std::nullopt;
        *target = separatorFromDisplay(*text);
    }
    if (search) {
        // The key is still first among the positionals, so search KEY FILE1 FILE2 gives three.
        if (options.files.size() != 3) {
            error = "search needs a key and two files";
            return std::nullopt;
        }
        // The key passes the same UTF-8 and GBK checks as the separators; after the erase, files
        // holds just the two files.
        const std::optional<std::string> key = argumentText(options.files.front(), options.input.gbk, "the key", error);
        if (!key) return std::nullopt;
        options.key = *key;
        options.files.erase(options.files.begin());
        return options;
    }
    const std::size_t wanted = options.command == "compare" ? 2 : 1;
    // parse with no file gets "-", the same as naming it; compare gets no default.
    if (options.command == "parse" && options.files.empty()) options.files.push_back("-");
    // Extra files are refused too: compare a b c fails with "compare needs two files".
    if (options.files.size() != wanted) {
        error = options.command == "compare" ? "compare needs two files" : "parse takes one file";
        return std::nullopt;
    }
    return options;
}

}  // namespace varimonde
