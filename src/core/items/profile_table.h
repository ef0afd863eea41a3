// SPDX-License-Identifier: GPL-3.0-or-later
// The four analysis profiles and the texts each one sets: the word that names the data in
// messages and the two separators. The window and the command line both take them from here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/items/parse_items.h"

namespace varimonde {

enum class AnalysisProfile { Cookies = 1, Http = 2, Query = 3, Custom = 4 };

// The profile's word and separators (GBK; a line break is CR LF). The custom profile has no
// separators of its own: the user's come from the separator boxes.
ProfileTexts profileTextsOf(AnalysisProfile profile);

// The profile named in English on the command line: cookies, http, query or custom.
std::optional<AnalysisProfile> profileFromName(std::string_view name);

// A separator as held (CR LF) from its shown and stored form ("换行" for a line break), and back.
std::string separatorFromDisplay(std::string_view shown);
std::string separatorToDisplay(std::string_view separator);

}  // namespace varimonde
