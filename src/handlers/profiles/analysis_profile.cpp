// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlers/profiles/analysis_profile.h"

#include "core/text/gbk_literal.h"

namespace varimonde {

namespace {

constexpr std::u8string_view kHeadingTail = u8" 分析内容:              (双击修改)";

// Takes profileWord and both separators from the core's profile table and puts `shortWord` into
// the headings and menu items. The three column texts are converted to GBK as given.
ProfileLabels makeLabels(AnalysisProfile profile, std::u8string_view shortWord, bool decode, std::u8string_view column,
                         std::u8string_view missing, std::u8string_view differs) {
    const ProfileTexts texts = profileTextsOf(profile);
    const std::string word = gbk(shortWord);
    // The custom profile's menu items say only "数据", not "自定义数据数据".
    const std::string menuWord = shortWord == u8"数据" ? std::string() : texts.profileWord;
    ProfileLabels labels;
    labels.profileWord = texts.profileWord;
    labels.rowBoxText = separatorToDisplay(texts.rowSeparator);
    labels.valueBoxText = separatorToDisplay(texts.valueSeparator);
    labels.showDecodeSwitch = decode;
    // Only side 1's heading carries kHeadingTail; side 2's ends after its own short tail.
    labels.sideHeading1 = "[" + word + gbk(u8" 1号]") + gbk(kHeadingTail);
    labels.sideHeading2 = "[" + word + gbk(u8" 2号] 分析内容:");
    labels.valueHeading = gbk(u8"[1号2号") + word + gbk(u8":值内容对比]");
    labels.copySide1Menu = gbk(u8"复制 1号") + menuWord + gbk(u8"数据");
    labels.copySide2Menu = gbk(u8"复制 2号") + menuWord + gbk(u8"数据");
    labels.sideNameColumn = gbk(column);
    labels.missingColumn = gbk(missing);
    labels.differsColumn = gbk(differs);
    return labels;
}

}  // namespace

const ProfileLabels& labelsOf(AnalysisProfile profile) {
    // All four label sets are built at the first call, whatever profile is asked for, and are
    // returned by reference from then on.
    static const ProfileLabels cookies =
        makeLabels(AnalysisProfile::Cookies, u8"Cookies", false, u8"Cookies", u8"缺少Cookies", u8"值不同的[Cookies]");
    static const ProfileLabels http =
        makeLabels(AnalysisProfile::Http, u8"Http协议", false, u8"Http协议", u8"缺少协议", u8"值不同的[Http协议]");
    static const ProfileLabels query =
        makeLabels(AnalysisProfile::Query, u8"Qurey参数", true, u8"Qurey参数", u8"缺少参数", u8"值不同的[Qurey参数]");
    static const ProfileLabels custom =
        makeLabels(AnalysisProfile::Custom, u8"数据", true, u8"数据项", u8"缺少项", u8"值不同的[项]");
    // Custom, and any value outside the three named cases, ends at the custom labels.
    switch (profile) {
        case AnalysisProfile::Cookies:
            return cookies;
        case AnalysisProfile::Http:
            return http;
        case AnalysisProfile::Query:
            return query;
        case AnalysisProfile::Custom:
            break;
    }
    return custom;
}

std::string profileCode(AnalysisProfile profile) {
    // The code is the enumerator's underlying value written as decimal text.
    return std::to_string(static_cast<int>(profile));
}

std::optional<AnalysisProfile> profileFromCode(std::string_view code) {
    // Only the exact strings "1" to "4" map back; padded or zero-led forms such as " 1" or "01"
    // give nullopt.
    if (code == "1") return AnalysisProfile::Cookies;
    if (code == "2") return AnalysisProfile::Http;
    if (code == "3") return AnalysisProfile::Query;
    if (code == "4") return AnalysisProfile::Custom;
    return std::nullopt;
}

}  // namespace varimonde
