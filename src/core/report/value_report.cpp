// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report/value_report.h"

#include "core/report/value_checks.h"
#include "core/text/gbk_literal.h"
#include "core/text/gbk_text.h"

namespace varimonde {

namespace {

const std::string& yesNo(bool answer) {
    return answer ? u8"是"_gbk : u8"否"_gbk;
}

bool counterpartMatches(std::string_view candidate, std::string_view wanted, bool exactMatch) {
    // Exact matching compares whole texts. Otherwise an empty wanted name matches any non-empty
    // candidate, and a non-empty one must occur inside the candidate.
    if (exactMatch) return candidate == wanted;
    if (wanted.empty()) return !candidate.empty();
    return containsText(candidate, wanted);
}

}  // namespace

long findCounterpart(const TextColumn& names, std::string_view name, const MatchOptions& options) {
    // The wanted name is folded once, outside the loop; when case counts, `folded` stays empty and
    // is never read.
    const std::string folded = options.caseSensitive ? std::string() : asciiLower(name);
    for (std::size_t row = 0; row < names.size(); ++row) {
        const bool matches = options.caseSensitive
                                 ? counterpartMatches(names[row], name, options.exactMatch)
                                 : counterpartMatches(asciiLower(names[row]), folded, options.exactMatch);
        // The first matching row wins, so a later row with the same name is never returned.
        if (matches) return static_cast<long>(row);
    }
    return -1;
}

std::string pairReport(std::string_view value1, std::string_view value2, std::string_view profileWord) {
    // Lengths are byte counts of the values, so a double-byte character adds 2.
    std::string report = u8"1号值 文本长度:"_gbk + std::to_string(value1.size());
    report += "\r\n" + u8"2号值 文本长度:"_gbk + std::to_string(value2.size());
    // Sections are split by blank lines: lengths, then the Base64 checks, then the URL checks,
    // then the verdict "对比<word>值:相同" or "值:不同".
    report += "\r\n\r\n" + u8"1号值 Base64编码:"_gbk + yesNo(looksBase64(value1));
    report += "\r\n" + u8"2号值 Base64编码:"_gbk + yesNo(looksBase64(value2));
    report += "\r\n\r\n" + u8"1号值 URL编码:"_gbk + yesNo(looksPercentEncoded(value1));
    report += "\r\n" + u8"2号值 URL编码:"_gbk + yesNo(looksPercentEncoded(value2));
    report += "\r\n\r\n" + u8"对比"_gbk;
    report += profileWord;
    report += value1 == value2 ? u8"值:相同"_gbk : u8"值:不同"_gbk;
    return report;
}

std::string singleReport(std::string_view value, Side side) {
    // The label is the side's number followed by "号值 ".
    const std::string label = std::to_string(sideNumber(side)) + u8"号值 "_gbk;
    // Unlike pairReport, each of the three sections ends with a blank line.
    std::string report = label + u8"文本长度:"_gbk + std::to_string(value.size()) + "\r\n\r\n";
    report += label + u8"Base64编码:"_gbk + yesNo(looksBase64(value)) + "\r\n\r\n";
    report += label + u8"URL编码:"_gbk + yesNo(looksPercentEncoded(value)) + "\r\n\r\n";
    return report;
}

std::string noCounterpartText(std::string_view profileWord) {
    return u8"无对应"_gbk + std::string(profileWord) + u8"项"_gbk;
}

ValueReport valueReportOf(const ProfileTexts& profile, bool queryLines, Side side, ReportedItem item,
                          const std::optional<ReportedItem>& counterpart) {
    ValueReport shown;
    // These references pick the box for the item's side and the box for the other side, so one
    // code path fills either arrangement.
    std::string& sourceBox = side == Side::One ? shown.itemBox1 : shown.itemBox2;
    std::string& otherBox = side == Side::One ? shown.itemBox2 : shown.itemBox1;
    if (!counterpart) {
        sourceBox = itemLine(profile, item.name, item.value);
        // A line-broken list keeps its line break; a query's line gets one in place of its "&".
        if (profile.rowSeparator == "\r\n" || queryLines) sourceBox += "\r\n";
        // With no counterpart, `endsWithVerdict` keeps its default of false.
        otherBox = noCounterpartText(profile.profileWord);
        shown.report = singleReport(item.value, side);
        return shown;
    }
    sourceBox = itemForm(profile, item.name, item.value);
    otherBox = itemForm(profile, counterpart->name, counterpart->value);
    // Query lines drop a trailing "&" from both boxes only when a pair was found.
    if (queryLines) {
        sourceBox = trimTrailingAmpersand(sourceBox);
        otherBox = trimTrailingAmpersand(otherBox);
    }
    // The side-1 value is always passed first, so the "1号值" lines describe side 1 whichever side
    // the item came from.
    shown.report = side == Side::One ? pairReport(item.value, counterpart->value, profile.profileWord)
                                     : pairReport(counterpart->value, item.value, profile.profileWord);
    shown.endsWithVerdict = true;
    return shown;
}

std::string trimTrailingAmpersand(std::string_view text) {
    // The search starts at byte len-2 counted from 1, that is index len-3, or at the front.
    const std::size_t from = text.size() >= 3 ? text.size() - 3 : 0;
    const std::size_t found = findText(text, "&", from);
    if (found == kNotFound) return std::string(text);
    std::string trimmed(text.substr(0, found));
    trimmed += text.substr(found + 1);
    return trimmed;
}

}  // namespace varimonde
