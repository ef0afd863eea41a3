// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line options of varimonde-cli: the profile and its separators, the switches
// and the input files.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/imported_input.h"
#include "cli/input_text.h"
#include "core/compare/match_options.h"
#include "core/items/parse_items.h"
#include "core/items/profile_table.h"

namespace varimonde {

struct CliOptions {
    std::string command;  // "parse", "compare", "search", "har-list", "help" or "version"
    ProfileTexts profile;
    AnalysisProfile analysis = AnalysisProfile::Cookies;
    ImportOptions import;
    bool decode = false;
    bool sort = false;
    InputForm input;
    MatchOptions match;
    bool byValue = false;  // search: the values, not the names
    std::string key;       // search: in GBK
    std::vector<std::string> files;
    std::string format = "text";  // --format: text, json, or (compare) tsv
    bool quiet = false;           // compare: print nothing, only the exit status tells
};

// Returns the options or, in `error`, a message for a bad command line.
std::optional<CliOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error);

const char* usageText();

}  // namespace varimonde
