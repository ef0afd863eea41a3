// SPDX-License-Identifier: GPL-3.0-or-later
// Every key the program keeps in its settings file, with the value that stands for the key when
// the file lacks it. The key texts are what the file holds (GBK): they stay as they are so that
// a file written by an earlier version keeps its meaning.
#pragma once

#include <string>
#include <string_view>

namespace varimonde {

enum class SettingKey {
    Profile,           // "分析项目": "1" Cookies, "2" Http协议, "3" Url参数, "4" 自定义
    RowSeparator,      // "行分隔符": the custom profile's row separator ("换行" for a line break)
    ValueSeparator,    // "值分隔符": the custom profile's value separator
    CaseSensitive,     // "区分大小写": "yes" / "no"
    ExactMatch,        // "精确匹配"
    PseudoExactMatch,  // "伪精确匹配"
    AutoExpand,        // "自动展开内容"
    AutoSort,          // "自动排序"
    Compact,           // "是否精简"
    WindowState,       // "窗口位置": "1" normal, "3" maximised
    StartCount,        // "Times Count": starts since the thank-you window was last shown
};

struct SettingDefinition {
    SettingKey key;
    std::u8string_view name;
    // What an absent key or an empty value means.
    std::string_view defaultValue;
};

// The table, in the order above.
const SettingDefinition& definitionOf(SettingKey key);
// The key's text as the file holds it (GBK).
const std::string& settingName(SettingKey key);

// A yes/no switch as stored: on for "yes"; a switch whose default is "yes" is on for anything
// but "no", so that a hand-edited or empty value leaves it on.
bool switchIsOn(SettingKey key, std::string_view stored);
std::string_view switchValue(bool on);

}  // namespace varimonde
