// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/items/profile_table.h"

#include "core/text/gbk_literal.h"

namespace varimonde {

ProfileTexts profileTextsOf(AnalysisProfile profile) {
    switch (profile) {
        case AnalysisProfile::Cookies:
            return {"Cookies", ";", "="};
        case AnalysisProfile::Http:
            return {u8"Http协议"_gbk, "\r\n", ":"};
        case AnalysisProfile::Query:
            return {u8"Qurey参数"_gbk, "&", "="};
        case AnalysisProfile::Custom:
            break;
    }
    // Custom, and any value outside the enum, gets empty separators; a parse never finds them, so
    // its text is reported as a text error.
    return {u8"自定义数据"_gbk, "", ""};
}

// Matching is exact and case-sensitive: "Cookies" or "HTTP" gives nullopt.
std::optional<AnalysisProfile> profileFromName(std::string_view name) {
    if (name == "cookies") return AnalysisProfile::Cookies;
    if (name == "http") return AnalysisProfile::Http;
    if (name == "query") return AnalysisProfile::Query;
    if (name == "custom") return AnalysisProfile::Custom;
    return std::nullopt;
}

// Only the exact shown word maps to CR LF; any other text passes through unchanged, so the two
// functions are inverses.
std::string separatorFromDisplay(std::string_view shown) {
    return shown == u8"换行"_gbk ? std::string("\r\n") : std::string(shown);
}

std::string separatorToDisplay(std::string_view separator) {
    return separator == "\r\n" ? u8"换行"_gbk : std::string(separator);
}

}  // namespace varimonde
