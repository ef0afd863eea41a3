// SPDX-License-Identifier: GPL-3.0-or-later
// Filling an input box with what an imported message (a cURL command, a raw HTTP message, a
// HAR entry) holds for the active profile. Where the profile can take two parts of it (the
// URL's query or the form body; Set-Cookie values bare or with their attributes) a small menu
// at the box asks which; where it takes none, the status bar says why and the box keeps its
// text. The box is written as a paste writes it, so the side is parsed as usual.
#pragma once

#include <string_view>

#include "core/import/http_message.h"
#include "core/items/item.h"
#include "core/items/profile_table.h"

namespace varimonde {

class MainWindow;

// The profile whose switch is on in the side panel.
AnalysisProfile activeProfile(MainWindow& window);

// "1号" or "2号" (GBK).
std::string_view sideWord(Side side);

// `origin` (GBK) names where the message came from in the status bar: "剪贴板中的cURL命令".
// True when the box was filled.
bool fillSideFromMessage(MainWindow& window, Side side, const HttpMessage& message, std::string_view origin);

}  // namespace varimonde
