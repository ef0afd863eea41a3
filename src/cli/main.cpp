// SPDX-License-Identifier: GPL-3.0-or-later
// varimonde-cli: the parsing, comparison and item search of the window, for scripts.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "cli/cli_options.h"
#include "cli/input_text.h"
#include "cli/json_results.h"
#include "cli/output_buffer.h"
#include "cli/printed_text.h"
#include "cli/tsv_results.h"
#include "core/compare/compare_sides.h"
#include "core/items/parsed_side.h"
#include "core/process/heap_reuse.h"
#include "core/search/search_items.h"
#include "core/text/gbk_literal.h"

using namespace varimonde;

namespace {

// A file read and parsed as a side; false (after the message) when it cannot be read. `otherForms`:
// whether the values' other forms are printed.
bool parseFile(const CliOptions& options, const std::string& file, Side side, bool otherForms, ParsedSide& parsed) {
    std::string text;
    std::string error;
    // The message goes to stderr here; callers only turn false into status 2.
    if (!readImportedInput(file, options.input, options.import, options.analysis, text, error)) {
        std::cerr << "varimonde-cli: " << error << '\n';
        return false;
    }
    // The window asks whether to go on; scripts always go on.
    const auto goOn = [](const ParseQuestion&) { return true; };
    // Other forms are asked for only by parse, whose output prints them.
    const ParseOptions parse{.decode = options.decode, .autoSort = options.sort, .otherForms = otherForms};
    parsed = parseSide(std::move(text), options.profile, side, parse, goOn);
    return true;
}

// Both files parsed as the two sides, each as soon as it is read. The comparison and the search
// read only the values as shown.
bool parseBothSides(const CliOptions& options, ParsedSide& side1, ParsedSide& side2) {
    // The && stops early, so the second file is not read when the first fails.
    return parseFile(options, options.files[0], Side::One, false, side1) &&
           parseFile(options, options.files[1], Side::Two, false, side2);
}

int runParse(const CliOptions& options, OutputBuffer& out) {
    ParsedSide side;
    // parse reads only the first file, as side one.
    if (!parseFile(options, options.files[0], Side::One, true, side)) return 2;
    if (options.format == "json") {
        printParseJson(out, side);
        return 0;
    }
    const SideRows& rows = side.rows;
    AlternateCursor alternates(side);
    // Rows from 1, each with its name, its value as shown and its other form.
    for (std::size_t row = 0; row < side.size(); ++row)
        printRow(out, row + 1, {rows.names[row], rows.values[row], alternates.valueOf(row)});
    // An empty line separates the rows from the result text, and one more line break ends the
    // output.
    out.push('\n');
    if (side.resultText) printBoxText(out, *side.resultText);
    out.push('\n');
    return 0;
}

int runSearch(const CliOptions& options, OutputBuffer& out) {
    ParsedSide side1;
    ParsedSide side2;
    if (!parseBothSides(options, side1, side2)) return 2;
    const SearchColumn column = options.byValue ? SearchColumn::Value : SearchColumn::Name;
    if (options.format == "json") {
        // JSON gets the hit rows of each side; the text form gets the core's ready-made box text,
        // which uses the profile word.
        printSearchJson(out, side1.rows, side2.rows, searchHits(options.key, side1.rows, column, options.match),
                        searchHits(options.key, side2.rows, column, options.match));
        return 0;
    }
    printBoxText(out,
                 searchItems(options.key, side1.rows, side2.rows, column, options.match, options.profile.profileWord));
    return 0;
}

void printLine(OutputBuffer& out, std::string_view gbkText) {
    printField(out, gbkText);
    out.push('\n');
}

int runCompare(const CliOptions& options, OutputBuffer& out) {
    ParsedSide side1;
    ParsedSide side2;
    if (!parseBothSides(options, side1, side2)) return 2;
    const SideRows& rows1 = side1.rows;
    const SideRows& rows2 = side2.rows;
    const ComparisonResult result = compareSides(rows1, rows2, options.match);
    // As diff and cmp: 0 the same, 1 different.
    const int status =
        result.missingOnSide1.empty() && result.missingOnSide2.empty() && result.differences.empty() ? 0 : 1;
    // --quiet returns before anything is written, so only the status tells the result.
    if (options.quiet) return status;
    if (options.format == "json") {
        printCompareJson(out, rows1, rows2, result, comparisonSummary(result, options.profile.profileWord));
        return status;
    }
    if (options.format == "tsv") {
        printCompareTsv(out, rows1, rows2, result);
        return status;
    }
    // Each of the three lists has a GBK heading and is numbered from 1 on its own; the first lists
    // side-2 rows.
    printLine(out, u8"[1号]缺少"_gbk);
    std::size_t position = 0;
    for (std::size_t row : result.missingOnSide1) printRow(out, ++position, {rows2.names[row], rows2.values[row]});
    printLine(out, u8"[2号]缺少"_gbk);
    position = 0;
    for (std::size_t row : result.missingOnSide2) printRow(out, ++position, {rows1.names[row], rows1.values[row]});
    printLine(out, u8"值异同"_gbk);
    position = 0;
    // A difference shows the side-1 name with the value from each side.
    for (const ValueDifference& difference : result.differences)
        printRow(out, ++position,
                 {rows1.names[difference.row1], rows1.values[difference.row1], rows2.values[difference.row2]});
    printLine(out, comparisonSummary(result, options.profile.profileWord));
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
    keepFreedHeapForReuse();
    std::ios::sync_with_stdio(false);
    std::string error;
    // argv[0], the program's name, is left out of the arguments.
    const std::optional<CliOptions> options = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        // A bad command line prints the message, then both usage texts, and exits with 2.
        std::cerr << "varimonde-cli: " << error << "\n\n" << usageText() << importUsageText();
        return 2;
    }
    OutputBuffer out(STDOUT_FILENO);
    int status = 0;
    if (options->command == "help")
        out.append(std::string(usageText()) + importUsageText());
    else if (options->command == "version")
        out.append(std::string("varimonde-cli ") + VARIMONDE_VERSION + "\n");
    else if (options->command == "har-list")
        status = runHarList(options->files[0], out);
    else if (options->command == "search")
        status = runSearch(*options, out);
    else
        status = options->command == "parse" ? runParse(*options, out) : runCompare(*options, out);
    // Output that could not be written (a full disk, a closed pipe) is trouble, not a result.
    if (!out.flush()) {
        std::cerr << "varimonde-cli: cannot write the output: " << std::strerror(errno) << '\n';
        return 2;
    }
    return status;
}
