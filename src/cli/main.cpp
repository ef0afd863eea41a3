// varimonde-cli: the parsing, comparison and item search of the window, for scripts.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "cli/cli_options.h"
#include "core/compare/compare_sides.h"
#include "core/search/search_items.h"
#include "core/text/code_page.h"
#include "core/text/gbk_literal.h"
#include "core/text/gbk_text.h"

using namespace varimonde;

namespace {

// The whole content of a file, or of standard input for "-"; false, with the reason, when it
// cannot be read (a folder, a file without permission, a read that fails half-way).
bool readBytes(const std::string& file, std::string& bytes, std::string& error) {
    const int fd = file == "-" ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read " + file + ": " + std::strerror(errno);
        return false;
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = "cannot read " + file + ": " + std::strerror(errno);
        break;
    }
    if (fd != STDIN_FILENO) ::close(fd);
    return error.empty();
}

bool readInput(const std::string& file, bool gbkInput, std::string& text, std::string& error) {
    std::string bytes;
    if (!readBytes(file, bytes, error)) return false;
    // The input box holds CR LF line breaks whatever was pasted.
    const std::string gbkText = gbkInput ? bytes : gbkFromUtf8(bytes);
    text = replaceAll(replaceAll(gbkText, "\r\n", "\n"), "\n", "\r\n");
    return true;
}

std::string escapeField(std::string_view gbkField) {
    const std::string utf8 = utf8FromGbk(gbkField);
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

void printRow(std::ostream& out, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (std::string_view field : fields) {
        if (!first) out << '\t';
        out << escapeField(field);
        first = false;
    }
    out << '\n';
}

// A box's text as printed: UTF-8, LF line breaks.
std::string boxText(std::string_view gbkText) {
    return replaceAll(utf8FromGbk(gbkText), "\r\n", "\n");
}

ParseResult parseText(const CliOptions& options, const std::string& text, Side side) {
    // The window asks whether to go on; scripts always go on.
    const auto goOn = [](const ParseQuestion&) { return true; };
    return parseItems(text, options.profile, side, {options.decode, options.sort}, goOn);
}

int runParse(const CliOptions& options) {
    std::string text;
    std::string error;
    if (!readInput(options.files[0], options.gbkInput, text, error)) {
        std::cerr << "varimonde-cli: " << error << '\n';
        return 2;
    }
    const ParseResult result = parseText(options, text, Side::One);
    for (const Item& item : result.items) printRow(std::cout, {item.ordinal, item.name, item.value, item.altValue});
    std::cout << '\n';
    if (result.resultText) std::cout << boxText(*result.resultText);
    std::cout << '\n';
    return 0;
}

// Both files parsed as the two sides; false (after the message) when one cannot be read.
bool parseBothSides(const CliOptions& options, ParseResult& side1, ParseResult& side2) {
    std::string texts[2];
    for (int i = 0; i < 2; ++i) {
        std::string error;
        if (!readInput(options.files[static_cast<std::size_t>(i)], options.gbkInput, texts[i], error)) {
            std::cerr << "varimonde-cli: " << error << '\n';
            return false;
        }
    }
    side1 = parseText(options, texts[0], Side::One);
    side2 = parseText(options, texts[1], Side::Two);
    return true;
}

SideRows sideRowsOf(const ParseResult& side) {
    SideRows rows;
    for (const Item& item : side.items) rows.names.push_back(item.name), rows.values.push_back(item.value);
    return rows;
}

int runSearch(const CliOptions& options) {
    ParseResult side1;
    ParseResult side2;
    if (!parseBothSides(options, side1, side2)) return 2;
    const std::string& key = options.key;
    const SearchColumn column = options.byValue ? SearchColumn::Value : SearchColumn::Name;
    std::cout << boxText(
        searchItems(key, sideRowsOf(side1), sideRowsOf(side2), column, options.match, options.profile.profileWord));
    return 0;
}

int runCompare(const CliOptions& options) {
    ParseResult side1;
    ParseResult side2;
    if (!parseBothSides(options, side1, side2)) return 2;
    const ComparisonResult result = compareSides(sideRowsOf(side1), sideRowsOf(side2), options.match);

    std::cout << escapeField(u8"[1号]缺少"_gbk) << '\n';
    std::size_t position = 0;
    for (std::size_t row : result.missingOnSide1)
        printRow(std::cout, {std::to_string(++position), side2.items[row].name, side2.items[row].value});
    std::cout << escapeField(u8"[2号]缺少"_gbk) << '\n';
    position = 0;
    for (std::size_t row : result.missingOnSide2)
        printRow(std::cout, {std::to_string(++position), side1.items[row].name, side1.items[row].value});
    std::cout << escapeField(u8"值异同"_gbk) << '\n';
    position = 0;
    for (const ValueDifference& difference : result.differences)
        printRow(std::cout, {std::to_string(++position), side1.items[difference.row1].name,
                             side1.items[difference.row1].value, side2.items[difference.row2].value});
    std::cout << escapeField(comparisonSummary(result, options.profile.profileWord)) << '\n';
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    std::ios::sync_with_stdio(false);
    std::string error;
    const std::optional<CliOptions> options = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "varimonde-cli: " << error << "\n\n" << usageText();
        return 2;
    }
    if (options->command == "help") {
        std::cout << usageText();
        return 0;
    }
    if (options->command == "version") {
        std::cout << "varimonde-cli " << VARIMONDE_VERSION << '\n';
        return 0;
    }
    int status = 0;
    if (options->command == "search")
        status = runSearch(*options);
    else
        status = options->command == "parse" ? runParse(*options) : runCompare(*options);
    // Output that could not be written (a full disk, a closed pipe) is a failure, not a success.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "varimonde-cli: cannot write the output: " << std::strerror(errno) << '\n';
        return 1;
    }
    return status;
}
