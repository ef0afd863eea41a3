// SPDX-License-Identifier: GPL-3.0-or-later
// The --from, --entry, --entry-url and --response options of varimonde-cli and the har-list
// command: an input given as a cURL command, a raw HTTP message or a HAR file is read into the
// part the profile analyses, as the window's import does. --from plain (the default) leaves the
// input exactly as it is read today.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/input_text.h"
#include "cli/output_buffer.h"
#include "core/items/profile_table.h"

namespace varimonde {

struct ImportOptions {
    std::string from = "plain";        // plain, auto, curl, raw or har
    std::optional<std::size_t> entry;  // from 1, as har-list numbers them
    std::optional<std::string> entryUrl;
    bool response = false;
};

enum class OptionUse { NotMine, Taken, Bad };

// Reads the option at `args[i]` when it is one of ours (moving `i` past its value); Bad, with a
// message in `error`, for a missing or wrong value.
OptionUse readImportOption(const std::vector<std::string>& args, std::size_t& i, ImportOptions& options,
                           std::string& error);

// The text the profile analyses from `file`. False, with a message in `error`, when the file cannot
// be read, is not of the form asked for, or holds nothing for the profile.
bool readImportedInput(const std::string& file, const InputForm& form, const ImportOptions& options,
                       AnalysisProfile profile, std::string& text, std::string& error);

// har-list: one entry a line (number, method, status, start time, URL); 2 when it cannot be read.
int runHarList(const std::string& file, OutputBuffer& out);

const char* importUsageText();

}  // namespace varimonde
