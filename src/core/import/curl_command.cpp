// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/curl_command.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/text/code_page.h"
#include "core/text/gbk_literal.h"
#include "core/text/gbk_text.h"

namespace varimonde {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The length of a line break at `pos` (LF or CR LF), or 0.
std::size_t lineBreakAt(std::string_view text, std::size_t pos) {
    // A lone CR is not a line break here and gives 0.
    if (pos < text.size() && text[pos] == '\n') return 1;
    if (pos + 1 < text.size() && text[pos] == '\r' && text[pos + 1] == '\n') return 2;
    return 0;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && asciiLower(a) == asciiLower(b);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Up to `most` hex digits from `pos`; their value, `pos` moved past them. Nothing without a digit.
std::optional<char32_t> readHex(std::string_view text, std::size_t& pos, std::size_t most) {
    // At most eight digits are read, so the value always fits in 32 bits.
    char32_t value = 0;
    std::size_t used = 0;
    for (; used < most && pos < text.size() && hexDigit(text[pos]) >= 0; ++used, ++pos)
        value = value * 16 + static_cast<char32_t>(hexDigit(text[pos]));
    if (used == 0) return std::nullopt;
    return value;
}

// A code point written as an escape, in GBK ("?" where GBK lacks it).
std::string gbkOfCodePoint(char32_t codePoint) {
    std::u16string utf16;
    // Values beyond U+10FFFF and lone surrogates become U+FFFD before the conversion.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = 0xFFFD;
    if (codePoint >= 0x10000) {
        // U+1F600 minus 0x10000 is 0xF600. 0xF600 >> 10 = 0x3D gives 0xD83D, and 0xF600 & 0x3FF =
        // 0x200 gives 0xDE00.
        utf16.push_back(static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10)));
        utf16.push_back(static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF)));
    } else {
        utf16.push_back(static_cast<char16_t>(codePoint));
    }
    return utf16ToGbk(utf16);
}

const std::string& unbalancedQuote() {
    return u8"命令中的引号不成对"_gbk;
}

// Collects the words of one command while a splitter walks it.
class WordCollector {
  public:
    // Only a reference to `words` is kept, so the vector must outlive the collector.
    explicit WordCollector(std::vector<ShellWord>& words) : words_(words) {}
    void append(std::string_view bytes) {
        current_.append(bytes);
        started_ = true;
    }
    void push(char c) { append(std::string_view(&c, 1)); }
    // Quotes make a word even when they hold nothing ('' is an empty argument).
    void start() { started_ = true; }
    // A word is pushed only if something started it. Runs of blanks therefore give no empty words,
    // while a quoted '' still gives one.
    void end() {
        if (started_) words_.push_back({std::move(current_), false});
        current_.clear();
        started_ = false;
    }
    // The pending word is closed first, so in PowerShell `x=1` gives "x", "=", "1" as three words.
    void punctuation(std::string_view mark) {
        end();
        words_.push_back({std::string(mark), true});
    }

  private:
    std::vector<ShellWord>& words_;
    std::string current_;
    bool started_ = false;
};

// The escape character at `pos` outside quotes (bash's backslash, PowerShell's backtick): before a
// line break it continues the line, else the next character stands for itself. `pos` is moved past
// both; false at the very end of the text.
bool takeEscaped(std::string_view text, std::size_t& pos, WordCollector& word, std::string& error) {
    // An escape character as the very last byte has nothing to escape, so the command is refused.
    if (pos + 1 >= text.size()) {
        error = u8"命令以转义符结尾"_gbk;
        return false;
    }
    // The escape and its LF or CR LF are both dropped without ending the word. Text on the next
    // line therefore joins the current word unless a blank comes first.
    if (const std::size_t lineBreak = lineBreakAt(text, pos + 1)) {
        pos += 1 + lineBreak;
        return true;
    }
    // charLength takes a double-byte character after the escape whole, so its trail byte is never
    // read alone.
    word.append(text.substr(pos + 1, charLength(text, pos + 1)));
    pos += 1 + charLength(text, pos + 1);
    return true;
}

// ---- bash -------------------------------------------------------------------------------------

// One escape of $'...' at `pos` (just after the backslash); `pos` moved past it.
void readAnsiCEscape(std::string_view text, std::size_t& pos, WordCollector& word) {
    // `pos` now points past the escape letter, and every branch below consumes from there.
    const char c = text[pos++];
    static constexpr std::array<std::pair<char, char>, 11> kSimple{{{'n', '\n'},
                                                                    {'r', '\r'},
                                                                    {'t', '\t'},
                                                                    {'a', '\a'},
                                                                    {'b', '\b'},
                                                                    {'e', '\x1b'},
                                                                    {'f', '\f'},
                                                                    {'v', '\v'},
                                                                    {'\\', '\\'},
                                                                    {'\'', '\''},
                                                                    {'"', '"'}}};
    for (const auto& [escape, meaning] : kSimple)
        if (c == escape) return word.push(meaning);
    if (c == 'x') {
        // \xHH is a byte, kept as the byte.
        if (const std::optional<char32_t> value = readHex(text, pos, 2)) return word.push(static_cast<char>(*value));
    } else if (c == 'u' || c == 'U') {
        if (const std::optional<char32_t> value = readHex(text, pos, c == 'u' ? 4 : 8))
            return word.append(gbkOfCodePoint(*value));
    } else if (c >= '0' && c <= '7') {
        // Up to three octal digits in all, counting this one: "\101" gives 65, "A".
        unsigned value = static_cast<unsigned>(c - '0');
        for (int digits = 1; digits < 3 && pos < text.size() && text[pos] >= '0' && text[pos] <= '7'; ++digits)
            value = value * 8 + static_cast<unsigned>(text[pos++] - '0');
        return word.push(static_cast<char>(value));
    }
    // Anything else stands as written, backslash included.
    word.push('\\');
    // Steps back onto the escape letter so it is copied after the backslash: "\q" stays "\q".
    pos -= 1;
    word.append(text.substr(pos, charLength(text, pos)));
    pos += charLength(text, pos);
}

bool splitBash(std::string_view text, WordCollector& word, std::string& error) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        const std::size_t length = charLength(text, pos);
        // A double-byte character is appended whole, so a trail byte equal to a quote or backslash
        // never acts as one.
        if (length == 2) {
            word.append(text.substr(pos, 2));
            pos += 2;
        } else if (isBlank(c)) {
            word.end();
            ++pos;
        } else if (c == '\\') {
            if (!takeEscaped(text, pos, word, error)) return false;
        } else if (c == '\'') {
            // Inside single quotes nothing is special. The text up to the next quote is taken as
            // it stands.
            const std::size_t close = text.find('\'', pos + 1);
            if (close == std::string_view::npos) {
                error = unbalancedQuote();
                return false;
            }
            // Starting the word first makes '' an empty argument rather than nothing.
            word.start();
            word.append(text.substr(pos + 1, close - pos - 1));
            pos = close + 1;
        } else if (c == '$' && pos + 1 < text.size() && text[pos + 1] == '\'') {
            word.start();
            pos += 2;
            while (pos < text.size() && text[pos] != '\'') {
                // A backslash as the last byte inside $'...' is copied as a plain byte. The loop
                // then ends and the quote is reported unbalanced.
                if (text[pos] == '\\' && pos + 1 < text.size()) {
                    ++pos;
                    readAnsiCEscape(text, pos, word);
                    continue;
                }
                word.append(text.substr(pos, charLength(text, pos)));
                pos += charLength(text, pos);
            }
            if (pos >= text.size()) {
                error = unbalancedQuote();
                return false;
            }
            ++pos;
        } else if (c == '"') {
            word.start();
            ++pos;
            while (pos < text.size() && text[pos] != '"') {
                if (text[pos] == '\\' && pos + 1 < text.size()) {
                    if (const std::size_t lineBreak = lineBreakAt(text, pos + 1)) {
                        pos += 1 + lineBreak;
                        continue;
                    }
                    const char next = text[pos + 1];
                    if (next == '$' || next == '`' || next == '"' || next == '\\') {
                        word.push(next);
                        pos += 2;
                        continue;
                    }
                }
                word.append(text.substr(pos, charLength(text, pos)));
                pos += charLength(text, pos);
            }
            if (pos >= text.size()) {
                error = unbalancedQuote();
                return false;
            }
            ++pos;
        } else {
            // Outside quotes, "$", "`" and the like are kept as literal characters. Nothing is
            // substituted.
            word.push(c);
            ++pos;
        }
    }
    // Flushes the last word, which no trailing blank may have ended.
    word.end();
    return true;
}

// ---- cmd --------------------------------------------------------------------------------------

// What cmd hands to the program: carets taken away (outside cmd's own quotes), "^ line break"
// continuing the line. A caret-escaped quote reaches the program as a quote but does not open
// or close cmd's quoting, which is why browsers write ^"...^".
bool removeCmdCarets(std::string_view text, std::string& out, std::string& error) {
    // `quoted` follows cmd's own quoting, toggled only by quotes that no caret precedes.
    bool quoted = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t length = charLength(text, pos);
        const char c = text[pos];
        if (length == 1 && c == '^' && !quoted) {
            if (pos + 1 >= text.size()) {
                error = u8"命令以转义符结尾"_gbk;
                return false;
            }
            if (const std::size_t lineBreak = lineBreakAt(text, pos + 1)) {
                pos += 1 + lineBreak;
                // "^" and two line breaks: a line break inside the value.
                if (const std::size_t second = lineBreakAt(text, pos)) {
                    out.push_back('\n');
                    pos += second;
                }
                continue;
            }
            // The character after the caret is copied and the caret dropped. Because this skips
            // the toggle below, ^" yields a quote without changing `quoted`.
            out.append(text.substr(pos + 1, charLength(text, pos + 1)));
            pos += 1 + charLength(text, pos + 1);
            continue;
        }
        if (length == 1 && c == '"') quoted = !quoted;
        out.append(text.substr(pos, length));
        pos += length;
    }
    return true;
}

// The program's own argument rules (the C runtime's): backslashes count only before a quote.
bool splitCmdArguments(std::string_view text, WordCollector& word, std::string& error) {
    bool quoted = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t length = charLength(text, pos);
        const char c = text[pos];
        if (length == 2) {
            word.append(text.substr(pos, 2));
            pos += 2;
        } else if (c == '\\') {
            std::size_t count = 0;
            while (pos < text.size() && text[pos] == '\\') ++count, ++pos;
            const bool beforeQuote = pos < text.size() && text[pos] == '"';
            word.append(std::string(beforeQuote ? count / 2 : count, '\\'));
            if (beforeQuote && count % 2 == 1) {
                word.push('"');
                ++pos;
            }
        } else if (c == '"') {
            word.start();
            // Inside quotes, "" stands for one literal quote and quoting stays on.
            if (quoted && pos + 1 < text.size() && text[pos + 1] == '"') {
                word.push('"');
                pos += 2;
                continue;
            }
            quoted = !quoted;
            ++pos;
        } else if (isBlank(c) && !quoted) {
            word.end();
            ++pos;
        } else {
            word.push(c);
            ++pos;
        }
    }
    // Quoting still open at the end is an error, and no words are ended.
    if (quoted) {
        error = unbalancedQuote();
        return false;
    }
    word.end();
    return true;
}

// ---- PowerShell -------------------------------------------------------------------------------

// One escape of a "..." string at `pos` (just after the backtick); `pos` moved past it.
void readPowerShellEscape(std::string_view text, std::size_t& pos, WordCollector& word) {
    // `pos` is on the character after the backtick, and each branch moves it past what it reads.
    const char c = text[pos];
    static constexpr std::array<std::pair<char, char>, 6> kSimple{
        {{'n', '\n'}, {'r', '\r'}, {'t', '\t'}, {'0', '\0'}, {'e', '\x1b'}, {'a', '\a'}}};
    for (const auto& [escape, meaning] : kSimple)
        if (c == escape) {
            ++pos;
            return word.push(meaning);
        }
    // `u{...}` takes one to six hex digits and a closing brace. Without these the "u" is taken as
    // itself below.
    if (c == 'u' && pos + 1 < text.size() && text[pos + 1] == '{') {
        std::size_t digits = pos + 2;
        const std::optional<char32_t> value = readHex(text, digits, 6);
        if (value && digits < text.size() && text[digits] == '}') {
            pos = digits + 1;
            return word.append(gbkOfCodePoint(*value));
        }
    }
    // An unknown escape keeps only the character, so "`$" gives "$" and "``" gives one backtick.
    word.append(text.substr(pos, charLength(text, pos)));
    pos += charLength(text, pos);
}

bool isPowerShellPunctuation(char c) {
    return c == '{' || c == '}' || c == '=' || c == ';' || c == '(' || c == ')' || c == ',';
}

bool splitPowerShell(std::string_view text, WordCollector& word, std::string& error) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t length = charLength(text, pos);
        const char c = text[pos];
        if (length == 2) {
            word.append(text.substr(pos, 2));
            pos += 2;
        } else if (isBlank(c)) {
            word.end();
            ++pos;
        } else if (c == '`') {
            if (!takeEscaped(text, pos, word, error)) return false;
        } else if (c == '\'') {
            word.start();
            // Quotes doubled inside '...' become one, so 'it''s' gives "it's". The loop ends at
            // the first quote not followed by another.
            for (++pos;; ++pos) {
                const std::size_t close = text.find('\'', pos);
                if (close == std::string_view::npos) {
                    error = unbalancedQuote();
                    return false;
                }
                word.append(text.substr(pos, close - pos));
                pos = close + 1;
                if (pos >= text.size() || text[pos] != '\'') break;
                word.push('\'');  // '' inside '...' is one quote
            }
        } else if (c == '"') {
            word.start();
            ++pos;
            // Double-quoted text: "" is a literal quote, backtick escapes are read, and "$" names
            // are not expanded.
            for (;;) {
                if (pos >= text.size()) {
                    error = unbalancedQuote();
                    return false;
                }
                if (text[pos] == '"') {
                    ++pos;
                    if (pos < text.size() && text[pos] == '"') {
                        word.push('"');
                        ++pos;
                        continue;
                    }
                    break;
                }
                // A backtick with nothing after it is appended as a plain byte, and the loop then
                // reports the unbalanced quote.
                if (text[pos] == '`' && pos + 1 < text.size()) {
                    ++pos;
                    readPowerShellEscape(text, pos, word);
                    continue;
                }
                word.append(text.substr(pos, charLength(text, pos)));
                pos += charLength(text, pos);
            }
        } else if (c == '@' && pos + 1 < text.size() && text[pos + 1] == '{') {
            word.punctuation("@{");
            pos += 2;
        } else if (isPowerShellPunctuation(c)) {
            // Punctuation always ends the current word, even mid-word as in `a(b`.
            word.punctuation(text.substr(pos, 1));
            ++pos;
        } else {
            word.push(c);
            ++pos;
        }
    }
    word.end();
    return true;
}

// ---- reading the words ------------------------------------------------------------------------

// Options of curl that take a value we do not use; their value must not be taken for the URL.
bool takesIgnoredValue(std::string_view option) {
    // The 34 options listed each consume the following word. An option missing from this list is
    // treated as a flag, so its value could be taken for the URL.
    static constexpr std::array<std::string_view, 34> kOptions{"-o",
                                                               "--output",
                                                               "-u",
                                                               "--user",
                                                               "-x",
                                                               "--proxy",
                                                               "-F",
                                                               "--form",
                                                               "-m",
                                                               "--max-time",
                                                               "-w",
                                                               "--write-out",
                                                               "-T",
                                                               "--upload-file",
                                                               "--cacert",
                                                               "--cert",
                                                               "--key",
                                                               "-r",
                                                               "--range",
                                                               "-E",
                                                               "--connect-timeout",
                                                               "--resolve",
                                                               "--interface",
                                                               "-c",
                                                               "--cookie-jar",
                                                               "--retry",
                                                               "-K",
                                                               "--config",
                                                               "--limit-rate",
                                                               "--proxy-user",
                                                               "--form-string",
                                                               "--http-version",
                                                               "-U",
                                                               "--max-redirs"};
    return std::find(kOptions.begin(), kOptions.end(), option) != kOptions.end();
}

bool isDataOption(std::string_view option) {
    return option == "-d" || option == "--data" || option == "--data-raw" || option == "--data-binary" ||
           option == "--data-ascii" || option == "--data-urlencode";
}

// A "Name: value" header argument as a field; a header without a colon or with an empty value
// after ";" (curl's way to send an empty header) keeps what it has.
HeaderField headerOf(std::string_view argument) {
    // When isPseudoHeader holds, the search starts after the first byte, so the leading colon of a
    // name such as ":authority" is not taken as the separator.
    const std::size_t colon = argument.find(':', isPseudoHeader(argument) ? 1 : 0);
    if (colon == std::string_view::npos) {
        std::string_view name = argument;
        // "X-Empty;" becomes the name "X-Empty" with an empty value.
        if (!name.empty() && name.back() == ';') name.remove_suffix(1);
        return {std::string(trimBlanks(name)), ""};
    }
    return {std::string(trimBlanks(argument.substr(0, colon))), std::string(trimBlanks(argument.substr(colon + 1)))};
}

// The URL with `data` added to its query (curl -G).
void appendToQuery(std::string& url, std::string_view data) {
    const std::size_t fragment = url.find('#');
    const std::size_t end = fragment == std::string::npos ? url.size() : fragment;
    const bool hasQuery = url.find('?') < end;
    std::string addition = (hasQuery ? "&" : "?") + std::string(data);
    url.insert(end, addition);
}

// The value of an option given as "-Hvalue" or "--header=value", or nothing.
std::optional<std::string_view> attachedValue(std::string_view word, std::string_view shortForm,
                                              std::string_view longForm) {
    // Only an option glued to its value matches: "-Hfoo" gives "foo" and "--header=foo" gives
    // "foo". A bare "-H" or "--header" is handled by the caller.
    if (word.size() > 2 && word.substr(0, 2) == shortForm) return word.substr(2);
    if (word.size() > longForm.size() && word.substr(0, longForm.size()) == longForm && word[longForm.size()] == '=')
        return word.substr(longForm.size() + 1);
    return std::nullopt;
}

void readCurlArguments(const std::vector<ShellWord>& words, std::size_t first, HttpMessage& request) {
    bool getData = false;
    std::string data;
    std::string method;
    bool head = false;
    // Consumes the next word by moving `i`. At the end of the words it returns an empty view and
    // leaves `i` where it is.
    const auto value = [&](std::size_t& i) -> std::string_view {
        return i + 1 < words.size() ? std::string_view(words[++i].text) : std::string_view();
    };
    for (std::size_t i = first; i < words.size(); ++i) {
        const std::string_view word = words[i].text;
        // Punctuation can only come from the PowerShell splitter, so the rest of the words are
        // left unread.
        if (words[i].punctuation) break;  // a PowerShell statement follows the command
        // The first non-option word becomes the URL and later ones are ignored. An empty word
        // counts as non-option too.
        if (word.empty() || word[0] != '-') {
            if (request.url.empty()) request.url = std::string(word);
            continue;
        }
        if (word == "-H" || word == "--header") {
            request.headers.push_back(headerOf(value(i)));
        } else if (const auto attached = attachedValue(word, "-H", "--header")) {
            request.headers.push_back(headerOf(*attached));
        } else if (word == "-b" || word == "--cookie") {
            const std::string_view cookies = value(i);
            // Without "=" the value names a cookie file to read, which is not ours to open.
            if (cookies.find('=') != std::string_view::npos) request.cookies.emplace_back(cookies);
        } else if (isDataOption(word)) {
            const std::string_view given = value(i);
            // "@file" reads a file (not with --data-raw); the file's content is not in the text.
            if (!given.empty() && given[0] == '@' && word != "--data-raw") continue;
            // Several data options are joined with "&", so "-d a=1 -d b=2" gives "a=1&b=2".
            if (!data.empty()) data.push_back('&');
            data.append(given);
        } else if (word == "--url") {
            request.url = std::string(value(i));
        } else if (word == "-X" || word == "--request") {
            method = std::string(value(i));
        } else if (word == "-A" || word == "--user-agent") {
            request.headers.push_back({"User-Agent", std::string(value(i))});
        } else if (word == "-e" || word == "--referer") {
            request.headers.push_back({"Referer", std::string(value(i))});
        } else if (word == "-G" || word == "--get") {
            getData = true;
        } else if (word == "-I" || word == "--head") {
            head = true;
        } else if (takesIgnoredValue(word)) {
            // Skips the option's value, which is not read.
            ++i;
        }
    }
    // With -G the data moves into the query and the body ends up empty, so the method below comes
    // out as GET.
    if (getData && !data.empty()) {
        appendToQuery(request.url, data);
        data.clear();
    }
    request.body = data;
    // An explicit -X wins, then -I gives HEAD, then a body gives POST, and otherwise GET.
    request.method = !method.empty() ? method : head ? "HEAD" : data.empty() ? "GET" : "POST";
}

// The string in `words` at `i` when it is not punctuation.
std::optional<std::string_view> stringAt(const std::vector<ShellWord>& words, std::size_t i) {
    if (i >= words.size() || words[i].punctuation) return std::nullopt;
    return words[i].text;
}

bool isPunctuation(const std::vector<ShellWord>& words, std::size_t i, std::string_view mark) {
    return i < words.size() && words[i].punctuation && words[i].text == mark;
}

// The entries of a hash literal "@{ "name"="value" ... }" starting at `i` (on "@{"); `i` left on
// its closing brace.
void readHashLiteral(const std::vector<ShellWord>& words, std::size_t& i, std::vector<HeaderField>& fields) {
    for (++i; i < words.size() && !isPunctuation(words, i, "}"); ++i) {
        if (words[i].punctuation) continue;  // ";" between entries
        // An entry needs a name, then "=", then a non-punctuation value. Anything else, such as a
        // name followed by another name, is skipped one word at a time.
        if (!isPunctuation(words, i + 1, "=")) continue;
        const std::optional<std::string_view> value = stringAt(words, i + 2);
        if (!value) continue;
        fields.push_back({words[i].text, std::string(*value)});
        // Together with the loop's increment this moves past the value, onto the next entry or the
        // closing brace.
        i += 2;
    }
}

// A web session's cookies: New-Object System.Net.Cookie("name", "value", ...).
void readSessionCookies(const std::vector<ShellWord>& words, HttpMessage& request) {
    // Scans all the words, not only those after the command, for the pattern Cookie ( name ,
    // value. The extra constructor arguments are not read.
    for (std::size_t i = 0; i + 4 < words.size(); ++i) {
        if (words[i].punctuation || !equalsIgnoringCase(words[i].text, "System.Net.Cookie")) continue;
        if (!isPunctuation(words, i + 1, "(") || !isPunctuation(words, i + 3, ",")) continue;
        const std::optional<std::string_view> name = stringAt(words, i + 2);
        const std::optional<std::string_view> value = stringAt(words, i + 4);
        if (name && value) request.cookies.push_back(std::string(*name) + "=" + std::string(*value));
    }
}

// The session's user agent: $session.UserAgent = "...".
void readSessionUserAgent(const std::vector<ShellWord>& words, HttpMessage& request) {
    for (std::size_t i = 0; i + 2 < words.size(); ++i) {
        const std::string& word = words[i].text;
        // Matches any word ending in ".UserAgent" regardless of case, such as
        // "$session.UserAgent".
        if (words[i].punctuation || word.size() < 10 ||
            !equalsIgnoringCase(word.substr(word.size() - 10), ".UserAgent"))
            continue;
        if (!isPunctuation(words, i + 1, "=")) continue;
        if (const std::optional<std::string_view> agent = stringAt(words, i + 2))
            request.headers.push_back({"User-Agent", std::string(*agent)});
    }
}

void readWebRequestArguments(const std::vector<ShellWord>& words, std::size_t first, HttpMessage& request) {
    readSessionUserAgent(words, request);
    readSessionCookies(words, request);
    // Starts as GET, and a -Method argument below can replace it.
    request.method = "GET";
    for (std::size_t i = first; i < words.size(); ++i) {
        if (words[i].punctuation) continue;
        const std::string name = asciiLower(words[i].text);
        const std::optional<std::string_view> value = stringAt(words, i + 1);
        // Parameter names are compared in lower case, so "-Headers" and "-HEADERS" both match. `i`
        // is left on "@{" for readHashLiteral, which moves it to the closing brace.
        if (name == "-headers" && isPunctuation(words, i + 1, "@{")) {
            ++i;
            readHashLiteral(words, i, request.headers);
            continue;
        }
        if (!value) continue;
        if (name == "-uri")
            request.url = std::string(*value);
        else if (name == "-method")
            request.method = asciiLower(*value) == "default" ? "GET" : std::string(*value);
        else if (name == "-contenttype")
            request.headers.push_back({"Content-Type", std::string(*value)});
        else if (name == "-useragent")
            request.headers.push_back({"User-Agent", std::string(*value)});
        else if (name == "-body")
            request.body = std::string(*value);
        else
            continue;
        // Consumes the value word. For an unknown parameter `i` is not advanced, so its value is
        // then itself tried as a name.
        ++i;
    }
}

bool isCurlProgram(std::string_view word) {
    const std::string lower = asciiLower(word);
    // Only the last path part is compared, so "C:\tools\CURL.EXE" and "/usr/bin/curl" both count.
    const std::size_t slash = lower.find_last_of("/\\");
    const std::string_view name = std::string_view(lower).substr(slash == std::string::npos ? 0 : slash + 1);
    return name == "curl" || name == "curl.exe";
}

bool isWebRequestCommand(std::string_view word) {
    const std::string lower = asciiLower(word);
    return lower == "invoke-webrequest" || lower == "invoke-restmethod" || lower == "iwr" || lower == "irm";
}

}  // namespace

ShellDialect guessShellDialect(std::string_view command) {
    const std::string lower = asciiLower(command);
    // PowerShell is tested first. A command naming curl.exe or ending lines with a backtick is
    // PowerShell even if it also holds ^".
    if (lower.find("invoke-webrequest") != std::string::npos || lower.find("invoke-restmethod") != std::string::npos ||
        lower.find("curl.exe") != std::string::npos || lower.find("`\n") != std::string::npos ||
        lower.find("`\r\n") != std::string::npos)
        return ShellDialect::PowerShell;
    // A caret before a quote or a line break marks cmd. These tests use the original text, where
    // case makes no difference.
    if (command.find("^\"") != std::string_view::npos || command.find("^\n") != std::string_view::npos ||
        command.find("^\r\n") != std::string_view::npos)
        return ShellDialect::Cmd;
    return ShellDialect::Bash;
}

bool splitShellWords(std::string_view command, ShellDialect dialect, std::vector<ShellWord>& words,
                     std::string& error) {
    // `words` is emptied first, so on failure it holds only what was split before the error.
    words.clear();
    WordCollector word(words);
    if (dialect == ShellDialect::Bash) return splitBash(command, word, error);
    if (dialect == ShellDialect::PowerShell) return splitPowerShell(command, word, error);
    std::string arguments;
    // cmd takes two passes, as Windows does. cmd first removes carets, then the program splits
    // what is left under the C runtime's rules.
    return removeCmdCarets(command, arguments, error) && splitCmdArguments(arguments, word, error);
}

namespace {

// The start of a text in lower case, as far as the recognisers look.
std::string lowerStartOf(std::string_view text) {
    // Only the first 65536 bytes are lowered, which bounds the work on a very large pasted text.
    return asciiLower(text.substr(0, std::min<std::size_t>(text.size(), 1 << 16)));
}

bool namesWebRequest(std::string_view lower) {
    return lower.find("invoke-webrequest") != std::string_view::npos ||
           lower.find("invoke-restmethod") != std::string_view::npos;
}

}  // namespace

bool looksLikeCurlCommand(std::string_view text) {
    const std::string_view trimmed = trimBlanks(text);
    std::size_t start = 0;
    while (start < trimmed.size() && isBlank(trimmed[start])) ++start;
    std::size_t end = start;
    while (end < trimmed.size() && !isBlank(trimmed[end])) ++end;
    // The URL and option tests below look at the first 64 KiB of the whole text, not just at the
    // first word.
    const std::string lower = lowerStartOf(text);
    // "curl" alone could start a sentence; a command also names a URL or gives an option.
    if (isCurlProgram(trimmed.substr(start, end - start)) &&
        (lower.find("://") != std::string::npos || lower.find(" -") != std::string::npos))
        return true;
    // Failing the curl test, a text naming Invoke-WebRequest or Invoke-RestMethod still counts.
    return namesWebRequest(lower);
}

bool looksLikeWebRequestCommand(std::string_view text) {
    return namesWebRequest(lowerStartOf(text));
}

bool readCurlCommand(std::string_view command, HttpMessage& request, std::string& error) {
    std::vector<ShellWord> words;
    // `request` is reset only after a successful split, so a splitting error leaves the caller's
    // request as it was.
    if (!splitShellWords(command, guessShellDialect(command), words, error)) return false;
    request = HttpMessage{};
    // Words before the first curl or web-request command are passed over, such as `$session =
    // New-Object ...`. Only the first such command is read.
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].punctuation) continue;
        if (isCurlProgram(words[i].text)) {
            readCurlArguments(words, i + 1, request);
            break;
        }
        if (isWebRequestCommand(words[i].text)) {
            readWebRequestArguments(words, i + 1, request);
            break;
        }
    }
    // A command without a URL is refused even though its other fields have been filled.
    if (request.url.empty()) {
        error = u8"命令中没有找到网址"_gbk;
        return false;
    }
    return true;
}

}  // namespace varimonde
